/*
 * Builds the side panel's shortcut bar from static tables and carries out its item clicks.
 * LoadShortcutBar copies each GroupDef and its ItemDef rows into an SSListBar. installShortcutBar
 * routes every ItemClick through onActivePage to SSListBar1_ItemClick, which matches the key, case
 * ignored, against help topics, the help web sites file, tag-pair snippets, wizards, custom
 * buttons and form field types, in that order. The one bar is kept in g_bar, which doubles as the
 * guard against a second install. The main window hooks filled here all read g_bar, so they act on
 * nothing once the bar is gone.
 */
#include "mainwindow/ShortcutBar.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "dialogs/text/TextDialogCommands.h"
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/ToolsHelpMenus.h"
#include "mainwindow/CustomButtons.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SSListBar.h"
#include "platform/DialogHelp.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/ShortcutBarIcons.h"
#include "services/ActiveDocument.h"
#include "services/ExternalPrograms.h"
#include "services/Insertion.h"
#include "services/MainWindowHooks.h"

namespace {
// key is what ItemClick reports and what the click handler matches. caption is the visible text.
// icon is an icon key that goes to the bar's large or small icon setter, by the group's flag.
struct ItemDef {
    const char *key;
    const char *caption;
    const char *icon;
};

// items points at count rows; the Custom group has nullptr and 0, so the item loops add nothing to
// it.
struct GroupDef {
    const char *name;  // key and caption alike
    bool largeIcons;
    const ItemDef *items;
    int count;
};

// The first four keys are found in kHelpTopics; "HelpfulWebSites" is handled on its own, by
// opening a file in the program folder.
const ItemDef kHelpItems[] = {
    {"HowToUse", "How to use Pelorin", "HowToUse"},
    {"HowToCreate", "How to create a Web page", "createWebPage"},
    {"HowToUpload", "How to upload your Web page to the Internet", "Upload"},
    {"HTMLReference", "HTML Reference", "HTMLreference"},
    {"HelpfulWebSites", "Helpful Web Sites", "WebSites"},
};
// TD, TR, TH and TABLE are also kTagPairs keys, so they insert snippets; TableWizard opens the
// table maker.
const ItemDef kTableItems[] = {
    {"TD", "  Table Data <TD>", "table"},
    {"TR", "  Table Row <TR>", "table"},
    {"TH", "  Table Heading <TH>", "table"},
    {"TABLE", "  Table <TABLE>", "table"},
    {"TableWizard", "  Table Wizard...", "formWizard"},
};
// The first eleven are the form wizard's field types 0 to 10, in order.
const ItemDef kFormItems[] = {
    {"Text input box", "  Text input box", "textbox"},
    {"Text area", "  Text area", "textarea"},
    {"Dropdown menu", "  Dropdown menu", "formSelect"},
    {"Password box", "  Password box", "password"},
    {"Checkbox", "  Checkbox", "checkbox"},
    {"Radio button", "  Radio button", "radio"},
    {"Image", "  Image", "image"},
    {"Hidden field", "  Hidden field", "hidden"},
    {"Submit button", "  Submit button", "button"},
    {"Reset button", "  Reset button", "button"},
    {"JavaScript button", "  JavaScript button", "button"},
    {"FormWizard", "  Form Wizard...", "formWizard"},
};
// formFieldType scans only this many rows, so "FormWizard", the twelfth, gives -1.
constexpr int kFormFieldCount = 11;
// Every key here but "Script tags" has a kTagPairs row; "Script tags" opens its dialog instead.
const ItemDef kScriptItems[] = {
    {"Script tags", " Script tags <SCRIPT>...", "scriptJS"},
    {"JSFunction", " JavaScript function", "scriptJS"},
    {"JSIfElse", " JavaScript If...Else", "scriptJS"},
    {"JSForNext", " JavaScript For...Next", "scriptJS"},
    {"JSDoWhile", " JavaScript Do...While", "scriptJS"},
    {"JSswitch", " JavaScript Switch", "scriptJS"},
    {"ASP%", " <% %>", "scriptASP"},
    {"ASP%=", " <%= %>", "scriptASP"},
    {"IncludeFile", " <!--#include file", "scriptASP"},
};

// Their order is their final group number, 1 to 5. "Forms" is also the caption that
// SSListBar1_ItemClick compares with the open group.
const GroupDef kGroups[] = {
    {"Help", true, kHelpItems, int(std::size(kHelpItems))},
    {"Tables", false, kTableItems, int(std::size(kTableItems))},
    {"Forms", false, kFormItems, int(std::size(kFormItems))},
    {"Scripting", false, kScriptItems, int(std::size(kScriptItems))},
    {"Custom", false, nullptr, 0},
};

// Snippets put around the selection (or at the caret) in the configured tag case.
struct TagPairDef {
    const char *key;
    const char *start;
    const char *end;
};
// Looked up by key, case ignored. JSswitch has an empty end, so its whole skeleton goes before the
// selection.
const TagPairDef kTagPairs[] = {
    {"TD", "<td>", "</td>"},
    {"TR", "<tr>", "</tr>"},
    {"TH", "<th>", "</th>"},
    {"TABLE", "<table>", "</table>"},
    {"JSFunction", "function functionName()\r\n{\r\n\t", "\r\n}"},
    {"JSIfElse", "if (condition)\r\n{\r\n\t", "\r\n} else if {\r\n\r\n} else {\r\n\r\n}"},
    {"JSForNext", "for (var i = startvalue; i <= maxvalue; i++)\r\n{\r\n\t", "\r\n}"},
    {"JSDoWhile", "do {\r\n\t", "\r\n} while(condition)"},
    {"JSswitch",
     "switch(expression)\r\n{\r\n\tcase label1:\r\n\t\t\r\n\t\tbreak;\r\n\r\n\tcase label2:\r\n\t\t\r\n\t\tbreak;"
     "\r\n\r\n\tdefault:\r\n\t\t\r\n}",
     ""},
    {"ASP%", "<%", "%>"},
    {"ASP%=", "<%=", "%>"},
    {"IncludeFile", "<!--#include file=\"", "\" -->"},
};

struct HelpItemDef {
    const char *key;
    int topic;
};
const HelpItemDef kHelpTopics[] = {
    {"HowToUse", HelpHowToUse}, {"HowToCreate", HelpTutorial}, {"HowToUpload", HelpUpload}, {"HTMLReference", HelpGlossary},
};

// Case-insensitive comparison with a Latin-1 name; for example "td" matches "TD".
bool is(const QString &key, const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// The help topic, as F1 in the active document window would show it once that window carries
// the topic; with no document open the topic is shown all the same.
void showHelpTopic(int topic) {
    if (QWidget *window = activeDocumentWindow())
        setHelpTopic(window, topic);
    HelpWindow::showTopic(topic);
}

// A QPointer reads null once the bar is destroyed, which keeps every hook below from touching a
// deleted bar.
QPointer<SSListBar> g_bar;
}

// A function-local static: made on the first call and shared by every caller, so owners can fill
// it before or after the bar exists.
ShortcutBarHooks &shortcutBarHooks() {
    static ShortcutBarHooks hooks;
    return hooks;
}

// Only the first kFormFieldCount rows count; for example "checkbox" matches row 4 and gives 4.
int formFieldType(const QString &key) {
    for (int i = 0; i < kFormFieldCount; ++i)
        if (is(key, kFormItems[i].key))
            return i;
    return -1;
}

void LoadShortcutBar(SSListBar *bar) {
    if (!bar)
        return;
    // The bar starts with one placeholder group, so the new groups go in at 2 to 6.
    bar->addGroup(1, QStringLiteral("Placeholder"), QString());
    int position = 2;
    for (const GroupDef &g : kGroups) {
        const QString name = QString::fromLatin1(g.name);
        bar->addGroup(position, name, name);
        bar->setGroupLargeIcons(position, g.largeIcons);
        for (int i = 0; i < g.count; ++i)
            bar->addItem(position, i + 1, QString::fromLatin1(g.items[i].key), QString::fromLatin1(g.items[i].caption));
        // A second pass over the same rows: with Help's largeIcons set, its icons go in as large,
        // and every other group's as small.
        for (int i = 0; i < g.count; ++i) {
            const QString icon = QString::fromLatin1(g.items[i].icon);
            if (g.largeIcons)
                bar->setItemLargeIcon(position, i + 1, icon);
            else
                bar->setItemSmallIcon(position, i + 1, icon);
        }
        ++position;
    }
    // Before this removal the groups sit at 2 to 6; removing the placeholder moves them to 1
    // (Help) through 5 (Custom).
    bar->removeGroup(1);
}

void SSListBar1_ItemClick(SSListBar *bar, const QString &key) {
    // Items that work without a page.
    if (is(key, "Add custom button")) {
        if (shortcutBarHooks().customButtonPreferences)
            shortcutBarHooks().customButtonPreferences();
        return;
    }
    for (const HelpItemDef &h : kHelpTopics) {
        if (is(key, h.key)) {
            showHelpTopic(h.topic);
            return;
        }
    }
    if (is(key, "HelpfulWebSites")) {
        ShellOpenFile(mainForm(), programFolder() + QStringLiteral("/helpfulsites.html"));
        return;
    }
    // Everything below needs an open document; without one, a snippet, wizard, custom button or
    // form field key does nothing.
    if (!AnyDocumentsOpen())
        return;
    for (const TagPairDef &t : kTagPairs) {
        if (is(key, t.key)) {
            InsertTagPair(QString::fromLatin1(t.start), QString::fromLatin1(t.end));
            return;
        }
    }
    if (is(key, "TableWizard")) {
        mnuTableMaker_Click();
    } else if (is(key, "FormWizard")) {
        mnuForm_Click();
    } else if (is(key, "Script tags")) {
        showScriptTagsDialog();
    } else if (isCustomButtonKey(key)) {
        CustomButton_Click(key);
    } else if (bar && bar->currentGroupCaption().compare(QLatin1String("Forms"), Qt::CaseInsensitive) == 0) {
        const int type = formFieldType(key);
        if (type >= 0 && shortcutBarHooks().formField && activeEditor())
            shortcutBarHooks().formField(type);
    }
}

void installShortcutBar(MDIForm1 *frame) {
    // The page is found by object name; a null frame, a missing page or an already installed bar
    // leaves everything unchanged.
    QWidget *page = frame ? frame->findChild<QWidget *>(QStringLiteral("picSideBar(1)")) : nullptr;
    if (!page || g_bar)
        return;
    auto *bar = new SSListBar(page);
    bar->setIconSource(shortcutBarIcon);
    // The bar fills the page: it takes the place of the page's trailing spacer.
    if (auto *column = qobject_cast<QVBoxLayout *>(page->layout())) {
        // Walks backwards so that takeAt does not shift entries not yet visited. Every spacer
        // goes, then the bar takes stretch 1.
        for (int i = column->count() - 1; i >= 0; --i)
            if (column->itemAt(i)->spacerItem())
                delete column->takeAt(i);
        column->addWidget(bar, 1);
    }
    g_bar = bar;
    QObject::connect(bar, &SSListBar::ItemClick, bar, [bar](const QString &key) {
        // The callback checks shown, so if the bar has been destroyed by the time onActivePage
        // calls it, nothing happens.
        const QPointer<SSListBar> shown = bar;
        onActivePage(QStringLiteral("ShortcutBar:") + key, key, [shown, key] {
            if (shown)
                SSListBar1_ItemClick(shown, key);
        });
    });
    // A sizing pointer left over from a splitter goes back to the arrow.
    QObject::connect(bar, &SSListBar::MouseMove, frame, [frame] { frame->unsetCursor(); });

    MainWindowHooks &hooks = mainWindowHooks();
    hooks.LoadShortcutBar = [] { LoadShortcutBar(g_bar); };
    hooks.LoadCustomButtons = [] { LoadCustomButtons(g_bar); };
    hooks.openShortcutBarGroup = [](int group) {
        if (g_bar)
            g_bar->setCurrentGroup(group);
    };
    // With no bar, the group reads as 1.
    hooks.shortcutBarGroup = [] { return g_bar ? g_bar->currentGroup() : 1; };
}
