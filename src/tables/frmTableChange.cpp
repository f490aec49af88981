/*
 * A two-tab dialog that edits the selected cells' spans, alignments and colours and the table's
 * row and column counts. Each cell field is marked when its box changes, is clicked or receives a
 * picked colour; OK writes only marked fields, to every cell of the target range captured when the
 * dialog loads. OK first resizes the grid and model when a count box differs from the model, then
 * checks the spans against the resulting counts, and only then writes the cell properties. The
 * grid passed at construction and the shared table model are the two things it changes.
 */
#include "tables/frmTableChange.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ButtonRow.h"
#include "platform/Conversions.h"
#include "platform/DialogSize.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/UpDown.h"
#include "services/CColor.h"
#include "services/ColorSwatchLabel.h"
#include "tables/TableControls.h"
#include "tables/TableModel.h"

namespace {
// Red, green and blue packed into one value, red in the low byte, each at 192; every swatch shows
// it until a colour box sets another.
constexpr qint32 kLightGrey = 192 | (192 << 8) | (192 << 16);

// A fixed 24 by 20 clickable colour sample, starting light grey.
ColorSwatchLabel *swatch(const char *name, QWidget *parent) {
    auto *s = new ColorSwatchLabel(QString(), parent);
    s->setObjectName(QLatin1String(name));
    s->setToolTip(QStringLiteral("Click to select color..."));
    s->setFixedSize(24, 20);
    s->showColor(kLightGrey);
    return s;
}

QLabel *plainLabel(const QString &text, QWidget *parent) { return new QLabel(text, parent); }

// The stretch keeps the box and its spin pair at their natural width on the left of the cell.
QHBoxLayout *withSpin(QLineEdit *e, UpDown *spin) {
    auto *row = new QHBoxLayout;
    row->addWidget(e);
    row->addWidget(spin);
    row->addStretch();
    return row;
}

// A size box that a resize accepts: a whole number text from 1 to 100.
bool sizeAccepted(const QString &text) {
    // Both tests must pass: "100" is accepted, "0" and anything above kMaxTableSize are refused.
    const double value = leadingNumber(text);
    return wholeNumber(text).has_value() && value >= 1 && value <= kMaxTableSize;
}
}

