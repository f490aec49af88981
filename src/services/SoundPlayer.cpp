#include "services/SoundPlayer.h"

#include "platform/ProgramFolder.h"

namespace {
// Stands in when the plug-in cannot be loaded: Play stays silent, as for a file it cannot play.
class SilentPlayer : public SoundPlayer {
public:
    void play(const QString &) override {}
};

SoundPlayer *loadPlayer() {
    if (auto *factory = qobject_cast<SoundPlayerFactory *>(loadProgramPlugin(QStringLiteral("pelorin_sound"))))
        if (SoundPlayer *player = factory->createPlayer())
            return player;
    static SilentPlayer silent;
    return &silent;
}

SoundPlayer *testPlayer = nullptr;
}  // namespace

SoundPlayer &soundPlayer() {
    if (testPlayer)
        return *testPlayer;
    static SoundPlayer *real = loadPlayer();
    return *real;
}

void setSoundPlayerForTest(SoundPlayer *player) { testPlayer = player; }
