/*
 * A two-step form wizard dialog. Step one gathers the form tag's name, method, action and mail
 * options; once checkFormTag accepts them, the start tag goes into PendingFormHtml. Step two shows
 * a palette of field kinds beside an attribute panel whose rows, marks and tips SelectFieldType
 * takes from formFieldPanel. Each inserted field is appended to PendingFormHtml, and a drop-down
 * menu collects option items until its Done button. Done with Form appends the end tag and inserts
 * the whole text into the page, while showFormFieldWindow reuses the dialog, without step one or
 * Done, to insert a single field at once. The three pages are placed by hand: fixWindowSize
 * measures them once and placePages sets their geometry on every resize.
 */
#include "tables/FormElement.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/ShortcutBarIcons.h"
#include "platform/WrapCheckBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/ModalDialog.h"
#include "services/Settings.h"
#include "tables/FormFieldPanels.h"
#include "tables/PictureLabel.h"

namespace {
constexpr int kHelpTopic = 13;
// Pixel gap around the palette and the attribute panel, and between them.
constexpr int kMargin = 6;
// Blue, red in the low byte.
constexpr qint32 kPaletteHighlight = 16711680;
// The palette's pictures, shared with the shortcut bar's Forms group.
const char *const kPaletteIcons[kFormFieldKindCount] = {
    "textbox", "textarea", "formSelect", "password", "checkbox", "radio", "image", "hidden", "button", "button", "button",
};

template <class W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton *button(const char *name, const char *caption, QWidget *parent) {
    auto *b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    // Enter in a box presses no button: a half-filled field must not be inserted by accident.
    b->setAutoDefault(false);
    return b;
}

// A caption painted in its own text colour, used for the red Required and blue Optional marks.
QLabel *mark(const QString &name, const char *text, Qt::GlobalColor color, QWidget *parent) {
    auto *l = named(new QLabel(QString::fromLatin1(text), parent), name.toLatin1().constData());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// Passed to every HTML builder below to choose the tag case.
bool upperCase() { return settings().TagCaseUpper == 1; }

void unchoose(QRadioButton *option) {
    // An option button of a group cannot be unticked while the group insists on one choice.
    option->setAutoExclusive(false);
    option->setChecked(false);
    // Exclusivity is restored so the pair behaves as a group again after the untick.
    option->setAutoExclusive(true);
}

// Shows or hides a row's input with its caption, and the row's mark of the given kind.
void showRow(RowMark rowMark, std::initializer_list<QWidget *> widgets, QLabel *required, QLabel *optional) {
    // Optional shows the inputs and the optional mark and hides the required one; Hidden hides
    // inputs and both marks. A null mark is skipped, for rows that carry only one kind of mark.
    const bool shown = rowMark != RowMark::Hidden;
    for (QWidget *w : widgets)
        w->setVisible(shown);
    if (required)
        required->setVisible(rowMark == RowMark::Required);
    if (optional)
        optional->setVisible(rowMark == RowMark::Optional);
}

void setTip(QWidget *w, const char *tip) {
    // An empty tip leaves the widget's current tooltip in place.
    if (*tip)
        w->setToolTip(QString::fromLatin1(tip));
}
}

// Palette, then panel, then step one: later-created siblings stack above earlier ones, so step one
// starts on top; Form_Load raises it as well.
FormElement::FormElement(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormElement"));
    setWindowTitle(QStringLiteral("Form Wizard"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, kHelpTopic);
    buildPalette();
    buildPanel();
    buildStepOne();
    // Measured with every row present, so that each kind's panel fits.
    fixWindowSize();
    Form_Load();
}

void FormElement::buildStepOne() {
    Picture1 = named(new QWidget(this), "Picture1");
    // Step one paints its background so the palette and panel under it don't show through.
    Picture1->setAutoFillBackground(true);
    lblHeadingBkg = new HeadingBand(QString(), QString(), Picture1);
    lblHeadingBkg->lblSubHeading->setObjectName(QStringLiteral("lblHeadingText"));

    auto *mailFrame = named(new QGroupBox(Picture1), "fraMailForm");
    Check4 = named(new WrapCheckBox(QStringLiteral("Use Pelorin's CGI script for processing this form (recommended if you "
                                                   "don't have a processing script or are a beginner at making forms)"),
                                    mailFrame),
                   "Check4");
    auto *mailLayout = new QVBoxLayout(mailFrame);
    mailLayout->addWidget(Check4);

    auto *properties = named(new QGroupBox(QStringLiteral("Form Properties"), Picture1), "fraFormProperties");
    txtFormName = named(new QLineEdit(properties), "txtFormName");
    lblOptional1 = named(new QLabel(QStringLiteral("(optional)"), properties), "lblOptional1");
    Option3 = named(new QRadioButton(QStringLiteral("GET"), properties), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("POST"), properties), "Option4");
    Label2 = named(new QLabel(QStringLiteral("(optional)"), properties), "Label2");
    Label18 = named(new QLabel(QStringLiteral("Form Action (the path and filename of the script used to process the form):"),
                               properties),
                    "Label18");
    Label18->setWordWrap(true);
    Text2 = named(new QLineEdit(properties), "Text2");
    lblOptional2 = named(new QLabel(QStringLiteral("(optional)"), properties), "lblOptional2");
    Label17 = named(new QLabel(QStringLiteral("Enter the email address that you want the form output to be emailed to "
                                              "(your email address):"),
                               properties),
                    "Label17");
    Label17->setWordWrap(true);
    Text7 = named(new QLineEdit(properties), "Text7");
    lblOptional3 = named(new QLabel(QStringLiteral("(optional)"), properties), "lblOptional3");

    auto *grid = new QGridLayout(properties);
    grid->addWidget(new QLabel(QStringLiteral("Form name:"), properties), 0, 0);
    grid->addWidget(txtFormName, 0, 1);
    grid->addWidget(lblOptional1, 0, 2);
    auto *methods = new QHBoxLayout;
    methods->addWidget(Option3);
    methods->addWidget(Option4);
    methods->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Form method:"), properties), 1, 0);
    grid->addLayout(methods, 1, 1);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(Label18, 2, 0, 1, 3);
    grid->addWidget(Text2, 3, 0, 1, 2);
    grid->addWidget(lblOptional2, 3, 2);
    grid->addWidget(Label17, 4, 0, 1, 3);
    grid->addWidget(Text7, 5, 0, 1, 2);
    grid->addWidget(lblOptional3, 5, 2);
    grid->setColumnStretch(1, 1);

    Command4 = button("Command4", "&Next >>", Picture1);
    // No OK button is asked for; Next takes its place at the right of the row.
    const ButtonRow row = makeButtonRow(Picture1, nullptr, "cmdCancel1", "cmdHelp1", QString(), EnterKey::PressesNothing);
    cmdCancel1 = row.cancel;
    cmdHelp1 = row.help;
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp1);
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(cmdCancel1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    body->addWidget(mailFrame);
    body->addWidget(properties);
    body->addStretch();
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    layout->addLayout(body, 1);

    // Ticking from code runs the same handling as a click, as the mail option relies on.
    connect(Check4, &QCheckBox::toggled, this, &FormElement::Check4_Click);
    // toggled fires both for the option ticked and the one unticked; only the ticked side runs its
    // handler, so switching from GET to POST calls methodChosen once.
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option4_Click();
    });
    connect(Command4, &QPushButton::clicked, this, &FormElement::Command4_Click);
    connect(cmdCancel1, &QPushButton::clicked, this, &FormElement::cmdCancel1_Click);
    connect(cmdHelp1, &QToolButton::clicked, this, &FormElement::cmdHelp1_Click);
}

