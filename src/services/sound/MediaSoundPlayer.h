#pragma once
#include <QObject>

#include "services/SoundPlayer.h"

class QAudioOutput;
class QMediaPlayer;

// Plays through Qt Multimedia; one sound at a time, a new one replacing the last.
class MediaSoundPlayer : public SoundPlayer {
public:
    void play(const QString &path) override;

private:
    QMediaPlayer *player = nullptr;
    QAudioOutput *output = nullptr;
};

class MediaSoundPlayerFactory : public QObject, public SoundPlayerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelorinSoundPlayerFactory_iid)
    Q_INTERFACES(SoundPlayerFactory)
public:
    SoundPlayer *createPlayer() override;
};
