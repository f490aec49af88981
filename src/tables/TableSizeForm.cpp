/*
 * Runs the table setup dialog in one of two modes, chosen on load from a stored setting: a
 * four-step wizard whose pages sit at stack indices 0 to 3 under a heading band, or a single form
 * page at index 4 with the band hidden. Each mode enables its border controls only while a border
 * is asked for and checks the row and column counts when the user moves on. On success it copies
 * every control's text into a choices struct, which storeWizardChoices or storeFormChoices writes
 * into the shared table model before the dialog is accepted. showTableWizard opens the grid editor
 * only after an accepted dialog.
 */
#include "tables/TableSizeForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "services/ModalDialog.h"
#include "services/Settings.h"
#include "tables/HTMLTable.h"
#include "tables/TableControls.h"
#include "tables/TableModel.h"
#include "tables/TableSizeModel.h"

namespace {
// Shown under the heading on step 1; steps 2 to 4 show kOptionalText instead.
const QString kStep1Text = QStringLiteral("Enter the number of Rows and Columns in your Table.  You can change the number "
                                          "of rows and columns while you are inputing the cell contents later on.");
const QString kOptionalText = QStringLiteral("The following properties are optional.");
// The Refused texts are for counts rejected when the user moves on; the Over texts are for counts
// rejected while typing.
const QString kRowsRefused = QStringLiteral("Enter a number between 1 and 100 for table rows.");
const QString kColumnsRefused = QStringLiteral("Enter a number between 1 and 100 for table columns.");
const QString kRowsOver = QStringLiteral("Enter a number between 1 and 100 for the number of table rows.");
const QString kColumnsOver = QStringLiteral("Enter a number between 1 and 100 for the number of table columns.");

// The ten entries 10% to 100% in steps of ten, offered for the table width and height.
QStringList percentEntries() {
    QStringList l;
    for (int p = 10; p <= 100; p += 10)
        l << QString::number(p) + QLatin1Char('%');
    return l;
}

UpDown *spin(const char *name, QLineEdit *buddy, int min, int max, QWidget *parent) {
    auto *u = new UpDown(buddy, min, max, parent);
    u->setObjectName(QLatin1String(name));
    return u;
}

// Auto-default is off, so a focused navigation button does not become the dialog's default button
// for the Enter key.
QPushButton *sizeFormButton(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Wraps its text; the object name is set only when one is given, as the colour rows' labels need.
QLabel *label(const QString &text, QWidget *parent, const QString &name = QString()) {
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Lays the widgets out left to right with a stretch after them, so they keep their size and sit at
// the left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets) {
    auto *r = new QHBoxLayout;
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch();
    return r;
}

ColorSwatchLabel *colorButton(const char *name, const QString &caption, QWidget *parent) {
    auto *l = new ColorSwatchLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setToolTip(QStringLiteral("Click to select color..."));
    // Its caption shows whole until a colour takes its place.
    l->setMinimumSize(l->sizeHint().expandedTo(QSize(24, 20)));
    return l;
}

// One row of a colour frame: its label, its box and the label that picks the colour.
struct ColorRow {
    const char *caption, *labelName;
    QLineEdit *box;
    ColorSwatchLabel *picker;
};

// Lays out the background row and the three border rows from grid row `top`, collects the border
// rows' controls into `borderFields`, and connects each picker. Returns the row after the last.
int addColorRows(QGridLayout *grid, int top, std::initializer_list<ColorRow> rows, QList<QWidget *> &borderFields,
                 const std::function<void(ColorSwatchLabel *, QLineEdit *)> &pick) {
    int r = top;
    for (const ColorRow &f : rows) {
        // The label goes to the box's own parent, the colour group box, so it shares the row's
        // owner.
        QLabel *l = label(QLatin1String(f.caption), f.box->parentWidget(), QLatin1String(f.labelName));
        grid->addWidget(l, r, 0);
        grid->addWidget(f.box, r, 1);
        grid->addWidget(f.picker, r, 2);
        // The first row, the background colour, is never collected, so it stays enabled whatever
        // the border setting.
        if (r > top)
            borderFields << l << f.box << f.picker;
        // The lambda copies pick and the row and uses the picker as its context object, so the
        // connection ends when the picker is destroyed.
        QObject::connect(f.picker, &ColorSwatchLabel::clicked, f.picker, [pick, f] { pick(f.picker, f.box); });
        ++r;
    }
    return r;
}

// A small table with a shaded heading row, the picture of page 1.
QPixmap sampleTablePicture() {
    // A 120 by 72 picture of four rows 18 pixels high and three columns 40 pixels wide, with the
    // first row shaded.
    QPixmap p(120, 72);
    p.fill(Qt::white);
    QPainter g(&p);
    g.fillRect(0, 0, 120, 18, QColor(192, 192, 192));
    g.setPen(Qt::black);
    // Lines fall at 0, 18, 36, 54 and 72; the last is drawn at 71 so it stays inside the pixmap,
    // and the column loop does the same with 120.
    for (int y = 0; y <= 72; y += 18)
        g.drawLine(0, std::min(y, 71), 119, std::min(y, 71));
    for (int x = 0; x <= 120; x += 40)
        g.drawLine(std::min(x, 119), 0, std::min(x, 119), 71);
    return p;
}

// The navigation buttons under a wizard page.
QHBoxLayout *pageButtons(QPushButton *previous, QPushButton *next, QPushButton *cancel) {
    // The buttons sit at the right, with a 12 pixel gap before Cancel.
    auto *r = new QHBoxLayout;
    r->addStretch();
    r->addWidget(previous);
    r->addWidget(next);
    r->addSpacing(12);
    r->addWidget(cancel);
    return r;
}
}

TableSizeForm::TableSizeForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TableSizeForm"));
    setWindowTitle(QStringLiteral("Table Wizard"));
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, 17);

    lblHeadingBkg = new HeadingBand(QStringLiteral("Step 1"), kStep1Text, this);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // Page order matters: indices 0 to 3 are steps 1 to 4 for showPage and currentPage, and the
    // Cancel buttons are connected only once the fourth page has added its own.
    pages->addWidget(buildWizardPage1());
    pages->addWidget(buildWizardPage2());
    pages->addWidget(buildWizardPage3());
    pages->addWidget(buildWizardPage4());
    pages->addWidget(buildFormPage());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    layout->addWidget(pages, 1);

    // Needs every page built, since it fills the caption location list and picks the starting
    // page.
    Form_Load();
    fitDialogSize(this, QSize(twipsToPixelsX(6975), twipsToPixelsY(5100)));
}

