#include <QDir>
#include <QFileInfo>
#include <functional>

#include "PageFilesFixture.h"
#include "document/DocumentFiles.h"
#include "document/LineEndsImport.h"
#include "document/RecentListsMenus.h"

// Bad input at every door a file comes in by: each case is told in a message or opens as text,
// and the pages that were open before keep their captions, texts and unsaved changes.

namespace {
// Answers the file dialogs by script, then takes away the paths in `vanish`, as if another
// program deleted them between the dialog and the open.
class VanishingDialogs : public ScriptedDialogs {
public:
    QStringList vanish;

    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool multiple,
                          int index) override {
        const QStringList answer = ScriptedDialogs::openFiles(title, folder, filter, multiple, index);
        removeVanishing();
        return answer;
    }
    QString saveFile(const QString &title, const QString &folder, const QString &name, const QString &filter,
                     int index) override {
        const QString answer = ScriptedDialogs::saveFile(title, folder, name, filter, index);
        removeVanishing();
        return answer;
    }
    void removeVanishing() {
        for (const QString &p : std::as_const(vanish))
            QFileInfo(p).isDir() ? QDir(p).removeRecursively() : QFile::remove(p);
        vanish.clear();
    }
};

enum class Input { Binary, Vanished, Folder, Quotes, NonAscii, Punctuation };
enum class Door { OpenDialog, OpenDocument, RecentItem, InsertFile, MacImport, UnixImport, SaveAs };
enum class Outcome { Opens, Inserted, Saved, Refused };

struct BadCase {
    Input input;
    Door door;
    Outcome outcome;
    const char *message;  // "%1" stands for the path; empty: no message
    const char *then = "";  // a second message after it
};

const char *const kMissing = "Document doesn't exist";
const char *const kCantOpen = "Can't open file: %1";

const BadCase kCases[] = {
    {Input::Binary, Door::OpenDialog, Outcome::Opens, ""},
    {Input::Vanished, Door::OpenDialog, Outcome::Refused, kMissing},
    {Input::Folder, Door::OpenDialog, Outcome::Refused, kMissing},
    {Input::Quotes, Door::OpenDialog, Outcome::Opens, ""},
    {Input::NonAscii, Door::OpenDialog, Outcome::Opens, ""},
    {Input::Punctuation, Door::OpenDialog, Outcome::Opens, ""},

    // The file list, the command line and the site tools.
    {Input::Binary, Door::OpenDocument, Outcome::Opens, ""},
    {Input::Vanished, Door::OpenDocument, Outcome::Refused, kMissing},
    {Input::Folder, Door::OpenDocument, Outcome::Refused, kMissing},
    {Input::NonAscii, Door::OpenDocument, Outcome::Opens, ""},

    {Input::Vanished, Door::RecentItem, Outcome::Refused, kMissing},
    {Input::Folder, Door::RecentItem, Outcome::Refused, kMissing},
    {Input::Quotes, Door::RecentItem, Outcome::Opens, ""},
    {Input::Punctuation, Door::RecentItem, Outcome::Opens, ""},

    {Input::Binary, Door::InsertFile, Outcome::Inserted, ""},  // as Open reads it
    {Input::Vanished, Door::InsertFile, Outcome::Refused, kMissing},
    {Input::Folder, Door::InsertFile, Outcome::Refused, kMissing},
    {Input::Quotes, Door::InsertFile, Outcome::Inserted, ""},
    {Input::NonAscii, Door::InsertFile, Outcome::Inserted, ""},

    {Input::Binary, Door::MacImport, Outcome::Opens, ""},
    {Input::Vanished, Door::MacImport, Outcome::Refused, kCantOpen},
    {Input::Folder, Door::MacImport, Outcome::Refused, kCantOpen},
    {Input::NonAscii, Door::MacImport, Outcome::Opens, ""},
    {Input::Binary, Door::UnixImport, Outcome::Opens, ""},
    {Input::Vanished, Door::UnixImport, Outcome::Refused, kCantOpen},
    {Input::Punctuation, Door::UnixImport, Outcome::Opens, ""},

    // Save As: a vanished name is one whose folder went away; a folder makes the dialog ask again
    // (inside that folder), and the script then cancels.
    {Input::Vanished, Door::SaveAs, Outcome::Refused, "Error#  76: Path not found", "Error#  52: Bad file name or number"},
    {Input::Folder, Door::SaveAs, Outcome::Refused, ""},
    {Input::Quotes, Door::SaveAs, Outcome::Saved, ""},
    {Input::NonAscii, Door::SaveAs, Outcome::Saved, ""},
    {Input::Punctuation, Door::SaveAs, Outcome::Saved, ""},
};

