#include "document/Form2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
// The tab stops every page editor gets: 200 twips apart.
constexpr int kTabStopTwips = 200;
}

Form2::Form2(QWidget *parent) : QMdiSubWindow(parent) {
    setObjectName("Form2");
    setAttribute(Qt::WA_DeleteOnClose);
    auto *client = new QWidget(this);
    client->setObjectName("Form2Client");
    lblPleaseWait = new QLabel(client);
    lblPleaseWait->setObjectName("lblPleaseWait");
    RichTextBox1 = new RichTextBox(client);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->hide();
    setWidget(client);
    resize(twipsToPixelsX(8280), twipsToPixelsY(4335));

    connect(RichTextBox1, &RichTextBox::Change, this, &Form2::RichTextBox1_Change);
    connect(RichTextBox1, &QPlainTextEdit::cursorPositionChanged, this, &Form2::RichTextBox1_Click);
    RichTextBox1->installEventFilter(this);
    client->installEventFilter(this);
}

void Form2::Form_Load() {
    RichTextBox1->setTabStopDistance(twipsToPixelsX(kTabStopTwips));
    services().ColorizingInProgress = true;
    lblPleaseWait->setText(QStringLiteral("Please wait while colorizing HTML tags...\r\nPress 'Escape' to cancel"));
    lblPleaseWait->adjustSize();
    Form_Resize();
    show();
    services().ColorizingInProgress = false;
    applyRightMargin(settings().WordWrapOn == 1);
}

void Form2::applyRightMargin(bool wrap) {
    // Wrapping at the editor's width stands for the classic right margin; no wrap for "none".
    RichTextBox1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Form2::Form_Resize() {
    QWidget *client = widget();
    if (!client)
        return;
    RichTextBox1->setGeometry(client->rect());
    lblPleaseWait->move(qMax(0, (client->width() - lblPleaseWait->width()) / 2),
                        qMax(0, client->height() / 2 - twipsToPixelsY(550)));
}

void Form2::resizeEvent(QResizeEvent *event) {
    QMdiSubWindow::resizeEvent(event);
    Form_Resize();
}

void Form2::Form_Activate() {
    MDIForm1 *frame = mainForm();
    if (frame)
        frame->setStatusPanelText(3, signedNumberText(RichTextBox1->textLength()) + QStringLiteral(" bytes"));
    const DocumentState *state = documentStateOf(this);
    SetSaveButtonEnabled(state && state->Modified != 0);
}

void Form2::RichTextBox1_Change() {
    if (services().ColorizingInProgress)
        return;
    if (DocumentState *state = documentStateOf(this))
        state->Modified = -1;
    SetSaveButtonEnabled(true);
    MDIForm1 *frame = mainForm();
    if (frame) {
        frame->setStatusPanelText(3, signedNumberText(RichTextBox1->textLength()) + QStringLiteral(" bytes"));
        RichTextBox1_Click();
    }
    unsetCursor();
}

void Form2::RichTextBox1_Click() {
    MDIForm1 *frame = mainForm();
    if (!frame || activeForm2() != this)
        return;
    frame->setStatusPanelText(4, QStringLiteral("Line: ") + signedNumberText(RichTextBox1->caretLine() + 1));
}

void Form2::RichTextBox1_GotFocus() { services().FindBoxHasFocus = false; }

bool Form2::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox1 && event->type() == QEvent::FocusIn)
        RichTextBox1_GotFocus();
    if (watched == widget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}

void Form2::keyPressEvent(QKeyEvent *event) {
    // Keys reach the window itself only while the editor is hidden (loading, colouring).
    services().ColorizeCancelled = event->key() == Qt::Key_Escape;
    QMdiSubWindow::keyPressEvent(event);
}

bool Form2::Form_Unload() {
    DocumentState *state = documentStateOf(this);
    if (state && state->Modified != 0) {
        const QString title = mainForm() ? mainForm()->windowTitle() : kAppTitle;
        const Prompts::Answer answer = prompts().ask(
            QStringLiteral("The text in [") + Caption() + QStringLiteral("] has changed.\r\nDo you want to save the changes?"),
            Prompts::YesNoCancel, Prompts::Warning, title);
        if (answer == Prompts::Cancel) {
            if (RichTextBox *editor = activeForm2() ? activeForm2()->RichTextBox1 : nullptr)
                editor->setFocus();
            return false;
        }
        if (answer == Prompts::Yes) {
            QString path = Caption();
            if (path.left(8) == QLatin1String("Untitled")) {
                path = ShowSaveAsDialog();
                if (path.isEmpty())
                    return false;
            }
            SaveFileOnUnload(this, path);
            // A save that failed has reported itself and left the page marked modified:
            // closing now would lose the edits, so the window stays.
            state = documentStateOf(this);
            if (state && state->Modified != 0)
                return false;
        }
    }
    if ((state = documentStateOf(this)))
        state->SlotFree = -1;
    if (!AnyDocumentsOpen())
        DisableDocumentToolbarButtons();
    return true;
}

void Form2::closeEvent(QCloseEvent *event) {
    if (!unloadDone && !Form_Unload()) {
        event->ignore();
        return;
    }
    unloadDone = true;
    QMdiSubWindow::closeEvent(event);
    releaseDocumentWindow(this);
}

void Form2::FileClose_Click() { close(); }

void Form2::FileExit_Click() {
    if (MDIForm1 *frame = mainForm())
        frame->close();
}

void Form2::mnuCloseAll_Click() {
    // Cancel on one question cancels the whole command: the remaining windows stay open too.
    for (Form2 *window : openDocumentWindows())
        if (!window->close())
            return;
}
