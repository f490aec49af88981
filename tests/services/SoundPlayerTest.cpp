#include <gtest/gtest.h>

#include <QString>

#include "platform/ProgramFolder.h"
#include "services/SoundPlayer.h"

// Play needs the sound plug-in built beside the program; without it every sound stays silent.
TEST(SoundPlayer, ThePlugInBesideTheProgramGivesAPlayer) {
    QString error;
    auto *factory = qobject_cast<SoundPlayerFactory *>(loadProgramPlugin(QStringLiteral("pelorin_sound"), &error));
    ASSERT_NE(factory, nullptr) << error.toStdString();
    EXPECT_NE(factory->createPlayer(), nullptr);
}
