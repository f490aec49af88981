#pragma once
#include <QString>
#include <QtPlugin>

// Plays a sound file in the background, as the sound dialogs' Play buttons do: the call returns
// at once and a sound that cannot be played is left silent. The player is made on first use.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &path) = 0;
};

SoundPlayer &soundPlayer();
// Tests put in their own player (not owned); nullptr goes back to the real one.
void setSoundPlayerForTest(SoundPlayer *player);

// The real player lives in a plug-in library loaded on the first Play, so that the program starts
// without the media libraries and the sound server's client.
class SoundPlayerFactory {
public:
    virtual ~SoundPlayerFactory() = default;
    virtual SoundPlayer *createPlayer() = 0;
};

#define PelorinSoundPlayerFactory_iid "org.pelorin.SoundPlayerFactory/1"
Q_DECLARE_INTERFACE(SoundPlayerFactory, PelorinSoundPlayerFactory_iid)