void FormElement::buildPalette() {
    Picture4 = named(new QFrame(this), "Picture4");
    auto *layout = new QVBoxLayout(Picture4);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(0);
    auto *heading = new QLabel(QStringLiteral("Select Input Field Type:"), Picture4);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addSpacing(kMargin);
    // Each label carries its kind's index, which its pointerOver and clicked signals report back.
    for (int i = 0; i < kFormFieldKindCount; ++i) {
        auto *b = new PictureLabel(i, QString::fromLatin1(formFieldPanel(i).paletteCaption),
                                   shortcutBarIcon(QString::fromLatin1(kPaletteIcons[i])), Picture4);
        b->setObjectName(QStringLiteral("PictureLabel1(%1)").arg(i));
        b->setHighlightColor(kPaletteHighlight);
        PictureLabel1[i] = b;
        layout->addWidget(b);
        connect(b, &PictureLabel::pointerOver, this, &FormElement::PictureLabel1_MouseOver);
        connect(b, &PictureLabel::clicked, this, &FormElement::PictureLabel1_Click);
    }
    layout->addStretch();
    // Mouse tracking delivers moves with no button held; the filter turns moves over the palette's
    // background into a clearing of hover looks.
    Picture4->setMouseTracking(true);
    Picture4->installEventFilter(this);
}