// Builds both tabs, wires every change signal, then fills the fields from the model before fixing
// the size.
frmTableChange::frmTableChange(TableGrid *grid, QWidget *parent) : QDialog(parent), grid(grid) {
    setObjectName(QStringLiteral("frmTableChange"));
    setWindowTitle(QStringLiteral("Change Table properties"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));

    // " Cell Properties "
    auto *cellPage = new QWidget;
    cellPage->setObjectName(QStringLiteral("picCellProperties"));
    auto *spans = new QGroupBox(QStringLiteral("Cell Properties"), cellPage);
    txtRowSpan =
        namedLineEdit("txtRowSpan", spans, QStringLiteral("This is the number of rows the table cell will occupy"));
    // Spans start with a maximum of 50; each step resets the maximum from the size tab below.
    UpDown2 = new UpDown(txtRowSpan, 1, 50, spans);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    txtColSpan =
        namedLineEdit("txtColSpan", spans, QStringLiteral("This is the number of columns the table cell will occupy"));
    UpDown1 = new UpDown(txtColSpan, 1, 50, spans);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    cmbHorizAlign = namedComboBox("cmbHorizAlign", spans, {"Left", "Center", "Right", "Justify"},
                                  QStringLiteral("This is the horizontal alignment of the cell contents"));
    cmbVertAlign = namedComboBox("cmbVertAlign", spans, {"Top", "Middle", "Bottom", "Baseline"},
                                 QStringLiteral("This is the vertical alignment of the cell contents"));
    auto *spanGrid = new QGridLayout(spans);
    spanGrid->addWidget(plainLabel(QStringLiteral("Row Span:"), spans), 0, 0);
    spanGrid->addLayout(withSpin(txtRowSpan, UpDown2), 0, 1);
    spanGrid->addWidget(plainLabel(QStringLiteral("Column Span:"), spans), 1, 0);
    spanGrid->addLayout(withSpin(txtColSpan, UpDown1), 1, 1);
    spanGrid->addWidget(plainLabel(QStringLiteral("Horizontal Alignment:"), spans), 2, 0);
    spanGrid->addWidget(cmbHorizAlign, 2, 1);
    spanGrid->addWidget(plainLabel(QStringLiteral("Vertical Alignment:"), spans), 3, 0);
    spanGrid->addWidget(cmbVertAlign, 3, 1);

    auto *colours = new QGroupBox(QStringLiteral("Cell Colors"), cellPage);
    txtBackgroundColor =
        namedLineEdit("txtBackgroundColor", colours, QStringLiteral("This is the background color of the table cell"));
    txtBorderColor =
        namedLineEdit("txtBorderColor", colours, QStringLiteral("This is the border color of the table cell"));
    txtBorderHighlight =
        namedLineEdit("txtBorderHighlight", colours,
                      QStringLiteral("This is the border highlight color of the table cell"));
    txtBorderShadow =
        namedLineEdit("txtBorderShadow", colours, QStringLiteral("This is the border shadow color of the table cell"));
    lblBackgroundColor = swatch("lblBackgroundColor", colours);
    lblBorderColor = swatch("lblBorderColor", colours);
    lblBorderHighlight = swatch("lblBorderHighlight", colours);
    lblBorderShadow = swatch("lblBorderShadow", colours);
    auto *colourGrid = new QGridLayout(colours);
    colourGrid->addWidget(plainLabel(QStringLiteral("Pick"), colours), 0, 2, Qt::AlignCenter);
    const struct {
        const char *caption;
        QLineEdit *box;
        ColorSwatchLabel *swatch;
    } colourRows[] = {{"Background Color:", txtBackgroundColor, lblBackgroundColor},
                      {"Border Color:", txtBorderColor, lblBorderColor},
                      {"Border Highlight:", txtBorderHighlight, lblBorderHighlight},
                      {"Border Shadow:", txtBorderShadow, lblBorderShadow}};
    // Row 1 is the background colour; rows 2 to 4 (border, highlight, shadow) and their labels and
    // swatches form borderFields, which Form_Load enables only for a table with a border.
    int row = 1;
    for (const auto &r : colourRows) {
        QLabel *l = plainLabel(QLatin1String(r.caption), colours);
        colourGrid->addWidget(l, row, 0);
        colourGrid->addWidget(r.box, row, 1);
        colourGrid->addWidget(r.swatch, row, 2, Qt::AlignCenter);
        if (row > 1)
            borderFields << l << r.box << r.swatch;
        ++row;
    }
    auto *cellLayout = new QVBoxLayout(cellPage);
    cellLayout->addWidget(spans);
    cellLayout->addWidget(colours);
    cellLayout->addStretch();

    // " Change Table size "
    auto *sizePage = new QWidget;
    sizePage->setObjectName(QStringLiteral("picTableSize"));
    auto *sizes = new QGroupBox(QStringLiteral("Change table size"), sizePage);
    txtRow = namedLineEdit("txtRow", sizes, QStringLiteral("This is the number of rows in the table"));
    UpDown4 = new UpDown(txtRow, 1, kMaxTableSize, sizes);
    UpDown4->setObjectName(QStringLiteral("UpDown4"));
    txtCol = namedLineEdit("txtCol", sizes, QStringLiteral("This is the number of columns in the table"));
    UpDown3 = new UpDown(txtCol, 1, kMaxTableSize, sizes);
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    auto *sizeGrid = new QGridLayout(sizes);
    sizeGrid->addWidget(plainLabel(QStringLiteral("Number of Rows:"), sizes), 0, 0);
    sizeGrid->addLayout(withSpin(txtRow, UpDown4), 0, 1);
    sizeGrid->addWidget(plainLabel(QStringLiteral("Number of Columns:"), sizes), 1, 0);
    sizeGrid->addLayout(withSpin(txtCol, UpDown3), 1, 1);
    auto *sizeLayout = new QVBoxLayout(sizePage);
    sizeLayout->addWidget(sizes);
    sizeLayout->addStretch();

    TabStrip1->addTab(cellPage, QStringLiteral(" Cell Properties "));
    TabStrip1->setTabToolTip(0, QStringLiteral("Change Cell colors, alignment, span"));
    TabStrip1->addTab(sizePage, QStringLiteral(" Change Table size "));
    TabStrip1->setTabToolTip(1, QStringLiteral("Change the number of rows and columns in the table"));

    // Only the OK button of the row is kept; closing the window is the way to leave without
    // writing.
    cmdOK = makeButtonRow(this, "cmdOK", nullptr).ok;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);

    // Setting a span box's text marks it, whether typed or filled by Form_Load.
    connect(txtRowSpan, &QLineEdit::textChanged, this, [this] { mark(RowSpan); });
    connect(txtColSpan, &QLineEdit::textChanged, this, [this] { mark(ColSpan); });
    txtRowSpan->installEventFilter(this);
    txtColSpan->installEventFilter(this);
    // Both signals mark the field, so picking the entry already shown from the list still counts
    // as a change.
    connect(cmbHorizAlign, &QComboBox::editTextChanged, this, [this] { mark(HorizAlign); });
    connect(cmbHorizAlign, &QComboBox::activated, this, [this] { mark(HorizAlign); });
    connect(cmbVertAlign, &QComboBox::editTextChanged, this, [this] { mark(VertAlign); });
    connect(cmbVertAlign, &QComboBox::activated, this, [this] { mark(VertAlign); });
    const struct {
        Field field;
        QLineEdit *box;
        ColorSwatchLabel *swatch;
    } colourFields[] = {{BgColor, txtBackgroundColor, lblBackgroundColor},
                        {BorderColor, txtBorderColor, lblBorderColor},
                        {BorderHighlight, txtBorderHighlight, lblBorderHighlight},
                        {BorderShadow, txtBorderShadow, lblBorderShadow}};
    for (const auto &f : colourFields) {
        // `f` is captured by value because the local array is gone once the constructor returns.
        connect(f.box, &QLineEdit::textChanged, this, [this, f] { colorBox_Change(f.field, f.box, f.swatch); });
        connect(f.swatch, &ColorSwatchLabel::clicked, this, [this, f] { swatch_Click(f.box, f.swatch); });
    }
    // A span can be stepped up to the table's size.
    connect(UpDown2, &UpDown::changed, this,
            [this] { UpDown2->setMaximum(roundedInt32(leadingNumber(txtRow->text())).value_or(kMaxTableSize)); });
    // The same for columns; a size text that does not fit 32 bits falls back to kMaxTableSize.
    connect(UpDown1, &UpDown::changed, this,
            [this] { UpDown1->setMaximum(roundedInt32(leadingNumber(txtCol->text())).value_or(kMaxTableSize)); });
    // A tab change moves focus to that tab's first box.
    connect(TabStrip1, &QTabWidget::currentChanged, this, &frmTableChange::TabStrip1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTableChange::cmdOK_Click);

    // The fields are filled before fitDialogSize, which gets the size in twips converted to
    // pixels.
    Form_Load();
    fitDialogSize(this, QSize(twipsToPixelsX(4425), twipsToPixelsY(5625)));
}