QWidget *TableSizeForm::buildWizardPage1() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picStep1"));
    Text9 = namedLineEdit("Text9", page, QStringLiteral("This is the number of rows in the table"));
    // The up-down limits bind only the arrows; typed text is checked by wizardCount_Change while
    // typing and by Command7_Click on Next.
    UpDown8 = spin("UpDown8", Text9, 0, 50, page);
    Text10 = namedLineEdit("Text10", page, QStringLiteral("This is the number of columns in the table"));
    UpDown9 = spin("UpDown9", Text10, 0, 50, page);
    auto *example = new QGroupBox(QStringLiteral("Example"), page);
    Picture6 = new QLabel(example);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setPixmap(sampleTablePicture());
    auto *exampleLayout = new QVBoxLayout(example);
    exampleLayout->addWidget(Picture6, 0, Qt::AlignCenter);
    Command10 = sizeFormButton(QStringLiteral("Command10"), QStringLiteral("<< &Previous"), page);
    // Step 1 has no previous page.
    Command10->setEnabled(false);
    Command7 = sizeFormButton(QStringLiteral("Command7"), QStringLiteral("&Next >>"), page);
    // Each wizard page adds its own Cancel button to cmdCancel; buildWizardPage4 connects them
    // all.
    cmdCancel << sizeFormButton(QStringLiteral("cmdCancel(0)"), QStringLiteral("&Cancel"), page);

    auto *counts = new QGridLayout;
    counts->addWidget(label(QStringLiteral("# of Rows:"), page), 0, 0);
    counts->addLayout(row({Text9, UpDown8}), 0, 1);
    counts->addWidget(label(QStringLiteral("# of Columns:"), page), 1, 0);
    counts->addLayout(row({Text10, UpDown9}), 1, 1);
    counts->setRowStretch(2, 1);
    auto *fields = new QHBoxLayout;
    fields->addLayout(counts, 1);
    fields->addWidget(example);
    auto *l = new QVBoxLayout(page);
    l->addLayout(fields, 1);
    l->addLayout(pageButtons(Command10, Command7, cmdCancel.last()));
    connect(Command7, &QPushButton::clicked, this, &TableSizeForm::Command7_Click);
    // Every keystroke is checked, and a count over the limit is refused at once with the box
    // cleared.
    connect(Text9, &QLineEdit::textChanged, this, [this] { wizardCount_Change(Text9, kRowsOver); });
    connect(Text10, &QLineEdit::textChanged, this, [this] { wizardCount_Change(Text10, kColumnsOver); });
    return page;
}

