/*
 * The style manager dialog. Its constructor gives the shared style state a fresh collection of
 * page styles. done() and the destructor reset that collection again. ProcessStyleInformation
 * fills a list, sorted without regard to case, from the rules read out of the active style sheet
 * or the page's style block, then runs the window modally. Selecting an entry shows its definition
 * from the shared collection; Add and Edit open the style wizard on the same list, and Remove
 * marks a rule and drops its entry. Nothing reaches the page until OK, or the apply panel's OK,
 * runs UpdateStylesInPage before closing; the stacked body swaps the list page for the apply panel
 * when Apply Style is pressed.
 */
#include "styles/frmCSSManager.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/FileText.h"
#include "platform/FormUnits.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"
#include "services/ExternalPrograms.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/frmCSS.h"
#include "styles/StyleManagerText.h"
#include "styles/StyleSheetDocument.h"
#include "styles/StyleState.h"
#include "styles/StyleWizardText.h"
#include "styles/StyleTextEditor.h"

namespace {
// Strict case-insensitive less-than, so two names that differ only in case compare false both
// ways; the initial sort and addStyleListEntry both use it, which keeps later entries where the
// sort would have put them.
bool lessByName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

QPushButton *button(const char *name, const char *text, QWidget *parent) {
    auto *b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QFrame *line(const char *name, QWidget *parent) {
    auto *l = new QFrame(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
}  // namespace

// Binary search for the first entry that sorts strictly after name; equal names send the search
// right (low = mid + 1), so a new entry lands after them. The list must already be in lessByName
// order. Example: [".a", ".C", "h1"] and ".b": mid 1, ".b" < ".C", high 1; mid 0, ".b" is not <
// ".a", low 1; inserted at row 1.
void addStyleListEntry(QListWidget *list, const QString &name) {
    int low = 0, high = list->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (lessByName(name, list->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    list->insertItem(low, name);
}

// Builds the list page and the apply panel into one stacked body under the heading band. It
// replaces the shared PageStyles with an empty collection, which the selection, remove, preview
// and write-back handlers all read through styleState().
frmCSSManager::frmCSSManager(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCSSManager"));
    setWindowFrame(this, WindowFrame::FixedDialog);
    setWindowTitle(QString());
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();

    lblHeadingBkg = new HeadingBand(QStringLiteral("Cascading Style Sheet Manager"),
                                    QStringLiteral("Create or edit styles for your Web page using the features below.  You can "
                                                   "then apply the styles in order to format the text in your Web page."),
                                    this);
    lblHeadingBkg->setObjectName(QStringLiteral("lblHeadingBkg"));

    auto *manage = new QWidget(this);
    lblStyles = new QLabel(QStringLiteral("Styles"), manage);
    lblStyles->setObjectName(QStringLiteral("lblStyles"));
    QFont bold = lblStyles->font();
    bold.setBold(true);
    lblStyles->setFont(bold);
    lstStyles = new QListWidget(manage);
    lstStyles->setObjectName(QStringLiteral("lstStyles"));
    lstStyles->setToolTip(QStringLiteral("Doubleclick to edit"));
    cmdAdd = button("cmdAdd", "&Add...", manage);
    cmdAdd->setToolTip(QStringLiteral("Click here to add a style"));
    cmdEdit = button("cmdEdit", "&Edit...", manage);
    cmdEdit->setToolTip(QStringLiteral("Click here to edit a selected style"));
    // Edit, Remove and Apply start disabled; lstStyles_Click enables the first two on any
    // selection and Apply only for class or ID selectors.
    cmdEdit->setEnabled(false);
    cmdRemove = button("cmdRemove", "&Remove", manage);
    cmdRemove->setToolTip(QStringLiteral("Click here to delete a selected style"));
    cmdRemove->setEnabled(false);
    cmdPreview = button("cmdPreview", "&Preview...", manage);
    cmdApply = button("cmdApply", "Apply &Style...", manage);
    cmdApply->setEnabled(false);
    frameDefinition = new QGroupBox(QStringLiteral("Style definition"), manage);
    frameDefinition->setObjectName(QStringLiteral("frameDefinition"));
    // Only the caption is bold; a bold font of the frame would pass to the definition in it.
    frameDefinition->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    txtDefinition = new QPlainTextEdit(frameDefinition);
    txtDefinition->setObjectName(QStringLiteral("txtDefinition"));
    txtDefinition->setReadOnly(true);
    (new QVBoxLayout(frameDefinition))->addWidget(txtDefinition);
    const ButtonRow closing = makeButtonRow(manage, "cmdOK", "cmdCancel", "cmdHelp1", kHelpTip, EnterKey::PressesNothing);
    cmdOK = closing.ok;
    cmdCancel = closing.cancel;
    cmdHelp1 = closing.help;
    // A focused auto-default button becomes the default and Enter would press it; the side buttons
    // must only act on a click.
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove, cmdPreview, cmdApply})
        b->setAutoDefault(false);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove, cmdPreview, cmdApply})
        side->addWidget(b);
    side->addStretch();
    auto *grid = new QGridLayout(manage);
    grid->addWidget(lblStyles, 0, 0);
    grid->addWidget(lstStyles, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(frameDefinition, 1, 2);
    grid->addLayout(closing.line(), 2, 0, 1, 3);

    picApplyStyle = new QWidget(this);
    picApplyStyle->setObjectName(QStringLiteral("picApplyStyle"));
    const char *options[] = {"Insert this style using <SPAN> tags", "Insert this style using <DIV> tags",
                             "Insert this style at the current cursor location"};
    auto *apply = new QVBoxLayout(picApplyStyle);
    for (int i = 0; i < 3; ++i) {
        optApply[i] = new QRadioButton(QLatin1String(options[i]), picApplyStyle);
        optApply[i]->setObjectName(QStringLiteral("optApply(%1)").arg(i));
        apply->addWidget(optApply[i]);
    }
    apply->addStretch();
    apply->addWidget(line("Line1", picApplyStyle));
    apply->addWidget(line("Line2", picApplyStyle));
    const ButtonRow applyButtons =
        makeButtonRow(picApplyStyle, "cmdOK2", "cmdCancel2", "cmdHelp2", kHelpTip, EnterKey::DialogDecides);
    cmdOK2 = applyButtons.ok;
    cmdCancel2 = applyButtons.cancel;
    cmdHelp2 = applyButtons.help;
    apply->addLayout(applyButtons.line());

    // Index 0 holds the list page, index 1 the apply panel; cmdApply_Click switches forward, and
    // no method here switches back, so the panel is left by its OK or Cancel.
    body = new QStackedWidget(this);
    body->addWidget(manage);
    body->addWidget(picApplyStyle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    layout->addWidget(body);
    // The design's size: the list and the definition box share what room it leaves (their own
    // wish, 256 pixels each, would widen the window); only a larger font than the design's, which
    // needs more than their least, makes the window larger.
    setFixedSize(QSize(px(8190), px(5085)).expandedTo(minimumSizeHint()));

    // Selection changes rather than clicks, so moving through the list with the keyboard also
    // refreshes the definition and buttons.
    connect(lstStyles, &QListWidget::itemSelectionChanged, this, &frmCSSManager::lstStyles_Click);
    connect(lstStyles, &QListWidget::itemDoubleClicked, this, &frmCSSManager::lstStyles_DblClick);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCSSManager::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCSSManager::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmCSSManager::cmdRemove_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmCSSManager::cmdPreview_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmCSSManager::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCSSManager::cmdOK_Click);
    connect(cmdOK2, &QPushButton::clicked, this, &frmCSSManager::cmdOK2_Click);
    // Both cancels reject; done() then discards PageStyles, so adds, edits and removals made in
    // this session never reach the page.
    connect(cmdCancel, &QPushButton::clicked, this, &frmCSSManager::reject);
    connect(cmdCancel2, &QPushButton::clicked, this, &frmCSSManager::reject);
    connect(cmdHelp1, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    connect(cmdHelp2, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
}

// done() already resets PageStyles on every close; this reset also covers a manager destroyed
// without having been closed.
frmCSSManager::~frmCSSManager() { styleState().PageStyles.reset(); }

// The mode is kept in the shared state, where lstStyles_DblClick reads it. Modes 1 and 3 toggle
// Add, Edit, Remove and OK together: shown in 1, hidden in 3, which leaves Preview, Apply and
// Cancel. Other modes keep the buttons and help topic as they were. Apply is hidden for a style
// sheet document whatever the mode.
void frmCSSManager::SetCSSmode(int intCSSmode) {
    styleState().CSSmode = qint16(intCSSmode);
    if (intCSSmode == 1 || intCSSmode == 3) {
        for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove, cmdOK})
            b->setVisible(intCSSmode == 1);
        setHelpTopic(this, intCSSmode == 1 ? 55 : 58);
    }
    if (activeDocumentIsStyleSheet())
        cmdApply->hide();
}

void frmCSSManager::ProcessStyleInformation() {
    RichTextBox *editor = activeEditor();
    // No editor gives an empty sheet; a style sheet document is read whole; a page has its style
    // text taken from its text pieces by pageStyleSheetText.
    const QString sheet = !editor                       ? QString()
                          : activeDocumentIsStyleSheet() ? editor->Text()
                                                         : pageStyleSheetText(textPiecesOf(editor), editor->textLength());
    QStringList entries = loadStyleRules(sheet);
    // A stable sort keeps names that differ only in case in the order they were read.
    std::stable_sort(entries.begin(), entries.end(), lessByName);
    lstStyles->addItems(entries);
    // Apply mode with nothing to apply: Yes switches to mode 1 so rules can be added; any other
    // answer returns without showing the window.
    if (styleState().CSSmode == 3 && lstStyles->count() == 0) {
        if (prompts().ask(QStringLiteral("There are no styles to apply in this document.  "
                                         "Would you like to add styles to this document?"),
                          Prompts::YesNo) != Prompts::Yes)
            return;
        SetCSSmode(1);
    }
    exec();
}

// Does nothing without an editor, or once PageStyles has been reset by done(); that is why both OK
// handlers call this before accept(). The third argument is true for a page and false for a style
// sheet.
void frmCSSManager::UpdateStylesInPage() {
    RichTextBox *editor = activeEditor();
    if (!editor || !styleState().PageStyles)
        return;
    applyStyleTextEditsToEditor(editor, styleWriteBackEdits(editor->Text(), *styleState().PageStyles,
                                                            !activeDocumentIsStyleSheet()));
}

// The first selected entry's text, or an empty string when nothing is selected.
QString frmCSSManager::selectedEntry() const {
    const QList<QListWidgetItem *> selected = lstStyles->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmCSSManager::lstStyles_Click() {
    // Clearing the selection also lands here; with nothing selected the buttons and definition are
    // left as they are.
    if (lstStyles->selectedItems().isEmpty())
        return;
    const QString name = selectedEntry();
    cmdEdit->setEnabled(true);
    cmdRemove->setEnabled(true);
    // The definition is refreshed only when the collection holds a rule of that name; otherwise
    // the box keeps its previous text.
    if (const CSSStyleCollection::Rule rule = styleState().PageStyles->Item(name)) {
        QString definition = rule->Definition;
        txtDefinition->setPlainText(FormatStyleDefinition(definition, 1));
    }
    // Only class or ID selectors can be applied, e.g. ".note" or "#top" but not "h1".
    cmdApply->setEnabled(name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('#')));
}

void frmCSSManager::lstStyles_DblClick() {
    // In apply-only mode 3 Edit is hidden, so a double click does nothing there.
    if (styleState().CSSmode != 3)
        cmdEdit_Click();
}

void frmCSSManager::cmdAdd_Click() {
    // The wizard gets this list so that, in mode 5, the new rule's entry is added to it.
    frmCSS wizard(this);
    wizard.setStyleList(lstStyles);
    wizard.SetCSSmode(5);
    wizard.exec();
}

void frmCSSManager::cmdEdit_Click() {
    if (lstStyles->selectedItems().isEmpty()) {
        prompts().message(QStringLiteral("Please select a style from the list in order to edit it."));
        return;
    }
    {
        frmCSS wizard(this);
        wizard.setStyleList(lstStyles);
        wizard.SetCSSmode(2);
        wizard.FillFormFields(*styleState().PageStyles);
        wizard.exec();
    }
    lstStyles_Click();
}

void frmCSSManager::cmdRemove_Click() {
    if (lstStyles->selectedItems().isEmpty()) {
        prompts().message(QStringLiteral("Please select a style from the list in order to delete it."));
        return;
    }
    if (prompts().ask(QStringLiteral("Are you sure you want to delete the selected style?"), Prompts::YesNo) != Prompts::Yes)
        return;
    // The rule stays in the collection, marked with status 2; the page changes only when OK runs
    // UpdateStylesInPage.
    if (const CSSStyleCollection::Rule rule = styleState().PageStyles->Item(selectedEntry()))
        rule->Status = 2;
    {
        // Signals are blocked so taking the item and clearing the selection do not run
        // lstStyles_Click; Edit and Remove stay enabled, and their own empty-selection checks
        // catch a later press.
        const QSignalBlocker quiet(lstStyles);
        delete lstStyles->takeItem(lstStyles->row(lstStyles->selectedItems().first()));
        lstStyles->clearSelection();
        lstStyles->setCurrentRow(-1);
    }
    txtDefinition->clear();
    // With no entry selected there is nothing to apply.
    cmdApply->setEnabled(false);
}

void frmCSSManager::cmdPreview_Click() {
    // The preview covers every rule in the collection, unsaved edits included; each preview
    // overwrites the same file, which the shell then opens with its default handler.
    const QString page = styleManagerPreviewPage(*styleState().PageStyles);
    // A scratch page of our own: never into the program's folder.
    const QString path = userDataFolder() + QStringLiteral("/cssprev.htm");
    writeTextFile(path, page, TextFileFormat{});
    ShellOpenFile(activeDocumentWindow(), path);
}

void frmCSSManager::cmdApply_Click() {
    // A class or ID is an attribute, and an end tag takes none. Asked before the panel opens, so
    // the manager stays and its pending changes can still be kept with OK.
    if (RichTextBox *editor = activeEditor(); editor && caretInsideEndTag(textPiecesOf(editor), editor->textLength(), editor->SelStart())) {
        prompts().message(QStringLiteral("You cannot apply a style to an end tag.  Place the cursor inside a start tag."));
        return;
    }
    // The panel replaces the list page and the heading is retitled; cmdOK2_Click then inserts the
    // style.
    body->setCurrentWidget(picApplyStyle);
    lblHeadingBkg->lblHeading->setText(QStringLiteral("Apply a Style"));
    lblHeadingBkg->lblSubHeading->setText(QStringLiteral("Select one of the options below to apply this style in your Web page."));
}

void frmCSSManager::cmdOK_Click() {
    UpdateStylesInPage();
    accept();
}

void frmCSSManager::cmdOK2_Click() {
    // One of the three options must be chosen; of them, only whether the DIV option is chosen is
    // passed on.
    if (!optApply[0]->isChecked() && !optApply[1]->isChecked() && !optApply[2]->isChecked()) {
        prompts().message(QStringLiteral("Please select a method to apply this style."));
        return;
    }
    const QString name = selectedEntry();
    RichTextBox *editor = activeEditor();
    if (editor && !name.isEmpty())
        editor->setSelText(appliedStyleHtml(name, optApply[1]->isChecked(), editor->Text(), editor->SelStart(), editor->SelText()));
    // Pending list edits are written too, before accept() lets done() discard them.
    UpdateStylesInPage();
    accept();
}

void frmCSSManager::done(int result) {
    // Every close path, OK, Cancel or Escape, passes through done(), so the collection is
    // discarded after each session.
    QDialog::done(result);
    styleState().PageStyles.reset();
}