// Shows the model's counts, opens on the cell tab, and enables the border colour fields only when
// the table has a border string.
void frmTableChange::Form_Load() {
    const TableModel &m = tableModel();
    showCounts();
    TabStrip1->setCurrentIndex(0);
    for (QWidget *w : borderFields)
        w->setEnabled(!m.TableBorderAttribute.isEmpty());

    // The grid cannot change while this dialog is open: what is selected now is what OK writes to.
    targets = grid->targetCells();
    // With more than one cell selected no field is filled, so OK writes only the fields the user
    // changes.
    if (!grid->selection().single())
        return;
    // The current cell's values fill the fields; a stored span reading 0 or nothing leaves its box
    // empty.
    const int r = grid->Row(), c = grid->Col();
    // Filling a field is a change like typing: a field that receives a value is written back as it was.
    if (leadingNumber(m.CellRowSpans.at(r, c)) > 0)
        txtRowSpan->setText(m.CellRowSpans.at(r, c));
    if (leadingNumber(m.CellColSpans.at(r, c)) > 0)
        txtColSpan->setText(m.CellColSpans.at(r, c));
    txtBackgroundColor->setText(m.CellBgColors.at(r, c));
    txtBorderColor->setText(m.CellBorderColors.at(r, c));
    txtBorderHighlight->setText(m.CellBorderColorLights.at(r, c));
    txtBorderShadow->setText(m.CellBorderColorDarks.at(r, c));
    cmbVertAlign->setEditText(m.CellVAligns.at(r, c));
    cmbHorizAlign->setEditText(m.CellAligns.at(r, c));
}