QWidget *TableSizeForm::buildWizardPage2() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picStep2"));
    auto *captionFrame = new QGroupBox(QStringLiteral("Table Caption"), page);
    Text1 = namedLineEdit("Text1", captionFrame, QStringLiteral("This is the text for the table caption "));
    cmbCaptionLocation = namedComboBox("cmbCaptionLocation", captionFrame, {},
                                  QStringLiteral("This is the location of the table caption"));
    // Disabled until Text1_Change sees caption text.
    cmbCaptionLocation->setEnabled(false);
    auto *captionGrid = new QGridLayout(captionFrame);
    captionGrid->addWidget(label(QStringLiteral("Caption text:"), captionFrame), 0, 0);
    captionGrid->addWidget(Text1, 0, 1);
    captionGrid->addWidget(label(QStringLiteral("Location:"), captionFrame), 1, 0);
    captionGrid->addWidget(cmbCaptionLocation, 1, 1);

    auto *borderFrame = new QGroupBox(QStringLiteral("Table and cell borders"), page);
    QStringList sizes;
    for (int s = 0; s <= 10; ++s)
        sizes << QString::number(s);
    cmbBorderSize = namedComboBox("cmbBorderSize", borderFrame, sizes,
                             QStringLiteral("This is the thickness of the table border, specified in pixels"));
    auto *borderGrid = new QGridLayout(borderFrame);
    borderGrid->addWidget(label(QStringLiteral("Specify the border thickness.  The default is 0 (no border)."), borderFrame),
                          0, 0, 1, 2);
    borderGrid->addWidget(label(QStringLiteral("Border Size:"), borderFrame), 1, 0);
    borderGrid->addLayout(row({cmbBorderSize}), 1, 1);

    Command8 = sizeFormButton(QStringLiteral("Command8"), QStringLiteral("<< &Previous"), page);
    Command3 = sizeFormButton(QStringLiteral("Command3"), QStringLiteral("&Next >>"), page);
    cmdCancel << sizeFormButton(QStringLiteral("cmdCancel(1)"), QStringLiteral("&Cancel"), page);
    auto *l = new QVBoxLayout(page);
    l->addWidget(captionFrame);
    l->addWidget(borderFrame);
    l->addStretch();
    l->addLayout(pageButtons(Command8, Command3, cmdCancel.last()));
    // Previous and Next go to fixed step numbers: 1 and 3 from step 2.
    connect(Command8, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(Command3, &QPushButton::clicked, this, [this] { showPage(3); });
    connect(Text1, &QLineEdit::textChanged, this, &TableSizeForm::Text1_Change);
    // The border size text decides whether the border colour rows on step 4 are enabled.
    connect(cmbBorderSize, &QComboBox::editTextChanged, this, &TableSizeForm::cmbBorderSize_Change);
    return page;
}

