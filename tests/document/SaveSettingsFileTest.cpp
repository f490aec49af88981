#include <QFileInfo>

#include <sys/stat.h>

#include "platform/SettingsStore.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"
#include "support/SettingsOnDisk.h"

namespace {
class SaveSettingsFile : public PageFilesFixture {
protected:
    // The settings file's identity and time: a rewrite, even of the same bytes, changes them.
    static QString fileIdentity() {
        struct stat st {};
        if (::stat(QFile::encodeName(SettingsStore::fileName()).constData(), &st) != 0)
            return "<none>";
        return QString("%1 %2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    }
};
}

// File > Save writes the page, not the settings file, when no setting changed; a change of a
// setting still reaches the file. With no recent files shown in the menu, every save puts the
// page first in the stored list again, where it already stands.
TEST_F(SaveSettingsFile, ASaveThatChangesNoSettingLeavesTheSettingsFileAlone) {
    settings().RecentFileCount = 0;
    const QString page = path("page.htm");
    writeBytes(page, "<p>old</p>\r\n");
    openThroughDialog(page);
    type("x");
    trigger("FileSave");  // the page goes into the recent files: a change
    ASSERT_EQ(readBytes(page), "x<p>old</p>\r\n");
    const QString before = fileIdentity();
    ASSERT_NE(before, "<none>");
    type("y");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "xy<p>old</p>\r\n");
    EXPECT_EQ(fileIdentity(), before);
    EXPECT_TRUE(SettingsStore::save("Miscellaneous", "SomethingNew", "1"));
    EXPECT_NE(fileIdentity(), before);
    EXPECT_TRUE(settingsOnDisk().contains("Miscellaneous/SomethingNew=1"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}
