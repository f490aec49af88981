/*
 * Tests the shortcut bar on the main window's Tools page: its five groups and their items, which
 * group opens at start and is stored at close, and what clicking each item does to the active
 * page. The fixture resets the main-window and shortcut-bar hooks, installs the bar into the frame
 * and finds it by object name. Most tests then call fill(), which runs the two load hooks start-up
 * uses, and click items by key. Results are read back with textWithCaret or marked, so the caret
 * or selection left after an insert is checked along with the text. TearDown deletes any help
 * window a click opened and resets the hooks, so no test sees another's state.
 */
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "mainwindow/CustomButtons.h"
#include "mainwindow/SSListBar.h"
#include "mainwindow/ShortcutBar.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "services/MainWindowHooks.h"
#include "support/MenuWindowFixture.h"
#include "support/ShortcutBarClicks.h"

namespace {
// The bar built into the Tools page and filled as start-up fills it.
class ShortcutBarTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        // Both hook sets are emptied first, so only what installShortcutBar puts in them is there
        // when fill() calls LoadShortcutBar and LoadCustomButtons.
        mainWindowHooks() = MainWindowHooks();
        shortcutBarHooks() = ShortcutBarHooks();
        installShortcutBar(frame);
        // The assert ends the test here if no bar was created under the object name "SSListBar1".
        bar = frame->findChild<SSListBar *>(QStringLiteral("SSListBar1"));
        ASSERT_TRUE(bar);
    }
    void TearDown() override {
        // Help items create the help window through instance(); deleting it keeps shownTopic()
        // from reporting a topic that an earlier test showed.
        delete HelpWindow::instance();
        shortcutBarHooks() = ShortcutBarHooks();
        mainWindowHooks() = MainWindowHooks();
        MenuWindowTest::TearDown();
    }
    // Runs the two loaders in the order start-up uses; with no slots stored, group 5 holds only
    // its "Add custom button" item.
    void fill() const {
        mainWindowHooks().LoadShortcutBar();
        mainWindowHooks().LoadCustomButtons();
    }
    void click(const QString &key) const { clickShortcutBarItem(bar, key); }
    // Writes the name, start text and end text of custom slot n; a caller runs LoadCustomButtons
    // afterwards if it wants group 5 rebuilt from them.
    static void storeSlot(int n, const QString &name, const QString &start, const QString &end) {
        SettingsStore::save(Section::CustomButtons, Key::ButtonName(n), name);
        SettingsStore::save(Section::CustomButtons, Key::ButtonStartTag(n), start);
        SettingsStore::save(Section::CustomButtons, Key::ButtonEndTag(n), end);
    }
    // Groups and items are numbered from 1; each entry is "key=caption", for example
    // "CustomButton3=Three".
    QStringList customKeys() const {
        QStringList keys;
        for (int i = 1; i <= bar->itemCount(kCustomButtonGroup); ++i)
            keys << bar->itemKey(kCustomButtonGroup, i) + "=" + bar->itemCaption(kCustomButtonGroup, i);
        return keys;
    }
    // The page's text with the selection in brackets.
    static QString marked(Form2 *w) {
        RichTextBox *e = w->RichTextBox1;
        // The ']' goes in first, so SelStart still points at the right place for the '['. For "A
        // word B" with SelStart 2 and SelLength 4: ']' at 6 gives "A word] B", then '[' at 2 gives
        // "A [word] B".
        return e->Text().insert(e->SelStart() + e->SelLength(), ']').insert(e->SelStart(), '[');
    }
    // Returns -1 when no help window exists, so "no help shown" differs from every topic.
    static int shownTopic() { return HelpWindow::instance() ? HelpWindow::instance()->topic() : -1; }

    SSListBar *bar = nullptr;
};

TEST_F(ShortcutBarTest, BuildsTheFiveGroupsInOrder) {
    fill();
    // Each group's caption doubles as its key; only Help uses large icons.
    struct Group { const char *caption; bool large; int items; } groups[] = {
        {"Help", true, 5}, {"Tables", false, 5}, {"Forms", false, 12}, {"Scripting", false, 9}, {"Custom", false, 1},
    };
    ASSERT_EQ(bar->groupCount(), 5);
    for (int g = 1; g <= 5; ++g) {
        EXPECT_EQ(bar->groupCaption(g), groups[g - 1].caption);
        EXPECT_EQ(bar->groupKey(g), groups[g - 1].caption);
        EXPECT_EQ(bar->groupLargeIcons(g), groups[g - 1].large) << g;
        EXPECT_EQ(bar->itemCount(g), groups[g - 1].items) << g;
    }
    EXPECT_EQ(bar->currentGroup(), 1);
}

