/*
 * Runs the single modeless Find/Replace window and the two edit commands that use it. Whenever
 * direction, case or closing changes things, the window's current choices go to the shared search
 * state through takeChoices, tagged with a Handover reason. Find Next, Replace and Replace All
 * each queue a file-scope step through onActivePage. Each step first passes the choices to the
 * state as Searching, then calls the find engine on the active editor. ShowFindReplace seeds and
 * shows the window, and FindNextCommand searches without it.
 */
#include "dialogs/text/frmFindReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>

#include "platform/DialogHelp.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/FindEngine.h"

namespace {
// QPointer turns null once the window is deleted on close, so instance() then builds a fresh one.
QPointer<frmFindReplace> g_window;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &tip) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(true);  // Enter on a focused button presses that button
    return b;
}
}

// `owner` matters only when the window is created; while one exists it is returned as it is.
frmFindReplace *frmFindReplace::instance(QWidget *owner) {
    if (!g_window)
        g_window = new frmFindReplace(owner);
    return g_window;
}

frmFindReplace *frmFindReplace::current() { return g_window; }

frmFindReplace::frmFindReplace(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmFindReplace");
    // Deleting on close is what empties g_window, and it resets every box on the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find/Replace"));
    setHelpTopic(this, 66);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(QStringLiteral("      Find      "));
    TabStrip1->addTab(QStringLiteral("      Replace      "));
    TabStrip1->setTabToolTip(0, QStringLiteral("Find text"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Replace text"));

    lblFind = new QLabel(QStringLiteral("Fi&nd:"), this);
    lblFind->setObjectName("lblFind");
    txtFind = new QLineEdit(this);
    txtFind->setObjectName("txtFind");
    txtFind->setToolTip(QStringLiteral("This is the text to be found"));
    lblFind->setBuddy(txtFind);

    lblReplace = new QLabel(QStringLiteral("Re&place:"), this);
    lblReplace->setObjectName("lblReplace");
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName("txtReplace");
    txtReplace->setToolTip(QStringLiteral("This is the text that will replace the found text"));
    lblReplace->setBuddy(txtReplace);

    Frame1 = new QGroupBox(QStringLiteral("Direction"), this);
    Frame1->setObjectName("Frame1");
    // Index 0 is Up and 1 is Down, the same coding choices() gives the direction.
    optDirection[0] = new QRadioButton(QStringLiteral("&Up"), Frame1);
    optDirection[0]->setObjectName("optDirection0");
    optDirection[0]->setToolTip(QStringLiteral("Search for text above the current cursor location"));
    optDirection[1] = new QRadioButton(QStringLiteral("&Down"), Frame1);
    optDirection[1]->setObjectName("optDirection1");
    optDirection[1]->setToolTip(QStringLiteral("Search for text below the current cursor location"));
    auto *dirLayout = new QHBoxLayout(Frame1);
    dirLayout->addWidget(optDirection[0]);
    dirLayout->addWidget(optDirection[1]);

    chkCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    chkCase->setObjectName("chkCase");
    chkCase->setToolTip(QStringLiteral("Specifies a case-sensitive search"));

    cmdFind = makeButton(this, "cmdFind", QStringLiteral("&Find Next"),
                         QStringLiteral("Click here to find the next instance of the text"));
    // Find Next is the default button, so Enter goes to it unless another auto-default button has
    // focus.
    cmdFind->setDefault(true);
    cmdReplace = makeButton(this, "cmdReplace", QStringLiteral("&Replace"),
                            QStringLiteral("Click here to replace the currently selected 'found' text"));
    cmdReplaceAll = makeButton(this, "cmdReplaceAll", QStringLiteral("Replace &All"),
                               QStringLiteral("Click here to replace all instances of the 'found' text"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), QString());

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed tool-window border
    grid->addWidget(TabStrip1, 0, 0, 1, 3);
    grid->addWidget(lblFind, 1, 0);
    grid->addWidget(txtFind, 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(lblReplace, 2, 0);
    grid->addWidget(txtReplace, 2, 1);
    grid->addWidget(cmdReplace, 2, 2);
    // The Direction box spans rows 3 and 4, beside Replace All and Cancel; Match Case sits below
    // it in row 5.
    grid->addWidget(Frame1, 3, 0, 2, 2);
    grid->addWidget(cmdReplaceAll, 3, 2);
    grid->addWidget(chkCase, 5, 0, 1, 2);
    grid->addWidget(cmdCancel, 4, 2);
    txtFind->setMinimumWidth(220);
    // The Find tab keeps the Replace row's room, so switching tabs leaves the window as it is.
    const QList<QWidget *> replaceRow{lblReplace, txtReplace, cmdReplace, cmdReplaceAll};
    for (QWidget *w : replaceRow) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    txtFind->setFocus();  // the window opens on the find text, not on the tabs

    connect(txtFind, &QLineEdit::textChanged, this, &frmFindReplace::txtFind_Change);
    connect(txtReplace, &QLineEdit::textChanged, this, &frmFindReplace::txtReplace_Change);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmFindReplace::TabStrip1_Click);
    connect(optDirection[0], &QRadioButton::clicked, this, [this] { optDirection_Click(0); });
    connect(optDirection[1], &QRadioButton::clicked, this, [this] { optDirection_Click(1); });
    connect(chkCase, &QCheckBox::clicked, this, &frmFindReplace::chkCase_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmFindReplace::cmdFind_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFindReplace::cmdReplace_Click);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmFindReplace::cmdReplaceAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindReplace::cmdCancel_Click);

    // Form_Load runs after the connections, so its setChecked and setCurrentIndex calls can
    // already reach the slots.
    Form_Load();
}

void frmFindReplace::Form_Load() {
    // The action buttons start disabled. They follow txtFind_Change from then on, and
    // ShowFindReplace's setText triggers it at once.
    cmdFind->setEnabled(false);
    cmdReplace->setEnabled(false);
    cmdReplaceAll->setEnabled(false);
    optDirection[1]->setChecked(true);
    chkCase->setChecked(false);
    TabStrip1->setCurrentIndex(0);
    setReplaceShown(false);
    // The state gets the starting choices at once: whatever the find box holds, Down, and case
    // off.
    searchState().takeChoices(choices(), SearchState::Handover::ChoiceChanged);
}

FindChoices frmFindReplace::choices() const {
    // Direction is coded 0 for Up and 1 for Down; match case is coded 1 for on and 0 for off.
    return {txtFind->text(), qint16(optDirection[0]->isChecked() ? 0 : 1), qint16(chkCase->isChecked() ? 1 : 0)};
}

void frmFindReplace::setReplaceShown(bool shown) {
    lblReplace->setVisible(shown);
    txtReplace->setVisible(shown);
    cmdReplace->setVisible(shown);
    cmdReplaceAll->setVisible(shown);
}

void frmFindReplace::txtFind_Change() {
    // All three buttons follow the find box alone. An empty replace box still allows Replace,
    // which then deletes what was found.
    const bool any = !txtFind->text().isEmpty();
    cmdFind->setEnabled(any);
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

void frmFindReplace::txtReplace_Change() {
    // Emptying the replacement changes nothing: replacing with nothing deletes the occurrences.
    if (txtReplace->text().isEmpty())
        return;
    const bool any = !txtFind->text().isEmpty();
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

void frmFindReplace::TabStrip1_Click() {
    // Tab 1 shows the Replace row. Because its widgets keep their size when hidden, the fixed-size
    // layout does not jump.
    setReplaceShown(TabStrip1->currentIndex() == 1);
    txtFind->setFocus();
}

void frmFindReplace::optDirection_Click(int index) {
    // The clicked index is written over the read direction, so the state gets the button that was
    // clicked.
    FindChoices c = choices();
    c.direction = qint16(index);
    searchState().takeChoices(c, SearchState::Handover::ChoiceChanged);
}

void frmFindReplace::chkCase_Click() { searchState().takeChoices(choices(), SearchState::Handover::ChoiceChanged); }

namespace {
// Makes the find text the search text and gives the active editor the focus; returns that editor,
// or nullptr when no document is open.
RichTextBox *beginSearch(const FindChoices &choices) {
    // The Searching handover comes before the editor lookup, so the state takes the choices even
    // when no document is open.
    searchState().takeChoices(choices, SearchState::Handover::Searching);
    RichTextBox *editor = activeEditor();
    if (editor)
        editor->setFocus();
    return editor;
}

// The unnamed replacement argument lets findNext share the step signature of the other two steps.
// The search starts at the selection's start.
void findNext(const FindChoices &choices, const QString &) {
    if (RichTextBox *editor = beginSearch(choices)) {
        SearchState &s = searchState();
        FindTextInEditor(s, editor->SelStart(), s.SearchText, s.SearchDirection, s.SearchMatchCase);
    }
}

void replaceSelection(const FindChoices &choices, const QString &replacement) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // With nothing selected, Replace only finds. The first click selects an occurrence and the
    // next one replaces it.
    if (editor->SelLength() == 0) {
        findNext(choices, replacement);
        return;
    }
    // `at` is where the replaced selection began. After setSelText, the distance from it to the
    // new SelStart is passed as the span the next search skips.
    const qint32 at = editor->SelStart();
    editor->setSelText(replacement);
    // The editor returned here is not needed; this call is for the Searching handover and to give
    // the editor focus.
    beginSearch(choices);
    // The next search must not skip an occurrence right after the replacement nor find one in it.
    SearchState &s = searchState();
    FindTextAfterReplacement(s, at, editor->SelStart() - at, s.SearchText, s.SearchDirection, s.SearchMatchCase);
}

void replaceAll(const FindChoices &choices, const QString &replacement) {
    if (beginSearch(choices)) {
        SearchState &s = searchState();
        ReplaceAllInEditor(s, s.SearchText, replacement, s.SearchDirection, s.SearchMatchCase);
    }
}
}

void frmFindReplace::onWholePage(void (*step)(const FindChoices &, const QString &)) {
    // The QPointer lets the queued step see whether the window was deleted before it ran.
    const QPointer<frmFindReplace> window(this);
    // The choices and replacement are copied now, at click time, so later edits in the boxes do
    // not change a step that is still waiting.
    onActivePage(QString(), windowTitle(), [window, step, choices = choices(), replacement = txtReplace->text()] {
        step(choices, replacement);
        // The step has given the editor focus, so the window is raised again for the next click.
        if (window)
            window->activateWindow();
    });
}

void frmFindReplace::cmdFind_Click() { onWholePage(findNext); }

void frmFindReplace::cmdReplace_Click() { onWholePage(replaceSelection); }

void frmFindReplace::cmdReplaceAll_Click() { onWholePage(replaceAll); }

void frmFindReplace::cmdCancel_Click() {
    // The Closing handover goes out before close(), while the boxes still exist; close() then
    // deletes the window.
    searchState().takeChoices(choices(), SearchState::Handover::Closing);
    close();
}

void frmFindReplace::keyPressEvent(QKeyEvent *event) {
    // Esc is Cancel, as in a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    // Enter in the replace box replaces; anywhere else it finds the next occurrence.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The isEnabled checks stop Enter from searching when the find box is empty, just as the
        // disabled buttons do.
        if (focusWidget() == txtReplace) {
            if (cmdReplace->isEnabled())
                cmdReplace_Click();
        } else if (cmdFind->isEnabled()) {
            cmdFind_Click();
        }
        event->accept();
        return;
    }
    // Every other key goes on to QWidget's normal handling.
    QWidget::keyPressEvent(event);
}

void frmFindReplace::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Centres on the window's screen on its first show only. Since closing deletes the window,
    // each reopening is centred again.
    if (!centred && screen()) {
        centred = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
}

void ShowFindReplace(QWidget *mainWindow) {
    RichTextBox *editor = activeEditor();
    // With no open editor there is no selection, so the last search text is used.
    const QString selected = editor ? editor->SelText() : QString();
    frmFindReplace *w = frmFindReplace::instance(mainWindow);
    if (!selected.isEmpty()) {
        w->txtFind->setText(selected);
    } else {
        w->txtFind->setText(searchState().LastSearchText);
        // Selecting the whole seeded text lets the first key typed replace it.
        w->txtFind->selectAll();
    }
    // The first search starts at the caret itself.
    searchState().IsNewSearch = -1;
    // show, raise and activateWindow also bring an already open window to the front.
    w->show();
    w->raise();
    w->activateWindow();
}

void FindNextCommand(QWidget *mainWindow) {
    // An empty SearchText means nothing has been searched yet, so the window opens instead.
    if (searchState().SearchText.isEmpty()) {
        ShowFindReplace(mainWindow);
        return;
    }
    // Always forwards and ignoring case, whatever the Find/Replace window is set to.
    if (RichTextBox *editor = activeEditor())
        FindTextInEditor(searchState(), editor->SelStart(), searchState().SearchText, 1, 0);
}