// Builds the attribute panel: one grid row per attribute, each with caption, inputs and its
// Required or Optional marks.
void FormElement::buildPanel() {
    Picture2 = named(new QFrame(this), "Picture2");
    Picture2->setAutoFillBackground(true);  // it can cover the palette
    lblTitle = named(new QLabel(Picture2), "lblTitle");
    lblTitle->setAutoFillBackground(true);
    QPalette titleColors = lblTitle->palette();
    titleColors.setColor(QPalette::Window, Qt::gray);
    titleColors.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(titleColors);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    // The title band is made six pixels taller than its text, for padding around the gray
    // background.
    lblTitle->setMinimumHeight(lblTitle->fontMetrics().height() + 6);

    lblFieldLabel = named(new QLabel(QStringLiteral("Form Field Label:"), Picture2), "lblFieldLabel");
    txtFieldLabel = named(new QLineEdit(Picture2), "txtFieldLabel");
    txtFieldLabel->setToolTip(QStringLiteral("Specify the text that will be displayed on the Web page next to the Form field"));

    Frame3 = named(new QGroupBox(QStringLiteral("Attributes"), Picture2), "Frame3");
    auto caption = [this](const char *name, const char *text) { return named(new QLabel(QString::fromLatin1(text), Frame3), name); };
    auto box = [this](const char *name) { return named(new QLineEdit(Frame3), name); };
    lblName = caption("lblName", "Name:");
    txtName = box("txtName");
    lblValue = caption("lblValue", "Value:");
    txtValue = box("txtValue");
    chkMultiple = named(new QCheckBox(Frame3), "chkMultiple");
    lblSize = caption("lblSize", "Size:");
    txtSize = box("txtSize");
    lblMaxLength = caption("lblMaxLength", "Maxlength:");
    txtMaxlength = box("txtMaxlength");
    lblChecked = caption("lblChecked", "Checked:");
    CheckedVal = named(new QCheckBox(Frame3), "CheckedVal");
    lblSource = caption("lblSource", "Source:");
    txtSrc = box("txtSrc");
    lblRows = caption("lblRows", "Rows:");
    txtRows = box("txtRows");
    lblColumns = caption("lblColumns", "Columns:");
    txtColumns = box("txtColumns");
    for (int i = 0; i < 5; ++i)
        lblRequired[i] = mark(QStringLiteral("lblRequired(%1)").arg(i), "Required", Qt::red, Frame3);
    for (int i = 0; i < 6; ++i)
        lblOptional[i] = mark(QStringLiteral("lblOptional(%1)").arg(i), "Optional", Qt::blue, Frame3);
    cmdInsertFormField = button("cmdInsertFormField", "Insert Form &Field", Frame3);
    cmdInsertMenuItem = button("cmdInsertMenuItem", "Insert &Menu item(s)", Frame3);
    cmdDropdownDone = button("cmdDropdownDone", "Done with &Dropdown menu", Frame3);

    // Caption, input and the marks at the right of each row.
    auto *grid = new QGridLayout;
    // Marks sit in column 2 of each row; their indices do not follow row order, e.g. the Maxlength
    // row holds lblRequired[4] and lblOptional[1], so SelectFieldType and showMenuItemForm must
    // name the same pairs as here.
    auto addRow = [grid](int row, QWidget *captionLabel, std::initializer_list<QWidget *> inputs,
                         std::initializer_list<QLabel *> marks) {
        grid->addWidget(captionLabel, row, 0);
        auto *in = new QHBoxLayout;
        for (QWidget *w : inputs)
            in->addWidget(w);
        in->addStretch();
        grid->addLayout(in, row, 1);
        auto *m = new QHBoxLayout;
        for (QLabel *l : marks)
            m->addWidget(l);
        grid->addLayout(m, row, 2);
    };
    addRow(0, lblName, {txtName}, {lblRequired[0], lblOptional[4]});
    addRow(1, lblValue, {txtValue, chkMultiple}, {lblRequired[1], lblOptional[3]});
    addRow(2, lblSize, {txtSize}, {lblOptional[0]});
    addRow(3, lblMaxLength, {txtMaxlength}, {lblRequired[4], lblOptional[1]});
    addRow(4, lblChecked, {CheckedVal}, {lblOptional[2]});
    addRow(5, lblSource, {txtSrc}, {lblRequired[2], lblOptional[5]});
    addRow(6, lblRows, {txtRows, lblColumns, txtColumns}, {lblRequired[3]});
    grid->setColumnStretch(1, 1);
    auto *builders = new QHBoxLayout;
    builders->addStretch();
    builders->addWidget(cmdInsertFormField);
    builders->addWidget(cmdInsertMenuItem);
    builders->addWidget(cmdDropdownDone);
    auto *frameLayout = new QVBoxLayout(Frame3);
    frameLayout->addLayout(grid);
    frameLayout->addStretch();
    frameLayout->addLayout(builders);

    cmdDone = button("cmdDone", "&Done with Form", Picture2);
    const ButtonRow row = makeButtonRow(Picture2, nullptr, "cmdCancel2", "cmdHelp2", QString(), EnterKey::PressesNothing);
    cmdCancel2 = row.cancel;
    cmdHelp2 = row.help;
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(lblFieldLabel);
    labelRow->addWidget(txtFieldLabel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp2);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdCancel2);
    auto *layout = new QVBoxLayout(Picture2);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(lblTitle);
    layout->addLayout(labelRow);
    layout->addWidget(Frame3, 1);
    layout->addStretch();  // keeps the buttons at the bottom while the attributes are hidden
    layout->addLayout(buttons);

    // Moves over the panel or its attribute frame also reach the filter, so leaving the palette
    // for them clears its hover looks.
    for (QWidget *w : {static_cast<QWidget *>(Picture2), static_cast<QWidget *>(Frame3)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    connect(cmdInsertFormField, &QPushButton::clicked, this, &FormElement::cmdInsertFormField_Click);
    connect(cmdInsertMenuItem, &QPushButton::clicked, this, &FormElement::cmdInsertMenuItem_Click);
    connect(cmdDropdownDone, &QPushButton::clicked, this, &FormElement::cmdDropdownDone_Click);
    connect(cmdDone, &QPushButton::clicked, this, &FormElement::cmdDone_Click);
    connect(cmdCancel2, &QPushButton::clicked, this, &FormElement::cmdCancel2_Click);
    connect(cmdHelp2, &QToolButton::clicked, this, &FormElement::cmdHelp2_Click);
}

void FormElement::fixWindowSize() {
    // The palette is at least 2205 twips wide or its own hint, and the panel starts at 2280 twips
    // or just right of the palette plus a margin.
    paletteWidth = std::max(twipsToPixelsX(2205), Picture4->sizeHint().width());
    panelLeft = std::max(twipsToPixelsX(2280), paletteWidth + kMargin);
    const QSize panel = Picture2->sizeHint();
    const int width = std::max({twipsToPixelsX(9045), panelLeft + panel.width() + kMargin, Picture1->sizeHint().width()});
    // Step one holds word-wrapped text, which grows taller as the width shrinks, so its height is
    // asked for at the window's chosen width.
    const int stepOne = Picture1->hasHeightForWidth() ? Picture1->heightForWidth(width) : Picture1->sizeHint().height();
    const int height = std::max({twipsToPixelsY(5790), panel.height() + 2 * kMargin, Picture4->sizeHint().height(), stepOne});
    // The panel gets what is left: e.g. a window 600 wide with panelLeft 152 leaves 600 - 152 - 6
    // = 442.
    panelWidth = width - panelLeft - kMargin;
    setFixedSize(width, height);
}

void FormElement::placePages() {
    // Step one fills the window; the palette spans its full height at the left; the panel sits at
    // panelLeft, inset by kMargin above and below, and widens with the window but never below
    // panelWidth. E.g. 600 by 400 with panelLeft 152 gives the panel (152, 6, 442, 388).
    Picture1->setGeometry(rect());
    Picture4->setGeometry(0, 0, paletteWidth, height());
    Picture2->setGeometry(panelLeft, kMargin, std::max(panelWidth, width() - panelLeft - kMargin), height() - 2 * kMargin);
}

void FormElement::movePanelToLeftEdge() {
    // With panelLeft 0 the panel lies over the palette and must be raised to cover it; panelWidth
    // stays as it was until setWindowWidthTwips recomputes it.
    panelLeft = 0;
    Picture2->raise();  // it covers the palette
    placePages();
}

void FormElement::setWindowWidthTwips(int twips) {
    // The requested width is widened if the panel's hint plus a margin needs more, then panelWidth
    // is derived from the new width.
    setFixedWidth(std::max(twipsToPixelsX(twips), panelLeft + Picture2->sizeHint().width() + kMargin));
    panelWidth = width() - panelLeft - kMargin;
    placePages();
}

void FormElement::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // No layout manages the three pages, so each resize must place them again.
    placePages();
}

