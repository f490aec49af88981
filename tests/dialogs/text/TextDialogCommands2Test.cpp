/*
 * Checks that the text commands open the right dialogs, and what they leave on the page.
 * dialogsOpenedBy starts a zero-interval timer and then runs the command. Each time the command's
 * modal loop handles events, the timer records the name of the active modal widget and closes it.
 * A command that opens no modal dialog therefore yields an empty list.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/text/FormatChar.h"
#include "dialogs/text/frmXMLdoc.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "dialogs/text/Vowels.h"
#include "dialogs/text/WebWiz.h"
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/ModalDialog.h"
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
    // With a zero interval the timer fires on every event-loop pass, so it acts only once the
    // command has entered a modal loop. It keeps firing until this function returns and the timer
    // is destroyed.
    closer.start(0);
    command();
    return opened;
}
}

TEST(TextDialogCommands2, TheCommandsOpenTheirDialogs) {
    TestDocument doc("text");
    const struct {
        void (*command)();
        const char *dialog;
    } cases[] = {{showFormatText, "FormatChar"}, {showDateTimeStamp, "DateTime"}, {showConvertText, "Convert"}};
    for (const auto &c : cases)
        EXPECT_EQ(dialogsOpenedBy(c.command), QStringList{c.dialog}) << c.dialog;
    // The special characters window is modeless, so nothing is closed. Vowels::instance then holds
    // the open window, and deleting it leaves no instance behind for later tests.
    EXPECT_TRUE(dialogsOpenedBy([] { showSpecialCharacters(nullptr); }).isEmpty());  // modeless
    ASSERT_NE(Vowels::instance(), nullptr);
    EXPECT_TRUE(Vowels::instance()->isVisible());
    delete Vowels::instance();
    EXPECT_EQ(doc.text(), "text");
}

TEST(TextDialogCommands2, BeginnerWizardRunsOnANewUntitledPage) {
    resetDocumentTableForTest();
    installDocumentWindowProvider();
    // The wizard is expected to run on a new page. That page is the only open window afterwards,
    // and its title starts with "Untitled".
    EXPECT_EQ(dialogsOpenedBy(runWebWizardOnNewPage), QStringList{"WebWiz"});
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_TRUE(openDocumentWindows().first()->windowTitle().startsWith("Untitled"));
    // The document table and provider are reset so later tests do not see this window.
    resetDocumentTableForTest();
    setActiveDocumentProvider(nullptr, nullptr);
}

TEST(TextDialogCommands2, TheBeginnersStartRunsTheWizardOnAOneBlankPage) {
    TestDocument doc("<HTML></HTML>", "Untitled:1");
    // On an "Untitled:1" page that holds only an empty HTML element, the page text is expected to
    // end up as a single space.
    EXPECT_EQ(dialogsOpenedBy(runBeginnerWebWizard), QStringList{"WebWiz"});
    EXPECT_EQ(doc.text(), " ");
}

TEST(TextDialogCommands2, ANewXmlPageAsksForItsDeclaration) {
    resetDocumentTableForTest();
    installDocumentWindowProvider();
    // As start-up installs it.
    documentFilesHooks().xmlDocumentDialog = [] { showNewXmlDocumentDialog(dialogParent()); };
    // Opening a new XML document goes through the hook, which opens frmXMLdoc. The hook is cleared
    // after the call so no later test inherits it.
    EXPECT_EQ(dialogsOpenedBy([] { NewDocumentOfKind(QStringLiteral("XML")); }), QStringList{"frmXMLdoc"});
    documentFilesHooks().xmlDocumentDialog = nullptr;
    resetDocumentTableForTest();
    setActiveDocumentProvider(nullptr, nullptr);
}

TEST(TextDialogCommands2, EditTagOpensFormatTextWithTheOldValues) {
    TestDocument doc("<FONT COLOR=\"#00FF00\">hi</FONT>");
    doc.select("<FONT COLOR=\"#00FF00\">");
    QString color;
    // The single-shot timer reads Text1 from the modal FormatChar and rejects it. The expected
    // "00FF00" shows the old colour is read from the tag without its '#'.
    QTimer::singleShot(0, [&color] {
        if (auto *d = qobject_cast<FormatChar *>(QApplication::activeModalWidget())) {
            color = d->Text1->text();
            d->reject();
        }
    });
    showFormatTextForTag("<FONT COLOR=\"#00FF00\">");
    EXPECT_EQ(color, "00FF00");
}