TEST_F(ShortcutBarTest, ItemsCarryTheirKeysCaptionsAndIcons) {
    fill();
    // Expected key, caption and icon name per item; the leading spaces in captions are part of the
    // caption.
    struct Item { int group, item; const char *key, *caption, *icon; } items[] = {
        {1, 1, "HowToUse", "How to use Pelorin", "HowToUse"},
        {1, 3, "HowToUpload", "How to upload your Web page to the Internet", "Upload"},
        {1, 5, "HelpfulWebSites", "Helpful Web Sites", "WebSites"},
        {2, 1, "TD", "  Table Data <TD>", "table"},
        {2, 5, "TableWizard", "  Table Wizard...", "formWizard"},
        {3, 1, "Text input box", "  Text input box", "textbox"},
        {3, 11, "JavaScript button", "  JavaScript button", "button"},
        {3, 12, "FormWizard", "  Form Wizard...", "formWizard"},
        {4, 1, "Script tags", " Script tags <SCRIPT>...", "scriptJS"},
        {4, 7, "ASP%", " <% %>", "scriptASP"},
        {4, 9, "IncludeFile", " <!--#include file", "scriptASP"},
        {5, 1, "Add custom button", " Add custom button...", "customAdd"},
    };
    for (const Item &c : items) {
        EXPECT_EQ(bar->itemKey(c.group, c.item), c.key);
        EXPECT_EQ(bar->itemCaption(c.group, c.item), c.caption) << c.key;
        // Help shows large icons only, the rest small ones only.
        EXPECT_EQ(c.group == 1 ? bar->itemLargeIcon(c.group, c.item) : bar->itemSmallIcon(c.group, c.item), c.icon) << c.key;
        // Each item sets exactly one of its two icon names, so the other must be empty.
        EXPECT_TRUE(c.group == 1 ? bar->itemSmallIcon(c.group, c.item).isEmpty() : bar->itemLargeIcon(c.group, c.item).isEmpty());
    }
    // Every item has a picture.
    for (int g = 1; g <= 5; ++g) {
        // setCurrentGroup refills itemList() with that group's items, so each group's shown icons
        // are checked in turn.
        bar->setCurrentGroup(g);
        for (int i = 0; i < bar->itemList()->count(); ++i)
            EXPECT_FALSE(bar->itemList()->item(i)->icon().isNull()) << g << " " << i;
    }
}

// Forms item keys map, ignoring case, to the field type passed to the formField hook; keys that
// are no field, such as the wizard or a table tag, give -1.
TEST_F(ShortcutBarTest, FormItemsAreTheWizardsFieldTypesCaseIgnored) {
    EXPECT_EQ(formFieldType("Text input box"), 0);
    EXPECT_EQ(formFieldType("TEXT INPUT BOX"), 0);
    EXPECT_EQ(formFieldType("Image"), 6);
    EXPECT_EQ(formFieldType("JavaScript button"), 10);
    EXPECT_EQ(formFieldType("FormWizard"), -1);
    EXPECT_EQ(formFieldType("TD"), -1);
}