QWidget *TableSizeForm::buildWizardPage3() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picStep3"));
    auto *sizeFrame = new QGroupBox(QStringLiteral("Table width and height"), page);
    Combo3 = namedComboBox("Combo3", sizeFrame, percentEntries(),
                      QStringLiteral("This is the width of the table in pixels or percent of browser screen width"));
    Combo4 = namedComboBox("Combo4", sizeFrame, percentEntries(),
                      QStringLiteral("This is the height of the table in pixels or percent of browser screen height"));
    auto *sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(
        label(QStringLiteral("Table Width (specified in pixels or percentage of browser width):"), sizeFrame), 0, 0);
    sizeGrid->addWidget(Combo3, 0, 1);
    sizeGrid->addWidget(
        label(QStringLiteral("Table Height (specified in pixels or percentage of browser height):"), sizeFrame), 1, 0);
    sizeGrid->addWidget(Combo4, 1, 1);

    auto *spaceFrame = new QGroupBox(QStringLiteral("Padding and Spacing"), page);
    Text2 = namedLineEdit("Text2", spaceFrame, QStringLiteral("This is the amount of space between cells"));
    UpDown6 = spin("UpDown6", Text2, 0, 30, spaceFrame);
    Text3 = namedLineEdit("Text3", spaceFrame,
                     QStringLiteral("This is the amount of space between the cell borders and the cell contents"));
    UpDown7 = spin("UpDown7", Text3, 0, 30, spaceFrame);
    auto *spaceGrid = new QGridLayout(spaceFrame);
    spaceGrid->addWidget(label(QStringLiteral("Cell Spacing is the amount of space between each cell."), spaceFrame), 0,
                         0, 1, 2);
    spaceGrid->addWidget(label(QStringLiteral("Cell Spacing (specified in pixels):"), spaceFrame), 1, 0);
    spaceGrid->addLayout(row({Text2, UpDown6}), 1, 1);
    spaceGrid->addWidget(label(QStringLiteral("Cell Padding is the amount of space between the cell borders and the "
                                              "cell contents."),
                               spaceFrame),
                         2, 0, 1, 2);
    spaceGrid->addWidget(label(QStringLiteral("Cell Padding (specified in pixels):"), spaceFrame), 3, 0);
    spaceGrid->addLayout(row({Text3, UpDown7}), 3, 1);

    Command6 = sizeFormButton(QStringLiteral("Command6"), QStringLiteral("<< &Previous"), page);
    Command4 = sizeFormButton(QStringLiteral("Command4"), QStringLiteral("&Next >>"), page);
    cmdCancel << sizeFormButton(QStringLiteral("cmdCancel(2)"), QStringLiteral("&Cancel"), page);
    auto *l = new QVBoxLayout(page);
    l->addWidget(sizeFrame);
    l->addWidget(spaceFrame);
    l->addStretch();
    l->addLayout(pageButtons(Command6, Command4, cmdCancel.last()));
    connect(Command6, &QPushButton::clicked, this, [this] { showPage(2); });
    connect(Command4, &QPushButton::clicked, this, [this] { showPage(4); });
    return page;
}

