#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/text/FormatChar.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "dialogs/text/Vowels.h"
#include "dialogs/text/WebWiz.h"
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "support/TestDocument.h"

namespace {
// Runs the command and closes every modal dialog it opens; returns their names in order.
QStringList dialogsOpenedBy(const std::function<void()> &command) {
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            opened << m->objectName();
            m->close();
        }
    });
    closer.start(0);
    command();
    return opened;
}
QStringList dialogsOpenedBy(QAction *action) { return dialogsOpenedBy([action] { action->trigger(); }); }

QAction *addAction(QWidget *owner, const char *name) {
    auto *a = new QAction(QString::fromLatin1(name), owner);
    a->setObjectName(QString::fromLatin1(name));
    owner->addAction(a);
    return a;
}
}

TEST(TextDialogCommands2, ADocumentWindowsMenusOpenTheDialogs) {
    TestDocument doc("text");
    QMdiSubWindow page;
    const struct {
        const char *action, *dialog;
    } cases[] = {
        {"mnuOtherHTMLSub(5)", "FormatChar"}, {"mnuDate", "DateTime"}, {"mnuListCnvrt", "Convert"},
        {"TblCnvrt", "Convert"},              {"HTMLCnvrt", "Convert"},
    };
    QList<QAction *> actions;
    for (const auto &c : cases)
        actions << addAction(&page, c.action);
    QAction *chars = addAction(&page, "mnuChars");
    connectTextDialogCommands2(&page);
    connectTextDialogCommands2(&page);  // a second call binds nothing twice
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(dialogsOpenedBy(actions[i]), QStringList{cases[i].dialog}) << cases[i].action;
    EXPECT_TRUE(dialogsOpenedBy(chars).isEmpty());  // modeless
    ASSERT_NE(Vowels::instance(), nullptr);
    EXPECT_TRUE(Vowels::instance()->isVisible());
    delete Vowels::instance();
    EXPECT_EQ(doc.text(), "text");
}

TEST(TextDialogCommands2, BeginnerWizardRunsOnANewUntitledPage) {
    resetDocumentTableForTest();
    installDocumentWindowProvider();
    QMdiSubWindow page;
    QAction *wizard = addAction(&page, "mnuHelp(5)");
    QObject::connect(wizard, &QAction::triggered, runWebWizardOnNewPage);
    EXPECT_EQ(dialogsOpenedBy(wizard), QStringList{"WebWiz"});
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_TRUE(openDocumentWindows().first()->windowTitle().startsWith("Untitled"));
    resetDocumentTableForTest();
    setActiveDocumentProvider(nullptr, nullptr);
}

TEST(TextDialogCommands2, TheBeginnersStartRunsTheWizardOnAOneBlankPage) {
    TestDocument doc("<HTML></HTML>", "Untitled:1");
    EXPECT_EQ(dialogsOpenedBy(runBeginnerWebWizard), QStringList{"WebWiz"});
    EXPECT_EQ(doc.text(), " ");
}

TEST(TextDialogCommands2, TheMainWindowKeepsItsOwnItemsAndGetsTheWizard) {
    TestDocument doc("<P>x</P>", "Untitled:1");
    mainWindowHooks().showWebWizard = nullptr;
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *child = new QMdiSubWindow;
    area->addSubWindow(child);
    QAction *childDate = addAction(child, "mnuDate");  // a document window's item, not the frame's
    QAction *wizardItem = addAction(&main, "mnuHelp(2)");  // connected by the main window itself
    connectTextDialogCommands2(&main);
    EXPECT_TRUE(dialogsOpenedBy(childDate).isEmpty());
    EXPECT_TRUE(dialogsOpenedBy(wizardItem).isEmpty());
    ASSERT_TRUE(mainWindowHooks().showWebWizard);
    EXPECT_EQ(dialogsOpenedBy(mainWindowHooks().showWebWizard), QStringList{"WebWiz"});
    EXPECT_EQ(doc.text(), "<P>x</P>");
}

TEST(TextDialogCommands2, ANewXmlPageAsksForItsDeclaration) {
    resetDocumentTableForTest();
    installDocumentWindowProvider();
    documentFilesHooks().xmlDocumentDialog = nullptr;
    QMdiSubWindow page;
    connectTextDialogCommands2(&page);
    EXPECT_EQ(dialogsOpenedBy([] { NewDocumentOfKind(QStringLiteral("XML")); }), QStringList{"frmXMLdoc"});
    resetDocumentTableForTest();
    setActiveDocumentProvider(nullptr, nullptr);
}

TEST(TextDialogCommands2, EditTagOpensFormatTextWithTheOldValues) {
    TestDocument doc("<FONT COLOR=\"#00FF00\">hi</FONT>");
    doc.select("<FONT COLOR=\"#00FF00\">");
    QString color;
    QTimer::singleShot(0, [&color] {
        if (auto *d = qobject_cast<FormatChar *>(QApplication::activeModalWidget())) {
            color = d->Text1->text();
            d->reject();
        }
    });
    showFormatTextForTag("", "", "#00FF00");
    EXPECT_EQ(color, "00FF00");
}
