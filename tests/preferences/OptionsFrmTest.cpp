/*
 * Drives the preferences dialog end to end through the PreferencesTest fixture. Values are put in
 * the settings store, the dialog is opened, its controls are read or changed by object name, and
 * OK, Cancel or Esc decide what reaches the store and the settings held in memory. Helpers here
 * turn the file into sorted "Section/Key=value" lines, map a stored value to the control that
 * shows it, and read the five preview colours of the tag-colour page. Later groups cover tag
 * colours, custom buttons feeding the shortcut bar, programs that fail to start, help, and values
 * the settings file cannot hold.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QTextBrowser>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QSettings>
#include <QStackedWidget>

#include "mainwindow/CustomButtons.h"
#include "mainwindow/SSListBar.h"
#include "platform/SettingKeys.h"
#include "platform/UpDown.h"
#include "PreferencesFixture.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsOnDisk.h"
#include "support/ShortcutBarClicks.h"

namespace {
// These are references to the Section constants, so they always match them; most of the cases
// below use these two sections.
const QString &misc = Section::Miscellaneous;
const QString &tags = Section::ColoredTags;

// Every key in the store as "Section/Key=value".
QStringList storeContents() {
    // Opens the store's file on its own in INI format, so the lines reflect what the file holds.
    QSettings ini(SettingsStore::fileName(), QSettings::IniFormat);
    QStringList all;
    for (const QString &k : ini.allKeys())
        all << k + "=" + ini.value(k).toString();
    // Sorting fixes the order, so two snapshots list their lines the same way whatever order the
    // keys come in.
    all.sort();
    return all;
}

// A stored value, the control that shows it and what it shows.
struct ShownCase {
    QString section, key, stored;
    // This is the object name passed to findChild; indexed names such as "optOpenOnStartup(0)" are
    // object names too.
    const char *control;
    const char *shows;  // a box's text, or "ticked"/"cleared"
};
// Some controls appear twice. A class switch such as Check5 is listed both for its on/off key and
// for its colour key, so storing the colour must not untick the switch, and OK must still write
// the colour back unchanged. Words such as "off", "upper" and "yes" check that the store's own
// spellings are read.
const ShownCase kShown[] = {
    {Section::Directory, Key::WorkingDirectory, "/srv/www", "Text1", "/srv/www"},
    {Section::Directory, Key::ImageDirectory, "/srv/www/img", "Text6", "/srv/www/img"},
    {Section::Font, Key::FontName, "Courier New", "Combo3", "Courier New"},
    {Section::Font, Key::FontSize, "12", "Text5", "12"},
    {Section::Font, Key::Bold, "1", "chkBold", "ticked"},
    {Section::Apps, Key::Override, "1", "Check21", "ticked"},
    {Section::Apps, Key::Browser, "/usr/bin/firefox", "Text4", "/usr/bin/firefox"},
    {Section::Apps, Key::Browser2, "/usr/bin/chromium", "Text9", "/usr/bin/chromium"},
    {Section::Apps, Key::ImageMapper, "/usr/bin/gimp", "Text8", "/usr/bin/gimp"},
    {Section::Apps, Key::FTPClient, "/usr/bin/filezilla", "Text10", "/usr/bin/filezilla"},
    {Section::Startup, Key::NumberOfMRUFiles, "6", "Text13", "6"},
    {misc, Key::TipOfTheDay, "off", "Check4", "cleared"},
    {misc, Key::RTFCascaded, "1", "Check14", "ticked"},
    {misc, Key::ShowPageProps, "0", "Check12", "cleared"},
    {misc, Key::BlankNewDoc, "1", "Check9", "ticked"},
    {misc, Key::StartNewDoc, "0", "optOpenOnStartup(0)", "cleared"},
    {misc, Key::OpenMRUDoc, "1", "optOpenOnStartup(1)", "ticked"},
    {misc, Key::TagCase, "upper", "Check8", "ticked"},
    {misc, Key::EndingPtag, "0", "Check19", "cleared"},
    {misc, Key::useDIVtag, "0", "Check16", "cleared"},
    {misc, Key::BRcarriageReturn, "1", "Check17", "ticked"},
    {misc, Key::WordWrap, "off", "Check6", "cleared"},
    {misc, Key::BeginnerTableWizard, "off", "Check7", "cleared"},
    {misc, Key::HRPropsBox, "0", "Check3", "cleared"},
    {misc, Key::ShowFileList, "yes", "Check15", "ticked"},
    {misc, Key::AlignFileListLeft, "1", "Check18", "ticked"},
    {misc, Key::EnableAutotab, "no", "chkAutoTab", "cleared"},
    {misc, Key::AutoSave, "15", "txtAutoSaveMinutes", "15"},
    {tags, Key::ColorTags, "on", "Check5", "ticked"},
    {tags, Key::HTMLTagColor, "255", "Check5", "ticked"},
    {tags, Key::QuoteColorTags, "on", "Check1", "ticked"},
    {tags, Key::QuoteTagColor, "65280", "Check1", "ticked"},
    {tags, Key::TableColorTags, "off", "Check2", "cleared"},
    {tags, Key::CommentColorTags, "on", "Check10", "ticked"},
    {tags, Key::CommentTagColor, "16711680", "Check10", "ticked"},
    {tags, Key::ASPColorTags, "on", "chkASPTagColor", "ticked"},
    {tags, Key::ASPTagColor, "8421504", "chkASPTagColor", "ticked"},
    {Section::Menu, Key::MenuSystem, "advanced", "Option3", "ticked"},
    {Section::FavoriteURLs, Key::URL(16), "http://a.example/", "List1", "http://a.example/"},
};

// Reduces a control to one string that can be compared with ShownCase::shows. Check and radio
// buttons give "ticked" or "cleared", line edits give their text, combos their current text, and
// lists their first row (empty if the list has none). Any other type, or the null pointer from a
// misspelt name, gives "?", so the case fails and names its control.
QString shownBy(QWidget *w) {
    if (auto *c = qobject_cast<QAbstractButton *>(w))
        return c->isChecked() ? "ticked" : "cleared";
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<QListWidget *>(w))
        return l->count() ? l->item(0)->text() : QString();
    return "?";
}
}

// Stores every case, opens the dialog, checks that each control shows its value, then presses OK.
// Every line already on disk must still be there, and every stored value must be unchanged.
TEST_F(PreferencesTest, ShowsTheStoredValuesAndOkStoresEachOneUnchanged) {
    for (const ShownCase &c : kShown)
        store(c.section, c.key, c.stored);
    const QStringList before = storeContents();
    open();
    for (const ShownCase &c : kShown)
        EXPECT_EQ(shownBy(prefs->findChild<QWidget *>(c.control)), c.shows) << c.control;
    ok();
    EXPECT_TRUE(closed());
    QStringList after = storeContents();
    // OK also stores the keys the store did not hold yet, each with the value it showed.
    for (const QString &line : before)
        EXPECT_TRUE(after.contains(line)) << line.toStdString();
    for (const ShownCase &c : kShown)
        EXPECT_EQ(stored(c.section, c.key), c.stored) << c.key.toStdString();
    // Read back, the settings are what the dialog showed.
    EXPECT_EQ(settings().WorkingDirectory, "/srv/www");
    EXPECT_EQ(settings().EditorFontSize, 12);
    // These follow the cases OpenMRUDoc "1" and StartNewDoc "0".
    EXPECT_EQ(settings().RecentFileAtStartup, 1);
    EXPECT_EQ(settings().NewDocumentAtStartup, 0);
    EXPECT_EQ(settings().QuoteTagColor, 65280);
    EXPECT_EQ(settings().TableColorTagsOn, 0);
    EXPECT_EQ(settings().AutoSaveMinutes, 15);
    EXPECT_EQ(settings().MenuLevel, "advanced");
}

// Only three keys are stored, so every other control shows its default. The checks below list the
// defaults OK writes and the keys it leaves unwritten.
TEST_F(PreferencesTest, OkOnAnEmptyStoreKeepsOnlyTheNamedExceptions) {
    store(Section::FavoriteURLs, Key::URL(16), "http://one/");
    store(Section::FavoriteURLs, Key::URL(18), "http://three/");
    store(Section::Apps, Key::Browser, "/opt/old/browser");
    open();
    // Without Override stored, the stored browser path gives way to the default text, and the box
    // is disabled.
    EXPECT_EQ(box("Text4")->text(), "default browser");
    EXPECT_FALSE(box("Text4")->isEnabled());
    // URLs stored at 16 and 18 give two rows; the gap at 17 is not shown.
    EXPECT_EQ(control<QListWidget>("List1")->count(), 2);
    EXPECT_TRUE(control<QRadioButton>("Option5")->isChecked());
    ok();
    EXPECT_EQ(stored(Section::Apps, Key::Browser), "default browser");
    EXPECT_EQ(stored(Section::Apps, Key::Override), "0");
    EXPECT_EQ(stored(Section::Menu, Key::MenuSystem), "intermediate");
    // "<missing>" marks a key OK did not write, while "" at 18 to 20 marks a key written empty.
    EXPECT_EQ(stored(Section::Menu, Key::TablesMenu), "<missing>");
    EXPECT_EQ(stored(Section::FavoriteURLs, Key::URL(16)), "http://one/");
    // The rows are written back packed from 16, so the URL stored at 18 moves to 17. Slots 18 to
    // 20 are written empty, which makes five slots in all.
    EXPECT_EQ(stored(Section::FavoriteURLs, Key::URL(17)), "http://three/");
    for (int n = 18; n <= 20; ++n)
        EXPECT_EQ(stored(Section::FavoriteURLs, Key::URL(n)), "") << n;
    // With nothing stored, the startup choice defaults to a new document rather than the last
    // file, and auto-save to 0.
    EXPECT_EQ(stored(misc, Key::StartNewDoc), "1");
    EXPECT_EQ(stored(misc, Key::OpenMRUDoc), "0");
    EXPECT_EQ(stored(misc, Key::AutoSave), "0");
    EXPECT_EQ(stored(misc, Key::TipOfTheDay), "on");
    // The file list was shown and stays shown: its key is not written.
    EXPECT_EQ(stored(misc, Key::ShowFileList), "<missing>");
}

TEST_F(PreferencesTest, OkOnAFullDiskWritesNoHalfOfTheChoicesAndSaysSo) {
    store(misc, Key::TagCase, "lower");
    store(Section::Font, Key::FontSize, "10");
    const QStringList before = settingsOnDisk();
    open();
    check("Check8")->click();  // upper-case tags
    box("Text5")->setText("14");
    {
        // Room for a few more keys, not for all that OK writes.
        FileSizeLimit full(QFileInfo(SettingsStore::fileName()).size() + 64);
        // If the size limit cannot be set here, the test stops rather than pass without testing
        // anything.
        ASSERT_TRUE(full.ok);
        ok();
    }
    EXPECT_TRUE(closed());
    // The file is compared with the snapshot taken before opening: the write is all or nothing.
    EXPECT_EQ(settingsOnDisk(), before) << "none of the choices rather than some";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("The settings could not be saved to " + SettingsStore::fileName()))
        << messages.shown[0].toStdString();
    // The choices hold in this run, and the next change of settings that can be written takes them along.
    EXPECT_EQ(settings().TagCaseUpper, 1);
    EXPECT_EQ(settings().EditorFontSize, 14);
    // A later save that succeeds writes the file from the settings in memory, so the choices from
    // the failed OK appear on disk then.
    store(misc, Key::SearchKeyword(1), "word");
    const QStringList after = settingsOnDisk();
    EXPECT_TRUE(after.contains("Miscellaneous/TagCase=upper"));
    EXPECT_TRUE(after.contains("Font/FontSize=14"));
    // EnableAutotab was never stored or changed, so finding it shows that the whole set, defaults
    // included, was written.
    EXPECT_TRUE(after.contains("Miscellaneous/EnableAutotab=yes"));
}

TEST_F(PreferencesTest, OverrideWithAnEmptyPathRefusesOkAndStoresOnlyTheButton) {
    open();
    check("Check21")->click();
    EXPECT_TRUE(box("Text4")->isEnabled());
    EXPECT_EQ(box("Text4")->text(), "");
    box("txtCustButtToolTip")->setText("Bold");
    // OK is refused and the dialog stays open. Yet the custom button typed on screen is already
    // stored, while the other choices are not.
    ok();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(messages.shown, QStringList{"If you are overriding the default browser, you must enter the path and "
                                          "filename of a different browser in the Browser #1 input box."});
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(1)), "Bold");
    EXPECT_EQ(stored(Section::Apps, Key::Override), "<missing>");
    EXPECT_EQ(stored(misc, Key::TagCase), "<missing>");
    // Unticking Override puts the default text back in the browser box.
    check("Check21")->click();
    EXPECT_EQ(box("Text4")->text(), "default browser");
    EXPECT_FALSE(control<QToolButton>("Command2")->isEnabled());
}

TEST_F(PreferencesTest, EnterNeverPressesOk) {
    open();
    // Return pressed on these buttons, or in the Text1 box below, must never trigger OK. TagCase
    // still missing from the store proves nothing was stored.
    for (const char *name : {"Command3", "Command4", "Command11"}) {
        auto *b = control<QPushButton>(name);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_TRUE(prefs && prefs->isVisible()) << name;
    }
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    EXPECT_TRUE(prefs && prefs->isVisible());
    EXPECT_EQ(stored(misc, Key::TagCase), "<missing>");
}

TEST_F(PreferencesTest, EscCancelsAndStoresNothing) {
    store(Section::Directory, Key::WorkingDirectory, "/stored");
    // The value in memory differs from the store, which shows the dialog reloads the settings from
    // the store when it opens.
    settings().WorkingDirectory = "/from/a/project";
    open();
    EXPECT_EQ(settings().WorkingDirectory, "/stored");  // reloaded at open
    check("Check8")->click();
    QTest::keyClick(prefs, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(misc, Key::TagCase), "<missing>");
}

TEST_F(PreferencesTest, FavouriteUrlListKeepsFiveRowsAndReplacesTheSelectedOne) {
    for (int n = 16; n <= 18; ++n)
        store(Section::FavoriteURLs, Key::URL(n), QString("http://%1/").arg(n));
    open();
    auto *list = control<QListWidget>("List1");
    QLineEdit *text = box("Text3");
    // Enter with no row selected asks for one.
    text->setText("x");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(messages.shown, QStringList{"Select a position in the list above and then type your favorite URL.  "
                                          "Then click the button."});
    // The refused entry adds no row.
    EXPECT_EQ(list->count(), 3);
    // Enter on the first row replaces it and moves on to the next.
    list->setCurrentRow(0);
    text->setText("http://new/");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(list->item(0)->text(), "http://new/");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(text->text(), "");
    // Enter on the last row leaves no row selected.
    list->setCurrentRow(2);
    text->setText("http://last/");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(list->item(2)->text(), "http://last/");
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // The button appends until five rows, then refuses.
    for (const char *url : {"http://4/", "http://5/", "http://6/"}) {
        text->setText(url);
        control<QPushButton>("Command11")->click();
    }
    // The sixth URL is refused, so the list stops at five and row 4 keeps the fifth URL.
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(messages.shown.last(), "Only 5 Favorite URLs are allowed.");
    EXPECT_EQ(list->item(4)->text(), "http://5/");
    ok();
    // Five rows map to URL(16) through URL(20), so the last row lands in URL(20).
    EXPECT_EQ(stored(Section::FavoriteURLs, Key::URL(20)), "http://5/");
    // FavoriteURLs in memory is indexed by key number, so index 16 is the first row.
    EXPECT_EQ(settings().FavoriteURLs[16], "http://new/");
}

TEST_F(PreferencesTest, UpDownsKeepTheirLimits) {
    store(Section::Startup, Key::NumberOfMRUFiles, "10");
    open();
    // Starting at 10, one step up stays at 10, so 10 is the upper limit; a step of -20 then stops
    // at 1.
    control<UpDown>("UpDown2")->stepBy(1);
    EXPECT_EQ(box("Text13")->text(), "10");
    control<UpDown>("UpDown2")->stepBy(-20);
    EXPECT_EQ(box("Text13")->text(), "1");
    // The box is read-only, so its value changes only through the UpDown and within its limits.
    EXPECT_TRUE(box("Text13")->isReadOnly());
    EXPECT_FALSE(box("txtAutoSaveMinutes")->isEnabled());
    // Ticking auto-save enables its box and fills in 10; a large step up stops at 30.
    check("chkAutoSave")->click();
    EXPECT_EQ(box("txtAutoSaveMinutes")->text(), "10");
    control<UpDown>("UpDownAutoSave")->stepBy(100);
    EXPECT_EQ(box("txtAutoSaveMinutes")->text(), "30");
    control<UpDown>("UpDown1")->stepBy(100);
    // A large step up stops the font size at 48.
    EXPECT_EQ(box("Text5")->text(), "48");
    ok();
    EXPECT_EQ(stored(misc, Key::AutoSave), "30");
    // The stored MRU count is the value after the steps, 1, not the 10 stored at the start.
    EXPECT_EQ(stored(Section::Startup, Key::NumberOfMRUFiles), "1");
}

TEST_F(PreferencesTest, FolderAndProgramPickersFillTheirBoxesAndCancelEmptiesThem) {
    store(Section::Directory, Key::WorkingDirectory, "/kept");
    open();
    // The handler clicks Cancel (Command2) in the folder dialog as soon as it shows, and that
    // cancel empties the working-directory box.
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command2")->click(); });
    control<QToolButton>("Command1")->click();
    EXPECT_EQ(shown, QStringList{"DirForm"});
    EXPECT_EQ(box("Text1")->text(), "");
    dialogs.openAnswers << QStringList{"/usr/bin/chromium"};
    control<QToolButton>("Command17")->click();
    EXPECT_EQ(box("Text9")->text(), "/usr/bin/chromium");
    // The program picker asks with a filter that matches any file.
    EXPECT_TRUE(dialogs.askedFilters.last().contains("Programs (*)"));
    // No answer is queued for this open-file request, so it comes back empty and empties the
    // image-program box.
    control<QToolButton>("Command7")->click();  // cancelled
    EXPECT_EQ(box("Text8")->text(), "");
    ok();
    // The emptied folder box leaves the stored working directory as it was, while the emptied
    // program box is stored empty.
    EXPECT_EQ(stored(Section::Directory, Key::WorkingDirectory), "/kept");
    EXPECT_EQ(stored(Section::Apps, Key::Browser2), "/usr/bin/chromium");
    EXPECT_EQ(stored(Section::Apps, Key::ImageMapper), "");
}

TEST_F(PreferencesTest, FontButtonTakesNameAndSizeButNotBold) {
    open();
    QFont f("Times New Roman");
    f.setPointSize(14);
    f.setBold(true);
    // The font dialog is answered with a bold font, but only its family and size are taken.
    dialogs.fontAnswers << f;
    control<QPushButton>("Command23")->click();
    EXPECT_EQ(control<QComboBox>("Combo3")->currentText(), "Times New Roman");
    EXPECT_EQ(box("Text5")->text(), "14");
    EXPECT_FALSE(check("chkBold")->isChecked());
    control<QPushButton>("Command23")->click();  // cancelled
    EXPECT_EQ(box("Text5")->text(), "14");
}

namespace {
// Gives the file list a width of the user's own, not the one it would take by itself; returns it.
int sizeFileListByHand(MDIForm1 *frame) {
    frame->resize(1000, 700);
    // Adding 100 to the size hint gives a width the dock would not choose by itself, so a later
    // layout that reset it would show.
    const int width = frame->Picture3->sizeHint().width() + 100;
    frame->resizeDocks({frame->Picture3}, {width}, Qt::Horizontal);
    QApplication::processEvents();  // the main window applies dock sizes on its next layout pass
    EXPECT_EQ(frame->Picture3->width(), width);
    return width;
}
}

TEST_F(PreferencesTest, FileListSideAppliesAtOnceAndKeepsItsWidth) {
    const int width = sizeFileListByHand(frame);
    open();
    // One click on Check18 must move the list to the left dock area as soon as OK is pressed.
    check("Check18")->click();
    ok();
    QApplication::processEvents();
    EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->Picture3->width(), width);
    // The list stays shown, so its show key is not written, as in the empty-store test.
    EXPECT_EQ(stored(misc, Key::ShowFileList), "<missing>");
}

TEST_F(PreferencesTest, FileListVisibilityAndSideApplyAtOnce) {
    const int width = sizeFileListByHand(frame);
    open();
    EXPECT_TRUE(check("Check15")->isChecked());
    // Both boxes are clicked: one hides the list, the other changes its side, all in a single OK.
    check("Check15")->click();
    check("Check18")->click();
    ok();
    EXPECT_EQ(stored(misc, Key::ShowFileList), "no");
    EXPECT_EQ(settings().FileListVisible, 0);
    EXPECT_FALSE(frame->Picture3->isVisibleTo(frame));
    EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), Qt::LeftDockWidgetArea);
    // Shown again, it is on its new side at the width it had.
    item(frame, "mnuView(0)")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(frame->Picture3->isVisible());
    EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->Picture3->width(), width);
}

TEST_F(PreferencesTest, CategoryListSwitchesPages) {
    open();
    auto *pages = control<QStackedWidget>("pages");
    EXPECT_EQ(pages->currentIndex(), 0);
    // Row 6 of the category list selects page 6, and the page's object name carries the same
    // index.
    control<QListWidget>("lstCategory")->setCurrentRow(6);
    EXPECT_EQ(pages->currentWidget()->objectName(), "Picture2(6)");
    // Row 3 is the custom-buttons category, which is page 3 in the shortcut-bar test further down.
    EXPECT_EQ(control<QListWidget>("lstCategory")->item(3)->text(), "Custom buttons");
}

TEST_F(PreferencesTest, EveryCategoryNameAndOptionShowsWhole) {
    // The designed sizes fit a small designed font; the system's font is wider.
    open();
    auto *list = control<QListWidget>("lstCategory");
    // Each category name must fit in the list's viewport, measured in the font the list uses.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), list->viewport()->width())
            << list->item(i)->text().toStdString();
    auto *pages = control<QStackedWidget>("pages");
    for (int page = 0; page < pages->count(); ++page) {
        list->setCurrentRow(page);
        // Selecting the row switches the page, and processEvents lays it out before any widths are
        // read.
        QApplication::processEvents();
        // Only visible buttons with text are checked; each must be at least as wide as its minimum
        // size hint.
        for (QAbstractButton *b : pages->currentWidget()->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().isEmpty())
                EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
    }
}

TEST_F(PreferencesTest, MenusOpenItModallyOnceAndTheShortcutBarModelessAtCustomButtons) {
    // Each modal opening is closed at once by Cancel (Command4) from the handler, so shown records
    // one name for each opening.
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command4")->click(); });
    item(frame, "mnuView(2)")->trigger();
    EXPECT_EQ(shown, QStringList{"OptionsFrm"});
    Form2 *page = newPage("A|");
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command4")->click(); });
    item(page, "mnuPrefs")->trigger();
    EXPECT_EQ(shown, (QStringList{"OptionsFrm", "OptionsFrm"}));
    // After the dialog closes, the page's editor has focus again, or no widget has focus at all.
    EXPECT_TRUE(page->RichTextBox1->hasFocus() || !QApplication::focusWidget());

    // The custom-buttons request opens the dialog modeless and returns while it is still open. The
    // dialog is therefore fetched through instance() rather than through the show handler.
    shortcutBarHooks().customButtonPreferences();
    prefs = OptionsFrm::instance();
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->isModal());
    EXPECT_EQ(control<QStackedWidget>("pages")->currentIndex(), 3);
    // A modal request now is ignored; the open dialog keeps its state.
    control<QListWidget>("lstCategory")->setCurrentRow(1);
    item(page, "mnuPrefs")->trigger();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(OptionsFrm::instance(), prefs.data());
    // A modeless request brings it forward at the custom-buttons page.
    shortcutBarHooks().customButtonPreferences();
    EXPECT_EQ(OptionsFrm::instance(), prefs.data());
    EXPECT_EQ(control<QStackedWidget>("pages")->currentIndex(), 3);
}

// ---- Tag colours ----

namespace {
// Where each class stands in the preview's six lines (CR LF counts two).
constexpr int kTagAt = 1, kTableAt = 10, kCommentAt = 30, kQuoteAt = 50, kAspAt = 66;

struct PreviewColours { qint32 tag, table, comment, quote, asp; };
// Reads the colour at each class's position in the preview as a packed integer, in the order tag,
// table, comment, quote, ASP.
PreviewColours previewColours(RichTextBox *p) {
    return {p->colorAt(kTagAt), p->colorAt(kTableAt), p->colorAt(kCommentAt), p->colorAt(kQuoteAt), p->colorAt(kAspAt)};
}
// EXPECT_EQ needs this comparison, and the printer below makes a failed comparison readable.
bool operator==(const PreviewColours &a, const PreviewColours &b) {
    return a.tag == b.tag && a.table == b.table && a.comment == b.comment && a.quote == b.quote && a.asp == b.asp;
}
std::ostream &operator<<(std::ostream &o, const PreviewColours &c) {
    return o << "tag " << c.tag << " table " << c.table << " comment " << c.comment << " quote " << c.quote << " asp "
             << c.asp;
}
}

// Fixture for the tag-colour page. storeColours gives each class a distinct small number: 11 for
// HTML, 22 for quote, 33 for table, 44 for comment and 55 for ASP. A colour read from the preview
// then tells which class it came from.
class TagColourPage : public PreferencesTest {
protected:
    void storeColours() {
        store(tags, Key::HTMLTagColor, "11");
        store(tags, Key::QuoteTagColor, "22");
        store(tags, Key::TableTagColor, "33");
        store(tags, Key::CommentTagColor, "44");
        store(tags, Key::ASPTagColor, "55");
    }
    RichTextBox *preview() const { return control<RichTextBox>("rtfPreview"); }
    // Swatches by index are 0 HTML, 1 quote, 2 table, 3 comment and 4 ASP, as the tests below bear
    // out.
    QLabel *swatch(int i) const {
        return prefs->findChild<QLabel *>(QStringLiteral("Label27(%1)").arg(i));
    }
};

TEST_F(TagColourPage, PreviewGivesEachClassItsOwnColour) {
    storeColours();
    open();
    // PreviewColours runs in a different order from the swatches: tag 11, table 33, comment 44,
    // quote 22, ASP 55.
    EXPECT_EQ(previewColours(preview()), (PreviewColours{11, 33, 44, 22, 55}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(prefs->swatchColorText(i), QString::number(11 * (i == 0 ? 1 : 0) + (i == 1 ? 22 : i == 2 ? 33 : i == 3 ? 44 : i == 4 ? 55 : 0)));
}

TEST_F(TagColourPage, PickingAColourRecoloursAtOnceAndCancelChangesNothing) {
    storeColours();
    open();
    dialogs.colorAnswers << QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(swatch(2), Qt::LeftButton);
    // QColor(0x12, 0x34, 0x56) is stored as 0x563412: red in the low byte, then green, then blue.
    const qint32 picked = 0x563412;
    EXPECT_EQ(prefs->swatchColorText(2), QString::number(picked));
    // A swatch with a colour shows no caption.
    EXPECT_EQ(swatch(2)->text(), "");
    EXPECT_EQ(previewColours(preview()), (PreviewColours{11, picked, 44, 22, 55}));
    // Cancel in the colour dialog.
    QTest::mouseClick(swatch(0), Qt::LeftButton);
    EXPECT_EQ(prefs->swatchColorText(0), "11");
    EXPECT_EQ(previewColours(preview()), (PreviewColours{11, picked, 44, 22, 55}));
    // A class box recolours from the preview colours, where the table colour is still the old one.
    check("Check1")->click();
    EXPECT_EQ(previewColours(preview()).table, 33);
    ok();
    EXPECT_EQ(stored(tags, Key::TableTagColor), QString::number(picked));
    // Check1 was ticked at open, so one click turns the quote switch off.
    EXPECT_EQ(stored(tags, Key::QuoteColorTags), "off");
}

TEST_F(TagColourPage, TheColourDialogOpensAtTheClassColour) {
    storeColours();
    open();
    QTest::mouseClick(swatch(2), Qt::LeftButton);  // cancelled: no answer scripted
    ASSERT_EQ(dialogs.askedColors.size(), 1);
    EXPECT_EQ(dialogs.askedColors.first(), QColor(33, 0, 0)) << "the table colour 33 is red 33";
}

TEST_F(TagColourPage, MasterSwitchTurnsThePreviewBlackAndBack) {
    storeColours();
    open();
    // Check5 is the master switch. Turning it off blacks out every class and disables the class
    // controls, while the swatches keep their stored colours.
    check("Check5")->click();
    EXPECT_EQ(previewColours(preview()), (PreviewColours{0, 0, 0, 0, 0}));
    EXPECT_FALSE(check("Check2")->isEnabled());
    EXPECT_FALSE(swatch(3)->isEnabled());
    EXPECT_EQ(prefs->swatchColorText(3), "44");
    check("Check5")->click();
    EXPECT_EQ(previewColours(preview()), (PreviewColours{11, 33, 44, 22, 55}));
    // A third click leaves colouring off for OK, which still writes the class colours and switches
    // as they were.
    check("Check5")->click();
    ok();
    EXPECT_EQ(stored(tags, Key::ColorTags), "off");
    EXPECT_EQ(stored(tags, Key::HTMLTagColor), "11");
    EXPECT_EQ(stored(tags, Key::TableColorTags), "on");
}

TEST_F(TagColourPage, AClassOffAtOpenKeepsItsStoredColourWhenTickedAgain) {
    storeColours();
    store(tags, Key::QuoteColorTags, "off");
    open();
    EXPECT_FALSE(check("Check1")->isChecked());
    EXPECT_TRUE(swatch(1)->isHidden());
    // With its switch off a quoted value is part of its tag.
    EXPECT_EQ(previewColours(preview()).quote, 11);
    check("Check1")->click();
    EXPECT_FALSE(swatch(1)->isHidden());
    EXPECT_EQ(previewColours(preview()).quote, 11);  // the stored switch is still off
    ok();
    EXPECT_EQ(stored(tags, Key::QuoteColorTags), "on");
    // The colour stored before the switch was turned off is written back unchanged.
    EXPECT_EQ(stored(tags, Key::QuoteTagColor), "22");
    EXPECT_EQ(settings().QuoteTagColor, 22);
}

TEST_F(TagColourPage, ColouringOffAtOpenLeavesThePreviewEmpty) {
    storeColours();
    store(tags, Key::ColorTags, "off");
    open();
    EXPECT_FALSE(check("Check5")->isChecked());
    for (const char *name : {"Check1", "Check2", "Check10", "chkASPTagColor"}) {
        EXPECT_FALSE(check(name)->isChecked()) << name;
        EXPECT_FALSE(check(name)->isEnabled()) << name;
    }
    // With colouring off at open, a swatch shows the caption "Select" instead of a colour.
    EXPECT_EQ(swatch(0)->text(), "Select");
    check("Check5")->click();
    EXPECT_TRUE(check("Check2")->isEnabled());
    // Turning colouring on inside the dialog does not fill the preview, which was left empty at
    // open.
    EXPECT_EQ(preview()->Text(), "");
    // Only the table class is ticked; the other classes stay off, and OK stores them off.
    check("Check2")->click();
    ok();
    EXPECT_EQ(stored(tags, Key::ColorTags), "on");
    EXPECT_EQ(stored(tags, Key::HTMLTagColor), "11");
    EXPECT_EQ(stored(tags, Key::TableTagColor), "33");
    EXPECT_EQ(stored(tags, Key::QuoteColorTags), "off");
    EXPECT_EQ(stored(tags, Key::CommentColorTags), "off");
}

// ---- Custom buttons ----


class CustomButtonsPage : public PreferencesTest {
protected:
    // The shortcut bar is loaded before each test, so customCaptions has a bar to read.
    void SetUp() override {
        PreferencesTest::SetUp();
        mainWindowHooks().LoadShortcutBar();
    }
    // Captions of the custom-button group, counted from 1; the list is empty if the bar is not
    // found.
    QStringList customCaptions() const {
        auto *bar = frame->findChild<SSListBar *>(QStringLiteral("SSListBar1"));
        QStringList captions;
        for (int i = 1; bar && i <= bar->itemCount(kCustomButtonGroup); ++i)
            captions << bar->itemCaption(kCustomButtonGroup, i);
        return captions;
    }
    // UpDown3 steps the number of the button being edited, which shows in txtCustomButton.
    void step(int steps) const { control<UpDown>("UpDown3")->stepBy(steps); }
};

TEST_F(CustomButtonsPage, SteppingStoresTheButtonShownBeforeTheStep) {
    store(Section::CustomButtons, Key::ButtonName(3), "Three");
    store(Section::CustomButtons, Key::ButtonStartTag(3), "<three>");
    open();
    EXPECT_EQ(box("txtCustButtToolTip")->text(), "");
    EXPECT_FALSE(control<QPushButton>("cmdSaveCustomButton")->isEnabled());
    box("txtCustButtToolTip")->setText("One");
    EXPECT_TRUE(control<QPushButton>("cmdSaveCustomButton")->isEnabled());
    // Three steps start from button 1, and each step stores the button shown before it. Button 1
    // is stored as "One", button 2 as empty keys, button 3 keeps its stored values, and button 4
    // is not yet written.
    for (int i = 0; i < 3; ++i)
        step(1);
    EXPECT_EQ(box("txtCustomButton")->text(), "4");
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(1)), "One");
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(2)), "");
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonEndTag(2)), "");
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(3)), "Three");
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(4)), "<missing>");
    // Stepping back loads button 3 from the store into the form.
    step(-1);
    EXPECT_EQ(box("txtCustButtToolTip")->text(), "Three");
    EXPECT_EQ(control<QPlainTextEdit>("txtCustButtInsText")->toPlainText(), "<three>");
    step(-2);
    EXPECT_EQ(box("txtCustButtToolTip")->text(), "One");
    // Steps are clamped to the range 1 to 20.
    step(-5);
    EXPECT_EQ(box("txtCustomButton")->text(), "1");
    step(50);
    EXPECT_EQ(box("txtCustomButton")->text(), "20");
    EXPECT_TRUE(box("txtCustomButton")->isReadOnly());
    // Stored by the steps, and kept after Cancel.
    control<QPushButton>("Command4")->click();
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(1)), "One");
}

TEST_F(CustomButtonsPage, SaveAndRemoveRebuildTheShortcutBarAtOnce) {
    mainWindowHooks().LoadCustomButtons();
    EXPECT_EQ(customCaptions(), QStringList{" Add custom button..."});
    open();
    // Four steps from button 1 reach button 5.
    for (int i = 0; i < 4; ++i)
        step(1);
    box("txtCustButtToolTip")->setText("Five");
    control<QPlainTextEdit>("txtCustButtInsText")->setPlainText("<hr>");
    // Save stores button 5 and rebuilds the bar at once, with no OK needed.
    control<QPushButton>("cmdSaveCustomButton")->click();
    EXPECT_EQ(customCaptions(), (QStringList{" Add custom button...", "Five"}));
    // Remove writes button 5's keys empty, clears the form and drops the caption from the bar.
    control<QPushButton>("cmdRemoveCustomButton")->click();
    EXPECT_EQ(customCaptions(), QStringList{" Add custom button..."});
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(5)), "");
    EXPECT_EQ(box("txtCustButtToolTip")->text(), "");
    EXPECT_FALSE(control<QPushButton>("cmdSaveCustomButton")->isEnabled());
    // Typed and cancelled: not stored, not shown.
    box("txtCustButtToolTip")->setText("Lost");
    control<QPushButton>("Command4")->click();
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(5)), "");
    EXPECT_EQ(customCaptions(), QStringList{" Add custom button..."});
}

TEST_F(CustomButtonsPage, OkStoresTheButtonOnScreenAndRebuilds) {
    open();
    box("txtCustButtToolTip")->setText("Em");
    control<QPlainTextEdit>("txtCustButtInsText")->setPlainText("<em>");
    control<QPlainTextEdit>("txtCustButtEndText")->setPlainText("</em>");
    // OK stores button 1 from the screen and rebuilds the bar.
    ok();
    EXPECT_EQ(customCaptions(), (QStringList{" Add custom button...", "Em"}));
    Form2 *page = newPage("a|");
    // The single character is selected, so clicking CustomButton1 wraps it in the start and end
    // text.
    page->RichTextBox1->setSelStart(0);
    page->RichTextBox1->setSelLength(1);
    auto *bar = frame->findChild<SSListBar *>(QStringLiteral("SSListBar1"));
    clickShortcutBarItem(bar, "CustomButton1");
    EXPECT_EQ(page->RichTextBox1->Text(), "<em>a</em>");
}

// ---- Programs that will not start ----

#include "services/ExternalPrograms.h"

TEST_F(PreferencesTest, AProgramThatWillNotStartOffersTheSettings) {
    store(Section::Apps, Key::ImageMapper, "/no/such/gimp");
    // startFails makes each start fail. The queued answers are No for the first failure and Yes
    // for the second.
    launched.startFails = true;
    messages.answers << Prompts::No << Prompts::Yes;
    LaunchHelperProgram("GraphicsProgram");
    // Answering No opens no dialog.
    EXPECT_TRUE(shown.isEmpty());
    whenDialogShows([](QDialog &d) {
        // The dialog opens showing the failing path in its box.
        EXPECT_EQ(d.findChild<QLineEdit *>("Text8")->text(), "/no/such/gimp");
        d.findChild<QPushButton *>("Command4")->click();
    });
    LaunchHelperProgram("GraphicsProgram");
    EXPECT_EQ(shown, QStringList{"OptionsFrm"});
    EXPECT_EQ(messages.titles, (QStringList{"Incorrect path/filename", "Incorrect path/filename"}));
    EXPECT_TRUE(messages.shown.last().endsWith("Would you like to view your settings now?"));
}

// ---- Help ----

#include "platform/HelpWindow.h"

TEST_F(PreferencesTest, HelpShowsThePreferencesTopic) {
    installHelpKey();
    open();
    control<QToolButton>("Command20")->click();
    // processEvents delivers the key press, so the help window exists before it is checked.
    QApplication::processEvents();  // the button sends F1 as a key press
    ASSERT_TRUE(HelpWindow::instance());
    // The help window must open at the dialog's topic and show text about the default browser.
    EXPECT_EQ(HelpWindow::instance()->topic(), 48);
    EXPECT_TRUE(HelpWindow::instance()->txtHelp->toPlainText().contains("default browser"));
    // The help window outlives the dialog, so the test deletes it to keep later tests from finding
    // it.
    delete HelpWindow::instance();
}

namespace {
// Returns the raw bytes of the file, or empty if it cannot be opened, so text that is not a parsed
// setting can still be searched for.
QByteArray settingsFileBytes() {
    QFile file(SettingsStore::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// A line of the settings file that holds no setting (a key without a name) is told once and left
// out; OK writes the choices, and the saves after it go through without a word.
TEST_F(PreferencesTest, OkWritesTheChoicesPastALineTheStoreCannotHold) {
    store(Section::Font, Key::FontSize, "10");
    {
        QFile file(SettingsStore::fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appends a second Font group holding a key with no name.
        file.write("\n[Font]\n=emptykey\n");
    }
    open();
    box("Text5")->setText("14");
    ok();
    EXPECT_TRUE(closed());
    // Exactly one message is shown, about the bad line, and it is not the message for a failed
    // save.
    ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
    EXPECT_FALSE(messages.shown[0].startsWith("The settings could not be saved")) << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[0].contains("=emptykey")) << messages.shown[0].toStdString();
    EXPECT_TRUE(settingsOnDisk().contains("Font/FontSize=14"));
    // Three more saves succeed and show no new message. The file then holds neither the bad line
    // nor the QSettings marker for an invalid value.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(SettingsStore::save(misc, Key::SearchKeyword(n), "word"));
    EXPECT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
    EXPECT_FALSE(settingsFileBytes().contains("emptykey"));
    EXPECT_FALSE(settingsFileBytes().contains("@Invalid()"));
}

// A path the settings file cannot hold (a lone surrogate) is refused with a word; the other
// choices are written, and nothing holds up the saves that follow.
TEST_F(PreferencesTest, OkRefusesOnlyTheValueTheFileCannotHold) {
    store(Section::Apps, Key::ImageMapper, "/usr/bin/gimp");
    open();
    box("Text5")->setText("14");
    // The middle character is a lone surrogate that the file cannot hold.
    box("Text8")->setText(QString("/opt/pa") + QChar(0xD800) + "int");
    ok();
    EXPECT_TRUE(closed());
    ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
    // The message names the one refused key as Section/Key.
    EXPECT_TRUE(messages.shown[0].contains(Section::Apps + "/" + Key::ImageMapper)) << messages.shown[0].toStdString();
    EXPECT_TRUE(settingsOnDisk().contains("Font/FontSize=14"));
    // The refused key keeps its earlier stored value, while the other choice is written.
    EXPECT_EQ(stored(Section::Apps, Key::ImageMapper), "/usr/bin/gimp");
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(SettingsStore::save(misc, Key::SearchKeyword(n), "word"));
    EXPECT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
}

// A typed text that begins or ends with a blank of another kind (a no-break space pasted from a
// page, an ideographic space) is stored as typed and read back so from the file.
TEST_F(PreferencesTest, OkStoresTextsThatBeginOrEndWithAnyBlank) {
    // An ideographic space comes before the text and a no-break space after it.
    const QString tip = QString(QChar(0x3000)) + "Bold" + QChar(0xA0);
    open();
    box("txtCustButtToolTip")->setText(tip);
    ok();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(" | ").toStdString();
    // readFile reads the store again from the file, so the check compares what was actually
    // written.
    SettingsStore::readFile();
    EXPECT_EQ(stored(Section::CustomButtons, Key::ButtonName(1)), tip);
}