std::string caseName(const BadCase &c) {
    static const char *const inputs[] = {"binary", "vanished", "folder", "quotes", "non-ASCII", "punctuation"};
    static const char *const doors[] = {"Open dialog", "OpenDocumentFile", "recent item", "Insert File",
                                        "Mac import", "UNIX import", "Save As"};
    return std::string(inputs[int(c.input)]) + " through " + doors[int(c.door)];
}

// Every byte but the line breaks, twice, with NULs at the start, in the middle and at the end.
QByteArray binaryBytes() {
    QByteArray bytes("\0\0GIF89a", 8);
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes += char(b);
    bytes += QByteArray("\0end\0", 5);
    return bytes;
}

// What the user sees of a page: caption, text and unsaved-changes flag.
struct PageView {
    QString caption, text;
    qint16 modified;
    bool operator==(const PageView &o) const {
        return caption == o.caption && text == o.text && modified == o.modified;
    }
};

class BadInput : public PageFilesFixture {
protected:
    VanishingDialogs answers;  // installed over the fixture's own script

    static PageView view(Form2 *w) { return PageView{w->Caption(), w->RichTextBox1->Text(), modifiedOf(w)}; }
    static QList<PageView> pages() {
        QList<PageView> views;
        for (Form2 *w : openDocumentWindows())
            views << view(w);
        return views;
    }

    // A typed untitled page and an edited page file, the edited one in front.
    void openPagesWithChanges(const QString &in) {
        NewUntitledDocument();
        active()->RichTextBox1->setText("typed <b>text</b>");
        writeBytes(in + "kept.htm", "<p>kept</p>\r\n");
        ASSERT_TRUE(OpenDocumentFile(in + "kept.htm"));
        active()->RichTextBox1->setSelStart(active()->RichTextBox1->textLength());
        active()->RichTextBox1->setSelText(" edited");
        ASSERT_TRUE(saveButton()->isEnabled());
    }

    // The path of the input, made in its own folder `in`; `content` gets the bytes a file holds.
    // Save As gets names that do not exist yet, and for a vanished name a folder that goes away.
    static QString makeInput(const BadCase &c, const QString &in, QByteArray &content) {
        content = "<p>odd</p>";  // no final break: every door shows it the same
        QString name;
        switch (c.input) {
        case Input::Binary: content = binaryBytes(); name = "picture.gif"; break;
        case Input::Vanished: name = c.door == Door::SaveAs ? "gone/page.htm" : "gone.htm"; break;
        case Input::Folder: QDir(in).mkdir("folder.htm"); return in + "folder.htm";
        case Input::Quotes: name = "it's \"quoted\" <b>.htm"; break;
        case Input::NonAscii: name = QString::fromUtf8("caf\xC3\xA9 \xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC \xE2\x80\x93.htm"); break;
        case Input::Punctuation: name = "a,b;c #1 %20 & [*] back\\slash.htm"; break;
        }
        if (c.door == Door::SaveAs) {
            QDir(in).mkpath(QFileInfo(in + name).absolutePath());
            return in + name;
        }
        writeBytes(in + name, content);
        return in + name;
    }

    // Goes in through the door; for a vanished input the file goes away after the dialog answers,
    // or just before a door that has no dialog.
    void enter(Door door, Input input, const QString &target) {
        const bool vanishing = input == Input::Vanished;
        if (vanishing && (door == Door::OpenDocument || door == Door::RecentItem))
            QFile::remove(target);
        if (vanishing)
            answers.vanish << (door == Door::SaveAs ? QFileInfo(target).absolutePath() : target);
        switch (door) {
        case Door::OpenDialog: answers.openAnswers << QStringList{target}; ShowOpenDocumentsDialog(); break;
        case Door::OpenDocument: OpenDocumentFile(target); break;
        case Door::RecentItem: OpenRecentFile(target, true); break;
        case Door::InsertFile: answers.openAnswers << QStringList{target}; DocumentFileInsert(); break;
        case Door::MacImport: answers.openAnswers << QStringList{target}; OpenMacOrUnixFile("Mac"); break;
        case Door::UnixImport: answers.openAnswers << QStringList{target}; OpenMacOrUnixFile("UNIX"); break;
        case Door::SaveAs: answers.saveAnswers << target; DocumentFileSaveAs(); break;
        }
        answers.removeVanishing();
    }
};
}