void FormElement::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Centred each time the window is shown.
    centreOnScreen(this);
}

// Only mouse moves are acted on, and every event then goes on to the base filter, so nothing is
// swallowed here.
bool FormElement::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Picture4)
            Picture4_MouseMove();
        else if (watched == Picture2)
            Picture2_MouseMove();
        else if (watched == Frame3)
            Frame3_MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void FormElement::Form_Load() {
    // Start state: step one on top, panel hidden, every attribute row and mark hidden, and the
    // captions that showMenuItemForm renames set back to their defaults. The email row stays
    // hidden until Check4 is ticked.
    Picture1->raise();
    Picture2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture2->hide();
    cmdInsertMenuItem->hide();
    lblTitle->clear();
    lblHeadingBkg->lblHeading->setText(QStringLiteral("Form Wizard: Step 1"));
    lblHeadingBkg->lblSubHeading->setText(
        QStringLiteral("The Form Wizard makes it easy to create forms for your Web site for a variety of uses such as online "
                       "order forms, email feedback forms, and more!"));
    for (QLabel *l : lblRequired)
        l->hide();
    for (QLabel *l : lblOptional)
        l->hide();
    lblOptional3->hide();
    Label17->hide();
    Text7->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{lblName, txtName, lblValue, txtValue, lblSize, txtSize, lblMaxLength,
                                                       txtMaxlength, lblChecked, CheckedVal, lblSource, txtSrc, lblRows,
                                                       txtRows, lblColumns, txtColumns, chkMultiple, cmdDropdownDone})
        w->hide();
    lblMaxLength->setText(QStringLiteral("Maxlength:"));
    lblChecked->setText(QStringLiteral("Checked:"));
    lblSource->setText(QStringLiteral("Source:"));
    lblValue->setText(QStringLiteral("Value:"));
    placePages();
    // The keyboard starts in the form's name, not on the check box above it, which a typed
    // blank would tick.
    txtFormName->setFocus();
}

