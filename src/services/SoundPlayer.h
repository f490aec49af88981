#pragma once
#include <QString>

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
