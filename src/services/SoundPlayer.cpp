#include "services/SoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {
class MediaSoundPlayer : public SoundPlayer {
public:
    void play(const QString &path) override {
        if (!player) {
            player = new QMediaPlayer;
            output = new QAudioOutput(player);
            player->setAudioOutput(output);
        }
        player->stop();
        player->setSource(QUrl::fromLocalFile(path));
        player->play();
    }

private:
    QMediaPlayer *player = nullptr;
    QAudioOutput *output = nullptr;
};

SoundPlayer *testPlayer = nullptr;
}  // namespace

SoundPlayer &soundPlayer() {
    static MediaSoundPlayer real;
    return testPlayer ? *testPlayer : real;
}

void setSoundPlayerForTest(SoundPlayer *player) { testPlayer = player; }