void FormElement::focusIfShown(QWidget *w) {
    // A hidden box takes no focus, then or later.
    if (w && w->isVisibleTo(this))
        w->setFocus();
}

// ---- Step 1 ----

void FormElement::Check4_Click() {
    // Ticking sets the action and picks POST, whose toggled handler runs methodChosen and focuses
    // the action box; the email row is then shown and takes the focus instead. Unticking clears
    // the action, unticks POST but leaves GET, hides the email row and shows the action's Optional
    // mark again.
    if (Check4->isChecked()) {
        Text2->setText(QStringLiteral("formmail.cgi"));
        Option4->setChecked(true);
        Label17->show();
        Text7->show();
        focusIfShown(Text7);
        lblOptional2->hide();
        lblOptional3->hide();
    } else {
        Text2->clear();
        if (Option4->isChecked())
            unchoose(Option4);
        Label17->hide();
        Text7->hide();
        lblOptional2->show();
        lblOptional3->hide();
    }
}

void FormElement::Option3_Click() { methodChosen(); }

void FormElement::Option4_Click() { methodChosen(); }

void FormElement::methodChosen() {
    // Once a method is chosen the action and email rows no longer show their Optional marks.
    lblOptional2->hide();
    lblOptional3->hide();
    focusIfShown(Text2);
}

// Maps a refusal's focus target to its box; Unchanged gives null, which focusIfShown ignores.
QWidget *FormElement::inputFor(FormInput input) const {
    switch (input) {
    case FormInput::Action: return Text2;
    case FormInput::Email: return Text7;
    case FormInput::Name: return txtName;
    case FormInput::Value: return txtValue;
    case FormInput::Rows: return txtRows;
    case FormInput::Columns: return txtColumns;
    case FormInput::Unchanged: break;
    }
    return nullptr;
}