QWidget *TableSizeForm::buildWizardPage4() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picStep4"));
    auto *colours = new QGroupBox(QStringLiteral("Table Colors"), page);
    Text4 = namedLineEdit("Text4", colours, QStringLiteral("This is the background color of the table cells"));
    Text5 = namedLineEdit("Text5", colours, QStringLiteral("This is the border color of the table"));
    Text7 = namedLineEdit("Text7", colours, QStringLiteral("This is the border highlight color of the table cells"));
    Text8 = namedLineEdit("Text8", colours, QStringLiteral("This is the border shadow color of the table cells"));
    const QString select = QStringLiteral("Select Color");
    Label15 = colorButton("Label15", select, colours);
    Label16 = colorButton("Label16", select, colours);
    Label17 = colorButton("Label17", select, colours);
    Label18 = colorButton("Label18", select, colours);
    auto *grid = new QGridLayout(colours);
    // The background row starts at grid row 0, so r comes back as 4, the row for the footnote
    // under the four colour rows.
    const int r = addColorRows(grid, 0,
                               {{"Background Color:", "lblText4", Text4, Label15},
                                {"*Border Color:", "lblText5", Text5, Label16},
                                {"*Border Highlight:", "lblText7", Text7, Label17},
                                {"*Border Shadow:", "lblText8", Text8, Label18}},
                               wizardBorderFields, [this](ColorSwatchLabel *l, QLineEdit *b) { pickColor(l, b); });
    grid->addWidget(label(QStringLiteral("* Only supported by Internet Explorer"), colours), r, 0, 1, 3);
    // The border colour rows start disabled; cmbBorderSize_Change enables them once the border
    // size is neither blank nor 0.
    for (QWidget *w : wizardBorderFields)
        w->setEnabled(false);

    Command5 = sizeFormButton(QStringLiteral("Command5"), QStringLiteral("<< &Previous"), page);
    Command1 = sizeFormButton(QStringLiteral("Command1"), QStringLiteral("&Next >>"), page);
    cmdCancel << sizeFormButton(QStringLiteral("cmdCancel(3)"), QStringLiteral("&Cancel"), page);
    auto *l = new QVBoxLayout(page);
    l->addWidget(colours);
    l->addStretch();
    l->addLayout(pageButtons(Command5, Command1, cmdCancel.last()));
    connect(Command5, &QPushButton::clicked, this, [this] { showPage(3); });
    connect(Command1, &QPushButton::clicked, this, &TableSizeForm::Command1_Click);
    // Connected here, after the last wizard page has added its Cancel button, so all four are
    // covered; the form page's Cancel is connected in buildFormPage.
    for (QPushButton *b : cmdCancel)
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *TableSizeForm::buildFormPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picForm"));
    Text12 = namedLineEdit("Text12", page);
    UpDown1 = spin("UpDown1", Text12, 0, 50, page);
    Text11 = namedLineEdit("Text11", page);
    UpDown2 = spin("UpDown2", Text11, 0, 50, page);
    auto *counts = new QGridLayout;
    counts->addWidget(label(QStringLiteral("Enter the number of Rows and Columns in your Table:"), page), 0, 0, 1, 4);
    counts->addWidget(label(QStringLiteral("# of Rows:"), page), 1, 0);
    counts->addLayout(row({Text12, UpDown1}), 1, 1);
    counts->addWidget(label(QStringLiteral("# of Columns:"), page), 1, 2);
    counts->addLayout(row({Text11, UpDown2}), 1, 3);

    auto *captionFrame = new QGroupBox(QStringLiteral("Table Caption"), page);
    Text16 = namedLineEdit("Text16", captionFrame);
    Option3 = new QRadioButton(QStringLiteral("Align Top"), captionFrame);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Align Bottom"), captionFrame);
    Option4->setObjectName(QStringLiteral("Option4"));
    // The alignment buttons wait for caption text; Text16_Change enables them.
    Option3->setEnabled(false);
    Option4->setEnabled(false);
    auto *captionLayout = new QVBoxLayout(captionFrame);
    captionLayout->addWidget(Text16);
    captionLayout->addLayout(row({Option3, Option4}));

    Check2 = new QCheckBox(QStringLiteral("Border"), page);
    Check2->setObjectName(QStringLiteral("Check2"));
    Text13 = namedLineEdit("Text13", page);
    UpDown3 = spin("UpDown3", Text13, 0, 20, page);
    Text14 = namedLineEdit("Text14", page);
    UpDown4 = spin("UpDown4", Text14, 0, 30, page);
    Text15 = namedLineEdit("Text15", page);
    UpDown5 = spin("UpDown5", Text15, 0, 30, page);
    Combo5 = namedComboBox("Combo5", page, percentEntries());
    Combo2 = namedComboBox("Combo2", page, percentEntries());
    auto *attributes = new QGridLayout;
    attributes->addWidget(Check2, 0, 0, 1, 2);
    attributes->addWidget(label(QStringLiteral("Border Size:"), page), 1, 0);
    attributes->addLayout(row({Text13, UpDown3}), 1, 1);
    attributes->addWidget(label(QStringLiteral("Cell Spacing:"), page), 2, 0);
    attributes->addLayout(row({Text14, UpDown4}), 2, 1);
    attributes->addWidget(label(QStringLiteral("Cell Padding:"), page), 3, 0);
    attributes->addLayout(row({Text15, UpDown5}), 3, 1);
    attributes->addWidget(label(QStringLiteral("Table Width:"), page), 4, 0);
    attributes->addWidget(Combo5, 4, 1);
    attributes->addWidget(label(QStringLiteral("Table Height:"), page), 5, 0);
    attributes->addWidget(Combo2, 5, 1);

    auto *colours = new QGroupBox(QStringLiteral("Table Colors"), page);
    Text17 = namedLineEdit("Text17", colours);
    Text18 = namedLineEdit("Text18", colours);
    Text19 = namedLineEdit("Text19", colours);
    Text20 = namedLineEdit("Text20", colours);
    Label35 = colorButton("Label35", QString(), colours);
    Label36 = colorButton("Label36", QString(), colours);
    Label37 = colorButton("Label37", QString(), colours);
    Label38 = colorButton("Label38", QString(), colours);
    auto *colourGrid = new QGridLayout(colours);
    colourGrid->addWidget(label(QStringLiteral("Pick"), colours), 0, 2, Qt::AlignCenter);
    // The colour rows start at grid row 1, under the Pick heading.
    addColorRows(colourGrid, 1,
                 {{"Background Color:", "lblText17", Text17, Label35},
                  {"Border Color:", "lblText18", Text18, Label36},
                  {"BorderColorLight:", "lblText19", Text19, Label37},
                  {"BorderColorDark:", "lblText20", Text20, Label38}},
                 formBorderFields, [this](ColorSwatchLabel *l, QLineEdit *b) { pickColor(l, b); });
    // The border size box and its up-down join the three border colour rows, eleven widgets in
    // all, which Check2_Click enables or disables together.
    formBorderFields << Text13 << UpDown3;
    for (QWidget *w : formBorderFields)
        w->setEnabled(false);

    Command9 = sizeFormButton(QStringLiteral("Command9"), QStringLiteral("Co&ntinue..."), page);
    Command2 = sizeFormButton(QStringLiteral("Command2"), QStringLiteral("&Cancel"), page);
    auto *middle = new QHBoxLayout;
    middle->addLayout(attributes);
    middle->addWidget(colours);
    auto *l = new QVBoxLayout(page);
    l->addLayout(counts);
    l->addWidget(captionFrame);
    l->addLayout(middle);
    l->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command9);
    buttons->addWidget(Command2);
    l->addLayout(buttons);
    connect(Command9, &QPushButton::clicked, this, &TableSizeForm::Command9_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Text12, &QLineEdit::textChanged, this, [this] { formCount_Change(Text12, kRowsOver); });
    connect(Text11, &QLineEdit::textChanged, this, [this] { formCount_Change(Text11, kColumnsOver); });
    connect(Text16, &QLineEdit::textChanged, this, &TableSizeForm::Text16_Change);
    connect(Check2, &QCheckBox::toggled, this, &TableSizeForm::Check2_Click);
    return page;
}

