/*
 * Checks the free functions that keep projects in numbered slots of the Projects settings section,
 * under keys such as "3_ProjectName". SetUp empties the store before each test so slot numbering
 * starts from 1. names() renders storedProjects() as "slot:name", so order and slot numbers are
 * compared in one list.
 */
#include "site/ProjectSlots.h"

#include <gtest/gtest.h>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/QStringPrinting.h"

namespace {

class ProjectSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::clearAll(); }
    static QStringList names() {
        QStringList n;
        for (const Project &p : storedProjects())
            n << QString::number(p.slot) + ":" + p.name;
        return n;
    }
};

TEST_F(ProjectSlotsTest, CreateFillsTheFirstEmptySlotUpToTen) {
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(createProject(QString("P%1").arg(i), "/site", "/site/img"), i);
    // With all ten slots full the eleventh is refused with 0, and storedProjects still holds ten.
    EXPECT_EQ(createProject("eleventh", "/x", "/y"), 0);
    EXPECT_EQ(SettingsStore::get(Section::Projects, "10_ProjectName"), "P10");
    EXPECT_EQ(SettingsStore::get(Section::Projects, "10_ImageFolder"), "/site/img");
    EXPECT_EQ(storedProjects().size(), 10);
}

TEST_F(ProjectSlotsTest, RemoveClosesTheGapKeepingTheOrder) {
    createProject("A", "/a", "/ai");
    createProject("B", "/b", "/bi");
    createProject("C", "/c", "/ci");
    // Removing slot 2 of three moves C from slot 3 down to slot 2, folder included, and deletes
    // slot 3's keys.
    removeProject(2);
    EXPECT_EQ(names(), (QStringList{"1:A", "2:C"}));
    EXPECT_EQ(projectInSlot(2).folder, "/c");
    EXPECT_FALSE(SettingsStore::contains(Section::Projects, "3_ProjectName"));
    removeProject(0);  // a typed name picks no slot
    EXPECT_EQ(names(), (QStringList{"1:A", "2:C"}));
}

TEST_F(ProjectSlotsTest, EachProjectKeepsItsOwnSlotAcrossAHole) {
    SettingsStore::save(Section::Projects, "1_ProjectName", "First");
    SettingsStore::save(Section::Projects, "3_ProjectName", "Third");
    SettingsStore::save(Section::Projects, "3_ProjectFolder", "/third");
    // Slot 2 is skipped, yet list index 1 still reports slot 3 and that slot's own folder.
    const QList<Project> projects = storedProjects();
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[1].slot, 3);
    EXPECT_EQ(projects[1].folder, "/third");
}

}  // namespace
