#include "MediaSoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

void MediaSoundPlayer::play(const QString &path) {
    if (!player) {
        player = new QMediaPlayer;
        output = new QAudioOutput(player);
        player->setAudioOutput(output);
    }
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}

SoundPlayer *MediaSoundPlayerFactory::createPlayer() {
    // One player for the program's life, as the loader keeps the plug-in loaded.
    static MediaSoundPlayer player;
    return &player;
}