void TableSizeForm::Form_Load() {
    cmbCaptionLocation->addItems({QStringLiteral("Above the table"), QStringLiteral("Below the table")});
    // No location is shown until a caption is typed.
    cmbCaptionLocation->setCurrentIndex(-1);
    // A missing setting reads as on; "on" or an empty value picks the wizard, and any other value
    // picks the form.
    const QString choice = SettingsStore::get(Section::Miscellaneous, Key::BeginnerTableWizard, QStringLiteral("on"));
    wizard = choice == QLatin1String("on") || choice.isEmpty();
    if (wizard) {
        // The border size starts at 0, which keeps the border colour rows disabled.
        cmbBorderSize->setEditText(QStringLiteral("0"));
        showPage(1);
    } else {
        lblHeadingBkg->hide();
        // The form page is found by object name, not through showPage, whose focus table covers
        // only the four wizard steps.
        pages->setCurrentWidget(pages->findChild<QWidget *>(QStringLiteral("picForm")));
        Text12->setFocus();
    }
    // Runs in both modes, on every load.
    clearTableColorAttributes(tableModel());
}

int TableSizeForm::currentPage() const { return pages->currentIndex() + 1; }

// Takes a step number from 1 to 4, as the focus table has one control per wizard step.
void TableSizeForm::showPage(int page) {
    pages->setCurrentIndex(page - 1);
    lblHeadingBkg->lblHeading->setText(QStringLiteral("Step ") + QString::number(page));
    // Step 1 gets its own instruction; every later step gets the optional text.
    lblHeadingBkg->lblSubHeading->setText(page == 1 ? kStep1Text : kOptionalText);
    QWidget *const focus[] = {Text9, Text1, Combo3, Text4};
    focus[page - 1]->setFocus();
}