void FormElement::Command4_Click() {
    FormTagChoices c;
    c.name = txtFormName->text();
    // An empty method means neither option was chosen; checkFormTag decides whether that is
    // allowed.
    c.method = Option3->isChecked() ? QStringLiteral("GET") : Option4->isChecked() ? QStringLiteral("POST") : QString();
    c.action = Text2->text();
    c.mailForm = Check4->isChecked();
    c.email = Text7->text();
    const FormRefusal refusal = checkFormTag(c);
    // A refused tag keeps the wizard on step one, with the keyboard in the box at fault.
    if (refusal.refused()) {
        prompts().message(refusal.message);
        focusIfShown(inputFor(refusal.focus));
        return;
    }
    // The start tag opens PendingFormHtml; each field is appended to it until Done with Form.
    PendingFormHtml = formStartHtml(c, upperCase());
    Picture1->hide();
    // The field page keeps its Done, Cancel and Help buttons in view before a kind is chosen, so
    // the wizard can be left from it; the attributes wait for the kind.
    for (QWidget *w : {static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(lblFieldLabel),
                       static_cast<QWidget *>(txtFieldLabel), static_cast<QWidget *>(Frame3)})
        w->hide();
    Picture2->show();
}

// ---- Closing ----

void FormElement::closeWithEditorFocus() {
    // Accepted first, so the editor's window can take the keyboard back from this one.
    accept();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

// The single-field path: PendingFormHtml holds just the field, with no form tags around it, and is
// emptied after insertion.
void FormElement::insertAndClose() {
    QString head;
    InsertHtmlInPage(head, PendingFormHtml);
    PendingFormHtml.clear();
    accept();
}

void FormElement::cmdDone_Click() {
    // The end tag is appended even when no field was added, which yields an empty form.
    PendingFormHtml += formEndHtml(upperCase());
    QString head;
    InsertHtmlInPage(head, PendingFormHtml);
    prompts().message(QStringLiteral("To implement this Form correctly, please refer to the Forms topic found in the Pelorin "
                                     "help file\r\nor read the instruct.html file found in the Pelorin/Forms directory."));
    closeWithEditorFocus();
}

void FormElement::cmdCancel1_Click() {
    // PendingFormHtml is never inserted on cancel, so nothing built so far reaches the page.
    reject();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void FormElement::cmdCancel2_Click() { cmdCancel1_Click(); }

void FormElement::cmdHelp1_Click() { sendHelpKey(this); }

void FormElement::cmdHelp2_Click() { sendHelpKey(this); }

// ---- The palette ----

void FormElement::PictureLabelMouseOut() {
    // Every mouse move over the palette background, panel or frame clears the hover look of every
    // label.
    for (PictureLabel *b : PictureLabel1)
        b->clearHover();
}

void FormElement::Picture4_MouseMove() { PictureLabelMouseOut(); }

void FormElement::Picture2_MouseMove() { PictureLabelMouseOut(); }

void FormElement::Frame3_MouseMove() { PictureLabelMouseOut(); }

void FormElement::PictureLabel1_MouseOver(int Index) {
    // The label under the pointer and the selected one keep their look; all others lose it.
    for (PictureLabel *b : PictureLabel1)
        if (b->index() != Index && !b->selected())
            b->clearHover();
}

void FormElement::PictureLabel1_Click(int Index) {
    // Done is disabled only by showMenuItemForm and re-enabled by cmdDropdownDone_Click, so while
    // a drop-down's items are being entered no other kind can be chosen, and the clicked label is
    // set back.
    if (!cmdDone->isEnabled()) {
        prompts().message(QStringLiteral("Please finish creating the Pulldown menu"));
        PictureLabel1[Index]->resetLook();
        PictureLabel1[Index]->setSelected(false);
        return;
    }
    for (PictureLabel *b : PictureLabel1) {
        b->setSelected(false);
        // Only the kind being built looks chosen.
        if (b->index() != Index)
            b->resetLook();
    }
    SelectFieldType(Index);
    // The label box takes the keyboard when the kind shows one; otherwise the name box does.
    focusIfShown(txtName);
    focusIfShown(txtFieldLabel);
}

// ---- The attribute panel ----

void FormElement::SelectFieldType(int FieldIndex) {
    // Each call starts from a clean panel: all marks and optional widgets are hidden and the
    // captions the menu-item form renames are restored. Only then does formFieldPanel decide which
    // rows show, with which mark. The chosen kind is stored for cmdInsertFormField_Click.
    Picture2->show();
    lblTitle->show();
    Frame3->show();
    cmdInsertFormField->show();
    for (QLabel *l : lblRequired)
        l->hide();
    for (QLabel *l : lblOptional)
        l->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{lblFieldLabel, txtFieldLabel, chkMultiple, cmdInsertMenuItem,
                                                       cmdDropdownDone})
        w->hide();
    lblValue->setText(QStringLiteral("Value:"));
    lblMaxLength->setText(QStringLiteral("Maxlength:"));
    lblChecked->setText(QStringLiteral("Checked:"));
    lblSource->setText(QStringLiteral("Source:"));

    const FormFieldPanel &p = formFieldPanel(FieldIndex);
    lblFieldLabel->setVisible(p.labelRow);
    txtFieldLabel->setVisible(p.labelRow);
    const bool dropdown = FieldIndex == DropdownField;
    showRow(p.name, {lblName, txtName}, lblRequired[0], lblOptional[4]);
    // A drop-down's value row shows the Multiple check box instead of the value box.
    showRow(p.value, {lblValue, dropdown ? static_cast<QWidget *>(chkMultiple) : txtValue}, lblRequired[1], lblOptional[3]);
    if (dropdown)
        txtValue->hide();
    showRow(p.size, {lblSize, txtSize}, nullptr, lblOptional[0]);
    showRow(p.maxlength, {lblMaxLength, txtMaxlength}, lblRequired[4], lblOptional[1]);
    showRow(p.check, {lblChecked, CheckedVal}, nullptr, lblOptional[2]);
    showRow(p.source, {lblSource, txtSrc}, lblRequired[2], lblOptional[5]);
    showRow(p.rowsColumns, {lblRows, txtRows, lblColumns, txtColumns}, lblRequired[3], nullptr);
    lblValue->setText(QString::fromLatin1(p.valueCaption));
    lblTitle->setText(QString::fromLatin1(p.title));

    setTip(txtName, p.nameTip);
    setTip(dropdown ? static_cast<QWidget *>(chkMultiple) : txtValue, p.valueTip);
    setTip(txtSize, p.sizeTip);
    setTip(txtMaxlength, p.maxlengthTip);
    setTip(CheckedVal, p.checkTip);
    setTip(txtSrc, p.sourceTip);
    setTip(txtRows, p.rowsTip);
    setTip(txtColumns, p.columnsTip);
    SelectedFieldType = qint16(FieldIndex);
}

FormFieldChoices FormElement::fieldChoices() const {
    // Every box is read whether or not the chosen kind shows it; the kind is passed alongside to
    // checkFormField and formFieldHtml.
    FormFieldChoices c;
    c.label = txtFieldLabel->text();
    c.name = txtName->text();
    c.value = txtValue->text();
    c.size = txtSize->text();
    c.maxlength = txtMaxlength->text();
    c.source = txtSrc->text();
    c.rows = txtRows->text();
    c.columns = txtColumns->text();
    c.checked = CheckedVal->isChecked();
    c.multiple = chkMultiple->isChecked();
    return c;
}

void FormElement::showMenuItemForm() {
    // The Maxlength, Checked and Source rows are reused for a menu item's text, its Selected flag
    // and its value, so their captions and tips are renamed.
    lblMaxLength->setText(QStringLiteral("Option:"));
    lblChecked->setText(QStringLiteral("Selected:"));
    lblSource->setText(QStringLiteral("Value:"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblMaxLength, txtMaxlength, lblChecked, CheckedVal, lblSource, txtSrc,
                                                       lblRequired[4], lblOptional[2], lblOptional[5]})
        w->show();
    for (QWidget *w : std::initializer_list<QWidget *>{lblName, txtName, lblRequired[0], lblOptional[4], lblValue, txtValue,
                                                       lblRequired[1], lblOptional[3], lblSize, txtSize, lblOptional[0],
                                                       lblFieldLabel, txtFieldLabel, chkMultiple})
        w->hide();
    // Disabling Done holds the user in the drop-down until Done with Dropdown menu;
    // PictureLabel1_Click checks it as well.
    cmdDone->setEnabled(false);
    cmdInsertMenuItem->show();
    cmdDropdownDone->show();
    cmdInsertFormField->hide();
    focusIfShown(txtMaxlength);
    txtMaxlength->setToolTip(QStringLiteral("Specify the text for the menu item"));
    CheckedVal->setToolTip(QStringLiteral("Indicates that this menu item will be selected by default"));
    txtSrc->setToolTip(QStringLiteral("Specify the value or URL associated with this menu item"));
}

void FormElement::cmdInsertFormField_Click() {
    const int kind = SelectedFieldType;
    const FormFieldChoices choices = fieldChoices();
    const FormRefusal refusal = checkFormField(kind, choices);
    if (refusal.refused()) {
        prompts().message(refusal.message);
        focusIfShown(inputFor(refusal.focus));
        return;
    }
    const QString field = formFieldHtml(kind, choices, upperCase());
    // The drop-down's opening is followed by its items, so the item form replaces the attribute
    // rows right away.
    if (kind == DropdownField)
        showMenuItemForm();
    // isHidden reports an explicit hide, which only showFormFieldWindow gives Done; it tells the
    // wizard, which appends, from the single-field window, which inserts a non-drop-down field at
    // once and closes.
    if (!cmdDone->isHidden()) {
        PendingFormHtml += formFieldLine(kind, field);
    } else {
        PendingFormHtml = field;
        if (kind != DropdownField) {
            insertAndClose();
            return;
        }
    }
    // The boxes are emptied so the next field starts blank.
    for (QLineEdit *box : {txtFieldLabel, txtName, txtValue, txtSize, txtMaxlength, txtSrc, txtRows, txtColumns})
        box->clear();
    CheckedVal->setChecked(false);
    chkMultiple->setChecked(false);
    focusIfShown(txtName);
    focusIfShown(txtFieldLabel);
}

void FormElement::cmdInsertMenuItem_Click() {
    // The option text is required; the boxes are cleared whether or not the item was added.
    if (txtMaxlength->text().isEmpty())
        prompts().message(QStringLiteral("Please enter required attribute."));
    else
        PendingFormHtml += menuItemHtml(txtMaxlength->text(), txtSrc->text(), CheckedVal->isChecked(), upperCase());
    txtMaxlength->clear();
    txtSrc->clear();
    CheckedVal->setChecked(false);
    focusIfShown(txtMaxlength);
}

void FormElement::cmdDropdownDone_Click() {
    // The closing tag is appended; in the single-field window the drop-down is then complete and
    // inserted.
    PendingFormHtml += dropdownEndHtml(upperCase());
    if (cmdDone->isHidden()) {
        insertAndClose();
        return;
    }
    // In the wizard Done works again, and SelectFieldType brings the drop-down panel back with its
    // own captions for another menu.
    cmdDropdownDone->hide();
    cmdDone->setEnabled(true);
    SelectFieldType(DropdownField);
}

// ---- Openers ----

namespace {
// A window closed right after a message box may still hold the activation that the box gave back
// to it; the keyboard would then belong to no visible window until the user clicked the page. The
// page's window is made active again, with its editor focused.
void returnKeyboardToEditor() {
    if (RichTextBox *editor = activeEditor()) {
        editor->activateWindow();
        editor->setFocus();
    }
}
}  // namespace

void showFormWizard() {
    // Without an editor there is no page to insert into, so no window opens.
    if (!activeEditor())
        return;
    {
        // Scoped so the window is destroyed before the keyboard is returned.
        FormElement window(dialogParent());
        window.exec();
    }
    returnKeyboardToEditor();
}

void showFormFieldWindow(int kind) {
    // Kinds outside the palette's range are ignored.
    if (!activeEditor() || kind < 0 || kind >= kFormFieldKindCount)
        return;
    FormElement window(dialogParent());
    // The hidden Done marks the single-field window for cmdInsertFormField_Click and
    // cmdDropdownDone_Click.
    window.Picture1->hide();
    window.cmdDone->hide();
    window.setWindowTitle(QStringLiteral("Insert Form Field"));
    window.Picture2->setFrameStyle(QFrame::NoFrame);
    // The panel covers the palette, so the kind is chosen through its label here instead of by the
    // user.
    window.movePanelToLeftEdge();
    // 6700 twips, widened if the panel's hint needs more.
    window.setWindowWidthTwips(6700);
    window.PictureLabel1[kind]->press();
    window.PictureLabel1[kind]->giveSelectedLook();
    window.exec();
    returnKeyboardToEditor();
}
