#include "services/SoundPlayer.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace {
// Stands in when the plug-in cannot be loaded: Play stays silent, as for a file it cannot play.
class SilentPlayer : public SoundPlayer {
public:
    void play(const QString &) override {}
};

SoundPlayer *loadPlayer() {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {dir + QStringLiteral("/plugins/pelorin_sound"), dir + QStringLiteral("/../lib/pelorin/pelorin_sound")}) {
        QPluginLoader loader(candidate);
        if (auto *factory = qobject_cast<SoundPlayerFactory *>(loader.instance()))
            if (SoundPlayer *player = factory->createPlayer())
                return player;
    }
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