// Always returns false, so a caller can test a count and refuse it in one condition and then
// return.
bool TableSizeForm::refuseCount(QLineEdit *box, const QString &message) {
    prompts().message(message);
    box->clear();
    box->setFocus();
    return false;
}

void TableSizeForm::Command7_Click() {
    // refuseCount runs only for a count that is not accepted, and its false return makes the test
    // true, so the handler stops; rows are checked before columns, so at most one message is
    // shown.
    if (!wizardCountAccepted(Text9->text()) && !refuseCount(Text9, kRowsRefused))
        return;
    if (!wizardCountAccepted(Text10->text()) && !refuseCount(Text10, kColumnsRefused))
        return;
    showPage(2);
}

void TableSizeForm::Command1_Click() {
    TableWizardChoices c;
    c.rows = Text9->text();
    c.columns = Text10->text();
    c.caption = Text1->text();
    c.captionLocation = cmbCaptionLocation->currentText();
    c.borderSize = cmbBorderSize->currentText();
    c.width = Combo3->currentText();
    c.height = Combo4->currentText();
    c.cellSpacing = Text2->text();
    c.cellPadding = Text3->text();
    c.bgColor = Text4->text();
    c.borderColor = Text5->text();
    c.borderColorLight = Text7->text();
    c.borderColorDark = Text8->text();
    // The tag case follows the program setting: TagCaseUpper 1 asks for upper case.
    storeWizardChoices(tableModel(), c, settings().TagCaseUpper == 1);
    accept();
}