void frmTableChange::showEvent(QShowEvent *event) {
    // Focus is set after the base show so it lands on the row span box once the dialog is visible.
    QDialog::showEvent(event);
    txtRowSpan->setFocus();
}

bool frmTableChange::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A click into a span box marks it, so OK writes the box even when it stays empty.
        if (watched == txtRowSpan)
            mark(RowSpan);
        else if (watched == txtColSpan)
            mark(ColSpan);
    }
    // The click is not consumed; the base class still handles it.
    return QDialog::eventFilter(watched, event);
}

void frmTableChange::TabStrip1_Click(int index) {
    // Tab 0 is the cell page, tab 1 the size page.
    if (index == 0)
        txtRowSpan->setFocus();
    else
        txtRow->setFocus();
}

// Marks the field, then parses the box's hex text with CColor and repaints the swatch from its
// red, green and blue.
void frmTableChange::colorBox_Change(Field field, QLineEdit *box, ColorSwatchLabel *swatch) {
    mark(field);
    CColor color;
    color.ConvertHexToRGB(box->text());
    swatch->showColor(valueFromColor(QColor(color.intRed, color.intGreen, color.intBlue)));
}

void frmTableChange::swatch_Click(QLineEdit *box, ColorSwatchLabel *swatch) {
    QString hex;
    qint32 value = 0;
    // A cancelled pick changes nothing and marks nothing.
    if (!swatch->pickColor(&hex, &value))
        return;
    // setText fires textChanged, so colorBox_Change marks the field and repaints before the picked
    // value is shown directly.
    box->setText(hex);
    box->setFocus();
    swatch->showColor(value);
}

// Puts the model's counts back into the size boxes, so after a refused or declined resize they
// show what the model really holds.
void frmTableChange::showCounts() {
    txtRow->setText(QString::number(tableModel().TableRows));
    txtCol->setText(QString::number(tableModel().TableColumns));
}

void frmTableChange::cmdOK_Click() {
    const TableModel &m = tableModel();
    // Compared as numbers, so only a different value triggers the resize.
    if (leadingNumber(txtRow->text()) != m.TableRows || leadingNumber(txtCol->text()) != m.TableColumns)
        ChangeTableSize();
    // Against the counts the resize has just made.
    if (leadingNumber(txtRowSpan->text()) > leadingNumber(txtRow->text()) ||
        leadingNumber(txtColSpan->text()) > leadingNumber(txtCol->text())) {
        // On a span too large nothing is written and the dialog stays open on the cell tab; a
        // resize already done in this OK stays done.
        prompts().message(
            QStringLiteral("Row or column span cannot be larger than the total number of rows or columns in the table."));
        TabStrip1->setCurrentIndex(0);
        txtRowSpan->setFocus();
        return;
    }
    // Runs after any resize, so ChangeProperties clips the target range to the new counts.
    ChangeProperties();
    accept();
}