TEST_F(BadInput, EachIsToldOrOpensAsTextAndNothingOpenIsLost) {
    int row = 0;
    for (const BadCase &c : kCases) {
        const std::string what = caseName(c);
        resetDocumentTableForTest();
        prompts.shown.clear();
        const QString in = folder + QString("case%1/").arg(++row);
        ASSERT_TRUE(QDir().mkpath(in));
        openPagesWithChanges(in);
        QByteArray content;
        const QString target = makeInput(c, in, content);
        const QList<PageView> before = pages();
        Form2 *front = active();
        const PageView frontBefore = view(front);

        enter(c.door, c.input, target);

        QStringList expected;
        for (const char *message : {c.message, c.then})
            if (*message)
                expected << QString::fromUtf8(message).replace("%1", target);
        EXPECT_EQ(prompts.shown, expected) << what;
        if (c.door == Door::SaveAs && c.input == Input::Folder)  // asked again, inside the folder
            EXPECT_EQ(answers.askedFolders.value(answers.askedFolders.size() - 1), target + "/") << what;
        // The pages behind stay as they were; the one in front changes only by what was asked.
        const QList<PageView> after = pages();
        for (const PageView &page : before)
            if (!(page == frontBefore))
                EXPECT_TRUE(after.contains(page)) << what << " lost " << page.caption.toStdString();
        switch (c.outcome) {
        case Outcome::Opens:
            EXPECT_TRUE(view(front) == frontBefore) << what;
            EXPECT_EQ(after.size(), before.size() + 1) << what;
            EXPECT_EQ(activeCaption(), target) << what;
            EXPECT_EQ(activeText(), decodeWindows1252(content)) << what;  // ASCII, or bytes that are no UTF-8
            EXPECT_EQ(modifiedOf(active()), 0) << what;
            EXPECT_FALSE(saveButton()->isEnabled()) << what;
            if (c.door == Door::OpenDialog)  // the name comes back from the stored recent list
                EXPECT_EQ(storedRecent(1), target) << what;
            break;
        case Outcome::Inserted:
            EXPECT_EQ(front->RichTextBox1->Text(), frontBefore.text + decodeWindows1252(content)) << what;
            EXPECT_EQ(after.size(), before.size()) << what;
            break;
        case Outcome::Saved:
            EXPECT_EQ(front->Caption(), target) << what;
            EXPECT_EQ(modifiedOf(front), 0) << what;
            EXPECT_EQ(readBytes(target), frontBefore.text.toUtf8() + "\r\n") << what;
            EXPECT_EQ(storedRecent(1), target) << what;
            break;
        case Outcome::Refused:
            EXPECT_TRUE(after == before) << what;
            EXPECT_EQ(active(), front) << what;
            EXPECT_TRUE(saveButton()->isEnabled()) << what << ": the page in front still has changes";
            break;
        }
    }
}

TEST_F(BadInput, ANameThatCannotBeReadLeavesTheUntouchedFirstPage) {
    QDir(folder).mkdir("folder.htm");
    for (const QString &name : {QString("gone.htm"), QString("folder.htm")}) {
        resetDocumentTableForTest();
        NewUntitledDocument();  // the untouched first page gives way only to a file that opens
        answers.openAnswers << QStringList{path(name)};
        ShowOpenDocumentsDialog();
        OpenRecentFile(path(name), true);
        EXPECT_EQ(openCount(), 1) << name.toStdString();
        EXPECT_EQ(activeCaption(), "Untitled:1") << name.toStdString();
    }
    EXPECT_EQ(prompts.shown, QStringList(4, kMissing));
}

TEST_F(BadInput, AFailedOpenStartsNoStyleManagerForAnOpenStyleSheet) {
    int managers = 0;
    documentFilesHooks().styleManagerForSheet = [&managers](int) { ++managers; };
    writeBytes(path("site.css"), "p { color: red }");
    answers.openAnswers << QStringList{path("site.css")};
    ShowOpenDocumentsDialog();
    ASSERT_EQ(managers, 1);
    answers.openAnswers << QStringList{path("gone.htm")};
    ShowOpenDocumentsDialog();
    OpenRecentFile(path("gone.htm"), true);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(prompts.shown, QStringList(2, kMissing));
}

