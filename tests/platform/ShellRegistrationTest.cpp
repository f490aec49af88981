/*
 * Checks the "Edit with" registration from both sides. One side is the desktop entry written under
 * $XDG_DATA_HOME/applications: its text, how the program path is quoted for Exec, how MIME types
 * add up across file classes, and that it never becomes a default handler or gets written on
 * failure. The other side is the registry value calls, run against the in-memory
 * MemoryRegistryKeys. Both fixtures start each test from a known state: the first removes the
 * entry file, and the second builds one key path and opens it.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "platform/ShellRegistration.h"

namespace {
// Converting to std::string lets gtest print both sides readably when a comparison fails.
std::string s(const QString &t) { return t.toStdString(); }

// An entry that is missing or can't be read gives an empty string, so the later contains checks
// fail instead of aborting.
QString entryText() {
    QFile file(editWithDesktopEntryPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class EditWithEntry : public ::testing::Test {
protected:
    // Removing the entry before and after each test keeps registrations from one test out of the
    // MIME list another test checks.
    void SetUp() override { QFile::remove(editWithDesktopEntryPath()); }
    void TearDown() override { QFile::remove(editWithDesktopEntryPath()); }
};
}

TEST_F(EditWithEntry, LivesInTheUsersApplicationsFolder) {
    // The expected path is built from the variable at call time, so it follows whatever
    // XDG_DATA_HOME holds when the test runs.
    EXPECT_EQ(s(editWithDesktopEntryPath()),
              s(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/pelorin-edit-with.desktop"));
}

TEST_F(EditWithEntry, WholeEntryText) {
    EXPECT_EQ(s(editWithDesktopEntry("/opt/pelorin/bin/pelorin", {"text/html", "application/x-asp"})),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Edit with Pelorin\n"
              "Exec=/opt/pelorin/bin/pelorin %f\n"
              "MimeType=text/html;application/x-asp;\n"
              "NoDisplay=true\n"
              "Terminal=false\n");
}

TEST_F(EditWithEntry, ProgramPathIsQuotedByTheDesktopEntryRules) {
    const struct { const char *path, *exec; } cases[] = {
        {"/usr/bin/pelorin", "/usr/bin/pelorin"},
        {"/home/ann/My Apps/pelorin", "\"/home/ann/My Apps/pelorin\""},   // a blank needs quotes
        {"/opt/a$b/pelorin", "\"/opt/a\\\\$b/pelorin\""},                 // $ escaped inside quotes
        {"/opt/say \"hi\"/pelorin", "\"/opt/say \\\\\"hi\\\\\"/pelorin\""},
        {"/opt/back\\slash/pelorin", "\"/opt/back\\\\\\\\slash/pelorin\""},
        {"/opt/100%/pelorin", "/opt/100%%/pelorin"},                      // % is doubled
        {"/opt/it's/pelorin", "\"/opt/it's/pelorin\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s(desktopExecArgument(c.path)), c.exec) << c.path;
}

TEST_F(EditWithEntry, EachFileClassAddsItsTypesOnce) {
    ASSERT_TRUE(registerEditWith("htmlfile"));
    ASSERT_TRUE(registerEditWith("  aspfile "));  // blanks around the name are ignored
    ASSERT_TRUE(registerEditWith("jsfile"));
    // Across these four calls the types are merged in first-seen order with no duplicates:
    // htmlfile adds two, aspfile one and jsfile two.
    ASSERT_TRUE(registerEditWith("htmlfile"));    // again: the entry is rewritten, not grown
    const QString text = entryText();
    EXPECT_TRUE(text.contains("\nMimeType=text/html;application/xhtml+xml;application/x-asp;"
                              "application/javascript;text/javascript;\n"))
        << s(text);
    // The Exec line must use the running program's own path, quoted by the same rules as above.
    EXPECT_TRUE(text.contains("\nExec=" + desktopExecArgument(programFilePath()) + " %f\n"));
    EXPECT_EQ(text.count("[Desktop Entry]"), 1);
}

TEST_F(EditWithEntry, NeverBecomesTheDefaultHandler) {
    ASSERT_TRUE(registerEditWith("htmlfile"));
    const QString apps = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    // Neither mimeapps.list may appear, so the entry is only offered among other handlers and is
    // never chosen as the default.
    EXPECT_FALSE(QFile::exists(apps + "/mimeapps.list"));
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list"));
    EXPECT_TRUE(entryText().contains("\nNoDisplay=true\n"));
}

TEST_F(EditWithEntry, UnknownClassWritesNothing) {
    EXPECT_FALSE(registerEditWith("txtfile"));
    EXPECT_FALSE(QFile::exists(editWithDesktopEntryPath()));
}

TEST_F(EditWithEntry, UnwritableFolderFailsQuietly) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The data folder exists only once something was written there, maybe not yet in this run.
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(saved)));
    // A regular file at this path blocks any folder from being made beneath it.
    QFile blocker(QString::fromUtf8(saved) + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A data folder whose parent is a regular file cannot be made, even by root.
    qputenv("XDG_DATA_HOME", saved + "/not-a-folder/share");
    EXPECT_FALSE(registerEditWith("htmlfile"));
    // The variable is restored before the blocker is removed, and EXPECT does not return early, so
    // later tests always get the real data folder back.
    qputenv("XDG_DATA_HOME", saved);
    blocker.remove();
}

// ---- Registry value procedures ----

class RegistryValues : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the deepest path is created here. The test at 107 relies on this making every
        // parent key and on lookups ignoring case.
        registry.createKey("htmlfile\\shell\\Edit_with_Pelorin\\command");
        ASSERT_EQ(registry.openKey("htmlfile\\shell\\Edit_with_Pelorin", key), 0);
    }
    void TearDown() override { registry.closeKey(key); }
    MemoryRegistryKeys registry;
    quintptr key = 0;
};

TEST_F(RegistryValues, CreatingAKeyMakesEveryKeyAlongItsPath) {
    for (const char *path : {"htmlfile", "htmlfile\\shell", "HTMLFILE\\Shell\\Edit_with_Pelorin\\command"})
        EXPECT_TRUE(registry.hasKey(path)) << path;
}

TEST_F(RegistryValues, TextIsStoredWithOneZeroByte) {
    // The empty name stands for the key's unnamed value, and the stored bytes are "abc" plus one
    // zero byte.
    EXPECT_EQ(SetRegistryValue(registry, key, "", REG_SZ, QString("abc")), 0);
    const auto stored = registry.value("htmlfile\\shell\\Edit_with_Pelorin", "");
    EXPECT_EQ(stored.type, REG_SZ);
    EXPECT_EQ(stored.data, QByteArray("abc\0", 4));
    QVariant back;
    EXPECT_EQ(QueryRegistryValue(registry, key, "", back), 0);
    EXPECT_EQ(s(back.toString()), "abc");
}

TEST_F(RegistryValues, NumbersRoundTrip) {
    EXPECT_EQ(SetRegistryValue(registry, key, "Count", REG_DWORD, -7), 0);
    EXPECT_EQ(registry.value("htmlfile\\shell\\Edit_with_Pelorin", "Count").data.size(), 4);
    QVariant back;
    EXPECT_EQ(QueryRegistryValue(registry, key, "Count", back), 0);
    EXPECT_EQ(back.toInt(), -7);
}

TEST_F(RegistryValues, OtherTypesAreNotWrittenAndNotRead) {
    // Writing a REG_BINARY reports 0 yet stores nothing, as the REG_NONE type read back shows.
    EXPECT_EQ(SetRegistryValue(registry, key, "Raw", REG_BINARY, QByteArray("xy")), 0);
    EXPECT_EQ(registry.value("htmlfile\\shell\\Edit_with_Pelorin", "Raw").type, REG_NONE);
    // A value of another type written by someone else: -1 and the output untouched.
    registry.setValue(key, "Raw", REG_BINARY, QByteArray("\x01\x02", 2));
    registry.setValue(key, "List", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
    for (const char *name : {"Raw", "List"}) {
        QVariant out = QString("kept");
        EXPECT_EQ(QueryRegistryValue(registry, key, name, out), -1) << name;
        EXPECT_EQ(s(out.toString()), "kept") << name;
    }
}

TEST_F(RegistryValues, FailedQueriesAndHandles) {
    QVariant out = QString("kept");
    // A missing value: the status, output unchanged.
    EXPECT_NE(QueryRegistryValue(registry, key, "missing", out), 0);
    EXPECT_EQ(s(out.toString()), "kept");
    // A text whose read fails after its size was known: the output is emptied.
    SetRegistryValue(registry, key, "Name", REG_SZ, QString("value"));
    // The text's size is found first and the read after it fails, so the output ends up invalid
    // rather than keeping "kept".
    registry.failNextRead = true;
    EXPECT_NE(QueryRegistryValue(registry, key, "Name", out), 0);
    EXPECT_FALSE(out.isValid());
    // A key that could not be opened gives handle 0, which every call refuses.
    quintptr missing = 99;
    EXPECT_NE(registry.openKey("aspfile\\shell", missing), 0);
    EXPECT_EQ(missing, 0u);
    EXPECT_NE(SetRegistryValue(registry, missing, "", REG_SZ, QString("x")), 0);
    registry.closeKey(missing);
}