TEST_F(ShortcutBarTest, TheOpenGroupComesFromTheStoreAndGoesBackAtClose) {
    // Stored value and the group expected to open. A missing or empty value opens 1, "2 groups"
    // opens 2, and the out-of-range values 9 and 0 fall back to 1.
    struct Case { const char *stored; int opened; } cases[] = {
        {nullptr, 1}, {"", 1}, {"4", 4}, {"5", 5}, {"2 groups", 2}, {"9", 1}, {"0", 1},
    };
    for (const Case &c : cases) {
        // Each case builds a fresh frame from an emptied store; the four start-up options are
        // fixed, so only the stored group differs between cases.
        delete frame;
        SettingsStore::clearAll();
        SettingsStore::save(Section::Miscellaneous, Key::FirstRun, "no");
        SettingsStore::save(Section::Miscellaneous, Key::StartNewDoc, "0");
        SettingsStore::save(Section::Miscellaneous, Key::MainMenuBox, "off");
        SettingsStore::save(Section::Miscellaneous, Key::TipOfTheDay, "off");
        if (c.stored)
            SettingsStore::save(Section::Miscellaneous, Key::DefaultShortcutBarGroup, c.stored);
        frame = new MDIForm1;
        installShortcutBar(frame);
        frame->Form_Load();
        bar = frame->findChild<SSListBar *>(QStringLiteral("SSListBar1"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->currentGroup(), c.opened) << (c.stored ? c.stored : "(missing)");
        // With no slots stored, the Custom group keeps just its add item.
        EXPECT_EQ(bar->itemCount(5), 1);
    }
    // The user opens Forms by its header; closing stores its number.
    QTest::mouseClick(bar->groupHeader(3), Qt::LeftButton);
    EXPECT_EQ(bar->currentGroupCaption(), "Forms");
    // Closing writes the open group's number, here 3 for Forms.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::DefaultShortcutBarGroup), "3");
}

TEST_F(ShortcutBarTest, SnippetItemsAtTheCaretInBothTagCases) {
    fill();
    // '|' marks the caret. The lower and upper expectations match, so these snippets come out the
    // same whatever TagCaseUpper says.
    struct Case { const char *key; const char *lower, *upper; } cases[] = {
        {"TD", "A <td>|</td>B", "A <td>|</td>B"},
        {"TR", "A <tr>|</tr>B", "A <tr>|</tr>B"},
        {"TH", "A <th>|</th>B", "A <th>|</th>B"},
        {"TABLE", "A <table>|</table>B", "A <table>|</table>B"},
        {"JSFunction", "A function functionName()\r\n{\r\n\t|\r\n}B", "A function functionName()\r\n{\r\n\t|\r\n}B"},
        {"JSIfElse", "A if (condition)\r\n{\r\n\t|\r\n} else if {\r\n\r\n} else {\r\n\r\n}B",
         "A if (condition)\r\n{\r\n\t|\r\n} else if {\r\n\r\n} else {\r\n\r\n}B"},
        {"JSForNext", "A for (var i = startvalue; i <= maxvalue; i++)\r\n{\r\n\t|\r\n}B",
         "A for (var i = startvalue; i <= maxvalue; i++)\r\n{\r\n\t|\r\n}B"},
        {"JSDoWhile", "A do {\r\n\t|\r\n} while(condition)B", "A do {\r\n\t|\r\n} while(condition)B"},
        {"ASP%", "A <%|%>B", "A <%|%>B"},
        {"ASP%=", "A <%=|%>B", "A <%=|%>B"},
        {"IncludeFile", "A <!--#include file=\"|\" -->B", "A <!--#include file=\"|\" -->B"},
    };
    for (const Case &c : cases) {
        for (bool upper : {false, true}) {
            // The case setting is set before each page is made and clicked.
            settings().TagCaseUpper = upper ? 1 : 0;
            Form2 *w = newPage("A |B");
            click(c.key);
            EXPECT_EQ(textWithCaret(w), upper ? c.upper : c.lower) << c.key << (upper ? " upper" : " lower");
        }
    }
}

TEST_F(ShortcutBarTest, SwitchBlockGoesBeforeTheCaretOrTheSelection) {
    fill();
    const QString block = "switch(expression)\r\n{\r\n\tcase label1:\r\n\t\t\r\n\t\tbreak;\r\n\r\n\tcase label2:\r\n"
                          "\t\t\r\n\t\tbreak;\r\n\r\n\tdefault:\r\n\t\t\r\n}";
    Form2 *w = newPage("A |B");
    click("JSswitch");
    // With no selection, the block goes in at the caret and the caret ends after it.
    EXPECT_EQ(textWithCaret(w), "A " + block + "|B");
    w = newPage("A x B");
    w->RichTextBox1->select(2, 1);
    click("JSswitch");
    // With "x" selected, the block goes in before it, and the selection stays on x instead of
    // being replaced.
    EXPECT_EQ(marked(w), "A " + block + "[x] B");
}

TEST_F(ShortcutBarTest, TagItemsWrapTheSelectionAndKeysIgnoreCase) {
    fill();
    Form2 *w = newPage("A word B");
    w->RichTextBox1->select(2, 4);
    click("TD");
    EXPECT_EQ(marked(w), "A <td>[word]</td> B");
    // A key spelt in another case is the same item.
    w = newPage("A |B");
    bar->setCurrentGroup(2);
    // Group 2 is made current first; the lower-case key still reaches the TD item.
    SSListBar1_ItemClick(bar, "td");
    EXPECT_EQ(textWithCaret(w), "A <td>|</td>B");
    // Repeat Last Command repeats the pair.
    EXPECT_EQ(services().LastOpenTag, "<td>");
    EXPECT_EQ(services().LastCloseTag, "</td>");
}

TEST_F(ShortcutBarTest, AMouseClickOnAnItemInserts) {
    fill();
    Form2 *w = newPage("A |B");
    bar->setCurrentGroup(2);
    // Showing the Tools tab and giving the frame a size lays the list out; processEvents lets that
    // happen before the item's rectangle is read.
    frame->TabStrip1->setCurrentIndex(1);
    frame->resize(900, 700);
    QListWidget *list = bar->itemList();
    QCoreApplication::processEvents();
    // Row 1 from zero is the second Tables item, TR, so the click inserts a tr pair.
    const QRect rect = list->visualItemRect(list->item(1));
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(textWithCaret(w), "A <tr>|</tr>B");
}

TEST_F(ShortcutBarTest, WithoutAPageOnlyHelpAndPreferencesWork) {
    fill();
    int preferences = 0, fields = 0, tables = 0;
    // Counters replace the hooks, so a call that reached one would show.
    shortcutBarHooks().customButtonPreferences = [&] { ++preferences; };
    shortcutBarHooks().formField = [&](int) { ++fields; };
    dialogMenuHooks().tableWizard = [&] { ++tables; };
    storeSlot(1, "Mine", "<x>", "</x>");
    mainWindowHooks().LoadCustomButtons();
    // No page is open, so none of these editing, wizard, field or custom items does anything.
    for (const char *key : {"TD", "JSswitch", "Radio button", "TableWizard", "CustomButton1", "Script tags"})
        click(key);
    EXPECT_EQ(fields + tables, 0);
    // An empty shown list means no dialog opened.
    EXPECT_TRUE(shown.isEmpty());
    click("Add custom button");
    EXPECT_EQ(preferences, 1);
    click("HelpfulWebSites");
    // Helpful Web Sites launches a file in the program folder instead of showing a help topic.
    EXPECT_EQ(launched.opened, QStringList{programFolder() + "/helpfulsites.html"});
    click("HowToUpload");
    EXPECT_EQ(shownTopic(), 42);
}

TEST_F(ShortcutBarTest, HelpItemsShowTheirTopics) {
    fill();
    struct Case { const char *key; int topic; } cases[] = {
        {"HowToUse", 40}, {"HowToCreate", 10}, {"HowToUpload", 42}, {"HTMLReference", 33},
    };
    Form2 *w = newPage();
    for (const Case &c : cases) {
        click(c.key);
        EXPECT_EQ(shownTopic(), c.topic) << c.key;
        // The page's own help now answers with the same topic.
        EXPECT_EQ(helpTopicFor(w->RichTextBox1), c.topic) << c.key;
    }
    EXPECT_TRUE(QFile::exists(programFolder() + "/helpfulsites.html"));
}

TEST_F(ShortcutBarTest, WizardItemsOpenTheirWindows) {
    fill();
    QStringList calls;
    dialogMenuHooks().tableWizard = [&] { calls << "table"; };
    dialogMenuHooks().formWizard = [&] { calls << "form"; };
    shortcutBarHooks().formField = [&](int type) { calls << QString("field %1").arg(type); };
    Form2 *w = newPage("A |B");
    // Field types reach the hook as 0, 2 and 10 for these three field keys.
    for (const char *key : {"TableWizard", "FormWizard", "Text input box", "Dropdown menu", "JavaScript button"})
        click(key);
    EXPECT_EQ(calls, (QStringList{"table", "form", "field 0", "field 2", "field 10"}));
    // A field key clicked while another group is open is no field.
    calls.clear();
    bar->setCurrentGroup(2);
    SSListBar1_ItemClick(bar, "Checkbox");
    EXPECT_TRUE(calls.isEmpty());
    // The script tags dialog opens modally over the page; Cancel leaves the page alone.
    whenDialogShows([](QDialog &d) { d.reject(); });
    click("Script tags");
    EXPECT_EQ(shown, QStringList{"frmScriptTags"});
    EXPECT_EQ(textWithCaret(w), "A |B");
    // Unknown keys do nothing.
    SSListBar1_ItemClick(bar, "NoSuchItem");
    EXPECT_EQ(textWithCaret(w), "A |B");
}

// The hooks are left as SetUp reset them, so the wizards, a field and preferences have nothing to
// open.
TEST_F(ShortcutBarTest, WindowsNotBuiltYetLeaveTheItemsInert) {
    fill();
    Form2 *w = newPage("A |B");
    for (const char *key : {"TableWizard", "FormWizard", "Checkbox", "Add custom button"})
        click(key);
    EXPECT_EQ(textWithCaret(w), "A |B");
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ShortcutBarTest, CustomGroupFromAPreparedStore) {
    fill();
    EXPECT_EQ(customKeys(), QStringList{"Add custom button= Add custom button..."});
    // Slots are stored out of order and with gaps; slot 21 is past the twenty that are read.
    storeSlot(12, "Twelve", "<b>", "</b>");
    storeSlot(3, "Three", "x", "");
    storeSlot(7, "   ", "y", "");       // blanks are a name
    storeSlot(9, "", "<i>", "</i>");    // no name, no item
    SettingsStore::save(Section::CustomButtons, Key::ButtonName(21), "Beyond");  // only twenty slots
    mainWindowHooks().LoadCustomButtons();
    // Items follow slot number 3, 7, 12, not the order stored, and each key is "CustomButton" plus
    // the slot number.
    EXPECT_EQ(customKeys(), (QStringList{"Add custom button= Add custom button...", "CustomButton3=Three",
                                         "CustomButton7=   ", "CustomButton12=Twelve"}));
    // Custom items use the small "button" icon.
    EXPECT_EQ(bar->itemSmallIcon(5, 2), "button");
    // Removing a slot empties its keys; the next rebuild drops its item.
    storeSlot(7, "", "", "");
    mainWindowHooks().LoadCustomButtons();
    EXPECT_EQ(customKeys(), (QStringList{"Add custom button= Add custom button...", "CustomButton3=Three",
                                         "CustomButton12=Twelve"}));
}

TEST_F(ShortcutBarTest, CustomButtonsInsertTheirStoredTexts) {
    fill();
    struct Case {
        const char *start, *end;
        const char *page;  // "|" the caret, or a selection of "x" when it has none
        const char *result;  // the selection in brackets
    } cases[] = {
        {"<Span CLASS=\"Big\">", "</Span>", "A x B", "A <Span CLASS=\"Big\">[x]</Span> B"},  // wraps, case kept
        {"<Span>", "</Span>", "A |B", "A <Span>[]</Span>B"},
        {"Hello", "", "A x B", "A Hello[] B"},                                             // replaces the selection
        {"", "</Div>", "A |B", "A []</Div>B"},                                             // caret before the end text
        {"", "", "A x B", "A [x] B"},                                                      // nothing to insert: kept
    };
    // Lower-case tag mode is set, yet the stored texts keep their own case.
    settings().TagCaseUpper = 0;
    int n = 1;
    for (const Case &c : cases) {
        // Each case uses its own slot n and rebuilds group 5, so CustomButton n exists when
        // clicked.
        storeSlot(n, "Slot", c.start, c.end);
        Form2 *w = newPage(c.page);
        // Pages without a caret mark get the "x" at index 2 selected.
        if (!QString(c.page).contains('|'))
            w->RichTextBox1->select(2, 1);
        mainWindowHooks().LoadCustomButtons();
        click(QString("CustomButton%1").arg(n));
        EXPECT_EQ(marked(w), c.result) << c.start << "|" << c.end;
        ++n;
    }
}

TEST_F(ShortcutBarTest, ACustomButtonReadsItsTextsAtTheClick) {
    fill();
    storeSlot(4, "Old", "<old>", "");
    mainWindowHooks().LoadCustomButtons();
    // Saved in Preferences without a rebuild: the caption stays, the click uses the new text.
    storeSlot(4, "New", "<new>", "");
    Form2 *w = newPage("A |B");
    click("CustomButton4");
    // The caption still comes from the last rebuild, while the inserted text is read from the
    // store at the click.
    EXPECT_EQ(bar->itemCaption(5, 2), "Old");
    EXPECT_EQ(textWithCaret(w), "A <new>|B");
    // The key's case does not matter.
    w = newPage("|");
    bar->setCurrentGroup(5);
    // Group 5 is made current, and the key in lower case still finds slot 4.
    SSListBar1_ItemClick(bar, "custombutton4");
    EXPECT_EQ(textWithCaret(w), "<new>|");
}
}