void frmTableChange::ChangeTableSize() {
    // Both boxes are checked before either dimension changes, so a bad column count also stops the
    // row resize.
    if (!sizeAccepted(txtRow->text()) || !sizeAccepted(txtCol->text())) {
        prompts().message(QStringLiteral("Enter a number between 1 and 100 for the number of table rows or columns."));
        showCounts();
        txtRowSpan->setFocus();
        return;
    }
    // Rows first, then columns; each may ask its own shrink question, and a No leaves only that
    // dimension as it was.
    resizeTable(Rows, leadingNumber(txtRow->text()));
    resizeTable(Columns, leadingNumber(txtCol->text()));
    showCounts();
    txtRowSpan->setFocus();
}

// Resizes one dimension of the grid and the model together; a count smaller than the current one
// must be confirmed with Yes.
void frmTableChange::resizeTable(Dimension dimension, double count) {
    TableModel &m = tableModel();
    const bool rows = dimension == Rows;
    const QString what = rows ? QStringLiteral("rows") : QStringLiteral("columns");
    if (count < (rows ? m.TableRows : m.TableColumns) &&
        prompts().ask(QStringLiteral("The specified number of %1 is smaller than the existing number of table %1.\r\n"
                                     "If you continue, you will lose the data contained in the removed %1.\r\n\r\n"
                                     "Do you wish to continue?")
                          .arg(what),
                      Prompts::YesNo) != Prompts::Yes)
        return;
    // The grid has one more row and column than the table: 8 table rows give setRows(9).
    const int gridCount = int(roundHalfEven(count + 1));
    if (rows) {
        grid->setRows(gridCount);
        // The model's count is read back from the grid, so it holds what the grid accepted.
        m.TableRows = grid->Rows() - 1;
    } else {
        grid->setCols(gridCount);
        m.TableColumns = grid->Cols() - 1;
    }
    // Drops stored cell values beyond the new counts, then renumbers the headers and moves to the
    // first table cell at (1, 1).
    m.eraseCellsOutside(m.TableRows, m.TableColumns);
    grid->numberHeaders();
    grid->setCurrentCellAt(1, 1);
}

QString frmTableChange::fieldText(Field field) const {
    // The order of the cases matches the arrays in ChangeProperties, since Field(f) and arrays[f]
    // must name the same field.
    switch (field) {
    case RowSpan: return txtRowSpan->text();
    case ColSpan: return txtColSpan->text();
    // Combos give their current text, typed or chosen.
    case HorizAlign: return cmbHorizAlign->currentText();
    case VertAlign: return cmbVertAlign->currentText();
    case BgColor: return txtBackgroundColor->text();
    case BorderColor: return txtBorderColor->text();
    case BorderHighlight: return txtBorderHighlight->text();
    case BorderShadow: return txtBorderShadow->text();
    default: return QString();
    }
}

// Writes each marked field's text into its cell array for every cell in the captured range; an
// empty text is written too, which empties those cells.
void frmTableChange::ChangeProperties() {
    TableModel &m = tableModel();
    CellArray *const arrays[FieldCount] = {&m.CellRowSpans,     &m.CellColSpans,          &m.CellAligns,
                                           &m.CellVAligns,      &m.CellBgColors,          &m.CellBorderColors,
                                           &m.CellBorderColorLights, &m.CellBorderColorDarks};
    // A shrink in the same OK may have removed some of the cells.
    const int lastRow = std::min(targets.endRow, m.TableRows);
    const int lastCol = std::min(targets.endCol, m.TableColumns);
    for (int f = 0; f < FieldCount; ++f) {
        if (!marks[f])
            continue;
        // One value per field, read once and written to all cells of the range.
        const QString value = fieldText(Field(f));
        for (int r = targets.startRow; r <= lastRow; ++r)
            for (int c = targets.startCol; c <= lastCol; ++c)
                arrays[f]->set(r, c, value);
    }
}
