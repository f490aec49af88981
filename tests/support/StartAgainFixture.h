#pragma once
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/PageFilesFixture.h"

// A page in the test's folder and a main window that can be started again as a user starts the
// program: no new page at the start, and not a first run.
class StartAgainFixture : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        SettingsStore::save(Section::Miscellaneous, Key::StartNewDoc, QStringLiteral("0"));
        SettingsStore::save(Section::Miscellaneous, Key::FirstRun, QStringLiteral("no"));
        page = path("page.htm");
    }
    void startAgain() {
        delete frame;
        frame = new MDIForm1;
        frame->Form_Load();
    }
    QString page;
};
