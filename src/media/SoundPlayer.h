#pragma once
#include <QString>

// Plays a sound file and returns at once; a file that cannot be played is skipped quietly.
// Qt Multimedia plays it; tests install a double that records the path.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &path) = 0;
};

SoundPlayer &soundPlayer();
// Installs `player` (not owned); nullptr restores Qt Multimedia.
void setSoundPlayer(SoundPlayer *player);