void TableSizeForm::Command9_Click() {
    // Rows come first, so a bad row count stops the click before the columns are read.
    const struct {
        QLineEdit *box;
        const QString &refused;
        const char *tooMany;
    } counts[] = {{Text12, kRowsRefused, "The maximum number of table rows is 50."},
                  {Text11, kColumnsRefused, "The maximum number of table columns is 50."}};
    int stored[2] = {};
    for (int i = 0; i < 2; ++i) {
        const FormCount count = readFormCount(counts[i].box->text());
        // Too many keeps the box as typed; a refused count clears the box and moves focus to it.
        if (count.kind == FormCount::TooMany) {
            prompts().message(QLatin1String(counts[i].tooMany));
            return;
        }
        if (count.kind == FormCount::Refused) {
            refuseCount(counts[i].box, counts[i].refused);
            return;
        }
        // Only counts that pass are kept, in the form readFormCount returns them.
        stored[i] = count.stored;
    }
    TableFormChoices c;
    c.caption = Text16->text();
    c.alignTop = Option3->isChecked();
    c.alignBottom = Option4->isChecked();
    c.border = Check2->isChecked();
    c.borderSize = Text13->text();
    c.cellSpacing = Text14->text();
    c.cellPadding = Text15->text();
    c.bgColor = Text17->text();
    c.borderColor = Text18->text();
    c.borderColorLight = Text19->text();
    c.borderColorDark = Text20->text();
    c.width = Combo5->currentText();
    c.height = Combo2->currentText();
    storeFormChoices(tableModel(), stored[0], stored[1], c, settings().TagCaseUpper == 1);
    accept();
}

void TableSizeForm::Text1_Change() {
    // Every edit of the caption puts the caption above the table again.
    if (!Text1->text().isEmpty()) {
        cmbCaptionLocation->setEnabled(true);
        cmbCaptionLocation->setCurrentIndex(0);
        // The edit text is set too, so currentText, which Command1_Click reads, shows the first
        // item.
        cmbCaptionLocation->setEditText(cmbCaptionLocation->itemText(0));
    } else {
        // With the caption empty, nothing is selected and the edit text is cleared, so
        // Command1_Click reads an empty location.
        cmbCaptionLocation->setCurrentIndex(-1);
        cmbCaptionLocation->setEditText(QString());
        cmbCaptionLocation->setEnabled(false);
    }
}

void TableSizeForm::cmbBorderSize_Change() {
    // A blank or "0" size means no border; the text is trimmed first, so " 3 " enables the border
    // colour rows just as "3" does.
    const QString size = cmbBorderSize->currentText().trimmed();
    const bool border = !size.isEmpty() && size != QLatin1String("0");
    for (QWidget *w : wizardBorderFields)
        w->setEnabled(border);
}

// The wizard clears a count over the limit; formCount_Change puts 100 in its place instead.
void TableSizeForm::wizardCount_Change(QLineEdit *box, const QString &message) {
    if (!countOverLimit(box->text()))
        return;
    prompts().message(message);
    box->clear();
}

void TableSizeForm::formCount_Change(QLineEdit *box, const QString &message) {
    if (!countOverLimit(box->text()))
        return;
    prompts().message(message);
    box->setText(QStringLiteral("100"));
}

// Only enables or disables; a button already checked stays checked when the caption is emptied,
// and Command9_Click still reads it.
void TableSizeForm::Text16_Change() {
    const bool caption = !Text16->text().isEmpty();
    Option3->setEnabled(caption);
    Option4->setEnabled(caption);
}

void TableSizeForm::Check2_Click() {
    const bool border = Check2->isChecked();
    for (QWidget *w : formBorderFields)
        w->setEnabled(border);
    // Focus moves to the border size only when the border is switched on.
    if (border)
        Text13->setFocus();
}

void TableSizeForm::pickColor(ColorSwatchLabel *label, QLineEdit *box) {
    QString hex;
    // A false return leaves the box unchanged.
    if (!label->pickColor(&hex))
        return;
    box->setText(hex);
    box->setFocus();
}

// Does nothing without an active editor.
void showTableWizard() {
    if (!activeEditor())
        return;
    QWidget *parent = dialogParent();
    bool finished = false;
    {
        // The form lives only in this block, so it is destroyed before the grid editor opens.
        TableSizeForm form(parent);
        finished = form.exec() == QDialog::Accepted;
    }
    if (!finished)
        return;
    // Reached only after the form was accepted through step 4's Next or the form's Continue; both
    // dialogs share the same parent.
    HTMLTable editor(parent);
    editor.exec();
}
