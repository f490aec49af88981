#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPluginLoader>

#include "services/SoundPlayer.h"

// Play needs the sound plug-in built beside the program; without it every sound stays silent.
TEST(SoundPlayer, ThePlugInBesideTheProgramGivesAPlayer) {
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/pelorin_sound"));
    auto *factory = qobject_cast<SoundPlayerFactory *>(loader.instance());
    ASSERT_NE(factory, nullptr) << loader.errorString().toStdString();
    EXPECT_NE(factory->createPlayer(), nullptr);
}