TEST_F(BadInput, NulsAndEveryByteSurviveOpenAndSave) {
    // Line breaks of every kind among the bytes: the page takes the most common style, LF (two
    // LFs, two lone CRs, one CR LF; the tie goes to the LF, met first).
    QByteArray bytes("\0<p>\r\n", 6);
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += QByteArray("\n\0\r\0", 4);
    writeBytes(path("all.bin"), bytes);
    settings().ColorTagsOn = 1;  // colouring walks the NULs too
    ASSERT_TRUE(OpenDocumentFile(path("all.bin")));
    const QString text = activeText();
    EXPECT_EQ(text.count(QChar(0)), 4);
    EXPECT_EQ(text.left(6), QString::fromLatin1("\0<p>\r\n", 6));
    EXPECT_TRUE(text.endsWith(QString::fromLatin1("\r\n\0\r\n\0", 6)));
    EXPECT_EQ(active()->RichTextBox1->textLength(), text.size());
    SaveActiveDocumentAs(path("all.bin"));  // asks first, and the script says Yes
    // Every byte is back; only the CR LF and the lone CR became the page's LF.
    QByteArray expected = bytes;
    expected.replace(4, 2, "\n");           // the CR LF after "<p>"
    expected.replace(5 + 13, 1, "\n");      // the CR byte among the 256
    expected.replace(expected.size() - 2, 1, "\n");
    EXPECT_EQ(readBytes(path("all.bin")), expected + "\n");
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown.value(0).startsWith("This page holds NUL bytes"));
}

TEST_F(BadInput, AFiftyMegabyteFileOpensAndSavesWhole) {
    settings().ColorTagsOn = 1;
    const QByteArray line = "<tr><td class=\"cell\">" + QByteArray(160, 'x') + "</td><td>&nbsp;</td></tr>\r\n";
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += line;
    {
        QFile f(path("big.htm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int mb = 0; mb < 50; ++mb)
            f.write(chunk);
    }
    const qint64 size = QFileInfo(path("big.htm")).size();
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    answers.openAnswers << QStringList{path("big.htm")};
    ShowOpenDocumentsDialog();
    ASSERT_EQ(activeCaption(), path("big.htm"));
    EXPECT_EQ(active()->RichTextBox1->textLength(), size - 2);  // the final break is dropped
    EXPECT_EQ(openCount(), 2);
    EXPECT_FALSE(saveButton()->isEnabled());
    active()->RichTextBox1->setSelStart(0);
    active()->RichTextBox1->setSelText("<!-- top -->");
    SaveActiveDocumentAs(path("big.htm"));
    const QByteArray saved = readBytes(path("big.htm"));
    EXPECT_EQ(saved.size(), size + 12);
    EXPECT_TRUE(saved.startsWith("<!-- top --><tr>"));
    EXPECT_TRUE(saved.endsWith("</tr>\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(BadInput, APageJustOpenedHasNothingToSave) {
    writeBytes(path("t.plt"), "<html>");
    writeBytes(path("notes.txt"), "a < b");
    const struct {
        const char *what;
        std::function<void(const QString &p)> open;
        const char *file;
        bool saveEnabled;
    } cases[] = {
        {"the file list or the command line", [](const QString &p) { OpenDocumentFile(p); }, "p1.htm", false},
        {"the Open dialog", [this](const QString &p) { answers.openAnswers << QStringList{p}; ShowOpenDocumentsDialog(); }, "p2.htm", false},
        {"the main window's recent file", [](const QString &p) { OpenRecentFile(p, false); }, "p3.htm", false},
        {"a window's recent file", [](const QString &p) { OpenRecentFile(p, true); }, "p4.htm", false},
        {"a Mac file", [this](const QString &p) { answers.openAnswers << QStringList{p}; OpenMacOrUnixFile("Mac"); }, "p5.htm", false},
        {"a UNIX file", [this](const QString &p) { answers.openAnswers << QStringList{p}; OpenMacOrUnixFile("UNIX"); }, "p6.htm", false},
        // A template and an imported text have never been saved.
        {"a template", [](const QString &p) { OpenDocumentFile(p); }, "t.plt", true},
        {"an imported text", [](const QString &p) { ImportTextFileAsHtml(p); }, "notes.txt", true},
    };
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    for (const auto &c : cases) {
        if (!QFile::exists(path(c.file)))
            writeBytes(path(c.file), "<p>page</p>\r\n");
        active()->RichTextBox1->setText(active()->RichTextBox1->Text() + " more");  // Save usable before
        ASSERT_TRUE(saveButton()->isEnabled()) << c.what;
        c.open(path(c.file));
        ASSERT_NE(activeCaption(), QString("Untitled:1")) << c.what;
        EXPECT_EQ(saveButton()->isEnabled(), c.saveEnabled) << c.what;
    }
    // A page brought forward from the recent list keeps its own unsaved changes usable.
    writeBytes(path("p7.htm"), "7");
    writeBytes(path("p8.htm"), "8");
    OpenRecentFile(path("p7.htm"), true);
    active()->RichTextBox1->setText("changed");
    OpenRecentFile(path("p8.htm"), true);
    EXPECT_FALSE(saveButton()->isEnabled());
    OpenRecentFile(path("p7.htm"), true);
    EXPECT_EQ(activeCaption(), path("p7.htm"));
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}
