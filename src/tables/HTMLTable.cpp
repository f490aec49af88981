/*
 * Builds and runs the table editor: a grid of the table model's cells, whose texts are typed
 * through the Cell Text box, and a toolbar that stores a font face, size, colour and header mark
 * for the target cells in the model's cell arrays. Key presses on the grid and on the box pass
 * through eventFilter first, so Enter, Tab and typed characters move between cells or fill them
 * instead of acting on controls. The filling flag is set whenever the dialog itself writes into a
 * control, so that control's change handler stores nothing back. Done turns the model and the
 * grid's texts into HTML with tableHtml and inserts it into the page. Preview writes
 * tablePreviewHtml to one fixed file and opens it, and every way of closing erases the cell
 * arrays.
 */
#include "tables/HTMLTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/CommonDialogs.h"
#include "platform/Conversions.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/ToolbarIcons.h"
#include "services/ActiveDocument.h"
#include "services/CColor.h"
#include "services/CFile.h"
#include "services/ColorSwatchLabel.h"
#include "services/ExternalPrograms.h"
#include "services/HtmlEscape.h"
#include "services/Insertion.h"
#include "services/RelativePaths.h"
#include "services/Settings.h"
#include "tables/frmTableChange.h"
#include "tables/TableHtml.h"
#include "tables/TableModel.h"

namespace {
constexpr int kTableHelpTopic = 17;
// Cell text length above which Text7_Change shows its warning; the text is stored in the cell
// either way.
constexpr int kMaxCellText = 255;
// Row height and column width in twips that Form_Load gives every row and column; the scroll bars
// still start at their minimums of 100 and 350.
constexpr int kLoadRowTwips = 600;
constexpr int kLoadColumnTwips = 2500;

// Adds a toolbar action whose data holds its key; Toolbar1_ButtonClick dispatches on that data, so
// the key must match one of the keys it tests.
QAction *toolbarButton(QToolBar *bar, const char *key, const QString &caption, const QString &icon,
                       const QString &tip) {
    QAction *a = bar->addAction(toolbarIcon(icon), caption);
    a->setObjectName(QLatin1String(key));
    a->setData(QLatin1String(key));
    a->setToolTip(tip);
    return a;
}

// A scroll bar whose value in twips becomes every row height or column width; the value is set to
// min before any connection is made, so no change handler runs for it.
QScrollBar *scrollBar(Qt::Orientation o, const char *name, int min, int max, int small, int large, QWidget *parent) {
    auto *s = new QScrollBar(o, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setValue(min);
    return s;
}

}

HTMLTable::HTMLTable(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTMLTable"));
    setWindowTitle(QStringLiteral("Table Wizard"));
    // A fixed-size dialog with only a title and a close button; its size comes from fitDialogSize
    // at the end of the constructor.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, kTableHelpTopic);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnChangeSize = toolbarButton(Toolbar1, "ChangeSize", QStringLiteral("Properties"), QStringLiteral("Table Wizard"),
                                  QStringLiteral("Change Table size and cell properties (colors, alignment, etc.)"));
    btnHeader = toolbarButton(Toolbar1, "Header", QStringLiteral("Header"), QStringLiteral("Bold"),
                              QStringLiteral("Table Heading"));
    // Being checkable, the action is already toggled when actionTriggered reports it, so isChecked
    // gives the new state that Toolbar1_ButtonClick stores.
    btnHeader->setCheckable(true);
    btnInsertImage = toolbarButton(Toolbar1, "InsertImage", QStringLiteral("Image"), QStringLiteral("Image"),
                                   QStringLiteral("Insert image"));
    btnPreview = toolbarButton(Toolbar1, "Preview", QStringLiteral("Preview"), QStringLiteral("Page"),
                               QStringLiteral("Preview the table in a Web browser"));
    Toolbar1->addSeparator();
    cmbFontName = new QComboBox(Toolbar1);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontName->setEditable(true);
    cmbFontName->setInsertPolicy(QComboBox::NoInsert);
    cmbFontName->setMinimumContentsLength(14);
    cmbFontName->setToolTip(QStringLiteral("Font name"));
    cmdBrowseFonts = new QPushButton(QStringLiteral("more"), Toolbar1);
    cmdBrowseFonts->setObjectName(QStringLiteral("cmdBrowseFonts"));
    cmdBrowseFonts->setToolTip(QStringLiteral("Click to browse more fonts..."));
    cmbFontSize = new QComboBox(Toolbar1);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cmbFontSize->setMinimumContentsLength(3);
    cmbFontSize->setToolTip(QStringLiteral("Font size"));
    txtFontColor = new QLineEdit(Toolbar1);
    txtFontColor->setObjectName(QStringLiteral("txtFontColor"));
    // Wide enough for about seven characters, such as a hex colour with its leading #.
    txtFontColor->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
    txtFontColor->setToolTip(QStringLiteral("Font color"));
    picSelectFontColor = new ColorSwatchLabel(QString(), Toolbar1);
    picSelectFontColor->setObjectName(QStringLiteral("picSelectFontColor"));
    picSelectFontColor->setFixedSize(22, 22);
    picSelectFontColor->setToolTip(QStringLiteral("Click to select Font color"));
    for (QWidget *w : std::initializer_list<QWidget *>{cmbFontName, cmdBrowseFonts, cmbFontSize, txtFontColor,
                                                       picSelectFontColor})
        Toolbar1->addWidget(w);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Picture1 = new QWidget(Toolbar2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label22 = new QLabel(QStringLiteral("Cell Text:"), Picture1);
    Label22->setObjectName(QStringLiteral("Label22"));
    Text7 = new QLineEdit(Picture1);
    Text7->setObjectName(QStringLiteral("Text7"));
    auto *cellText = new QHBoxLayout(Picture1);
    cellText->setContentsMargins(4, 2, 4, 2);
    cellText->addWidget(Label22);
    cellText->addWidget(Text7, 1);
    Toolbar2->addWidget(Picture1);

    Grid1 = new TableGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Row heights range over 100 to 1000 twips (steps 10 and 50), column widths over 350 to 2500
    // twips (steps 50 and 200).
    VScroll1 = scrollBar(Qt::Vertical, "VScroll1", 100, 1000, 10, 50, this);
    HScroll1 = scrollBar(Qt::Horizontal, "HScroll1", 350, 2500, 50, 200, this);

    Command1 = new QPushButton(QStringLiteral("&Done"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Enter moves between cells here; it presses no button.
    const ButtonRow row = makeButtonRow(this, nullptr, "Command2", "Command8", kHelpTip, EnterKey::PressesNothing);
    Command2 = row.cancel;
    Command8 = row.help;
    // Neither becomes the dialog's default button when it has the focus, so Enter does not press
    // Done or the font browser.
    for (QPushButton *b : {Command1, cmdBrowseFonts})
        b->setAutoDefault(false);

    // This menu is never shown on a menu bar; it pops up over the grid on a right click and offers
    // only the cell properties window.
    mnuHidden = new QMenu(QStringLiteral("hidden"), this);
    mnuHidden->setObjectName(QStringLiteral("mnuHidden"));
    mnuCellProperties = mnuHidden->addAction(QStringLiteral("Cell Properties..."));
    mnuCellProperties->setObjectName(QStringLiteral("mnuCellProperties"));

    auto *gridArea = new QGridLayout;
    gridArea->setSpacing(0);
    gridArea->addWidget(Grid1, 0, 0);
    gridArea->addWidget(VScroll1, 0, 1);
    gridArea->addWidget(HScroll1, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command8);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Toolbar1);
    layout->addWidget(Toolbar2);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(gridArea, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    connect(Grid1, &QTableWidget::currentCellChanged, this, &HTMLTable::Grid1_CurrentCellChanged);
    connect(Grid1, &QTableWidget::itemSelectionChanged, this, &HTMLTable::Grid1_SelChange);
    connect(Grid1, &QTableWidget::cellClicked, this, &HTMLTable::Grid1_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &HTMLTable::Grid1_DblClick);
    // Context menu requests from a table widget come in viewport coordinates, which
    // Grid1_MouseDown maps to the screen.
    connect(Grid1, &QWidget::customContextMenuRequested, this, &HTMLTable::Grid1_MouseDown);
    // Key presses of the grid and of the cell text box reach eventFilter before those widgets
    // handle them.
    Grid1->installEventFilter(this);
    Text7->installEventFilter(this);
    connect(Text7, &QLineEdit::textChanged, this, &HTMLTable::Text7_Change);
    connect(cmbFontName, &QComboBox::editTextChanged, this, &HTMLTable::cmbFontName_Change);
    connect(cmbFontSize, &QComboBox::editTextChanged, this, &HTMLTable::cmbFontSize_Change);
    connect(txtFontColor, &QLineEdit::textChanged, this, &HTMLTable::txtFontColor_Change);
    connect(cmdBrowseFonts, &QPushButton::clicked, this, &HTMLTable::cmdBrowseFonts_Click);
    connect(picSelectFontColor, &ColorSwatchLabel::clicked, this, &HTMLTable::picSelectFontColor_Click);
    // Every toolbar action, the Header toggle included, arrives here as its key string.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *a) { Toolbar1_ButtonClick(a->data().toString()); });
    connect(mnuCellProperties, &QAction::triggered, this, &HTMLTable::ShowCellProperties);
    connect(VScroll1, &QScrollBar::valueChanged, this, &HTMLTable::VScroll1_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &HTMLTable::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &HTMLTable::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &HTMLTable::Command2_Click);
    connect(Command8, &QToolButton::clicked, this, &HTMLTable::Command8_Click);

    // Form_Load needs the controls and connections above, since setting the current cell fires the
    // grid's signals.
    Form_Load();
    fitDialogSize(this, QSize(twipsToPixelsX(8850), twipsToPixelsY(5955)));
    centreOnScreen(this);
}

// done erases the arrays too; erasing here also covers a dialog destroyed without done being
// called.
HTMLTable::~HTMLTable() { tableModel().eraseCellArrays(); }

void HTMLTable::Form_Load() {
    QStringList faces = {"Terminal", "MS Serif",        "MS Sans Serif", "Courier",     "Symbol",    "Modern",
                         "Marlett",  "Arial",           "Courier New",   "Times New Roman", "Wingdings", "CG Times"};
    // Sorted ignoring case; the boxes are filled under filling because adding items and clearing
    // the index change the edit text, which would otherwise be stored for cells.
    std::sort(faces.begin(), faces.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    filling = true;
    cmbFontName->addItems(faces);
    for (int size = 1; size <= 7; ++size)
        cmbFontSize->addItem(QString::number(size));
    // Index -1 leaves both boxes empty instead of showing their first entry.
    cmbFontName->setCurrentIndex(-1);
    cmbFontSize->setCurrentIndex(-1);
    filling = false;

    // The counts arrive with the number row and column; from here on they are the table's own.
    TableModel &m = tableModel();
    // Clamped to 1 through kMaxTableSize + 1, so the grid has at least its number row and at most
    // kMaxTableSize table rows; for example 4 arriving gives 3 table rows, and TableRows then
    // holds 3.
    Grid1->setRows(std::clamp(m.TableRows, 1, kMaxTableSize + 1));
    Grid1->setCols(std::clamp(m.TableColumns, 1, kMaxTableSize + 1));
    m.TableRows = Grid1->Rows() - 1;
    m.TableColumns = Grid1->Cols() - 1;
    Grid1->numberHeaders();
    // Every row starts 600 twips high and every column 2500 twips wide, converted to pixels by the
    // grid.
    Grid1->setTableRowHeights(kLoadRowTwips);
    Grid1->setTableColumnWidths(kLoadColumnTwips);

    // Cell (1,1) is the first table cell; showCellFormats is called directly as well, for the case
    // where that cell was already current and no change signal comes.
    Grid1->setCurrentCellAt(1, 1);
    showCellFormats();
    Grid1->setFocus();
}

// Done, Cancel, Escape and the close box all arrive here through accept or reject.
void HTMLTable::done(int result) {
    tableModel().eraseCellArrays();
    QDialog::done(result);
}

// ---- Cell texts ----

void HTMLTable::Grid1_CurrentCellChanged() {
    // The box shows the cell; that is no change of the cell's text.
    filling = true;
    // Written under filling, so Text7_Change does not store the text back into the cell as an
    // edit.
    Text7->setText(Grid1->cellText(Grid1->Row(), Grid1->Col()));
    filling = false;
    showCellFormats();
}

void HTMLTable::Grid1_SelChange() { showCellFormats(); }

// A click sends the caret to the end of the cell's text in the box, so typing continues that text.
void HTMLTable::Grid1_Click() {
    Text7->setFocus();
    Text7->deselect();
    Text7->setCursorPosition(Text7->text().size());
}

void HTMLTable::Grid1_DblClick() { Text7->setFocus(); }

// pos is in viewport coordinates, hence the mapping through the viewport.
void HTMLTable::Grid1_MouseDown(const QPoint &pos) { mnuHidden->popup(Grid1->viewport()->mapToGlobal(pos)); }

bool HTMLTable::Grid1_KeyPress(QKeyEvent *event) {
    // Enter moves one row down; on the last row setCurrentCellAt ignores the move, and the key is
    // consumed all the same.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Grid1->setCurrentCellAt(Grid1->Row() + 1, Grid1->Col());
        return true;
    }
    const QString typed = event->text();
    // Only one printable character without Ctrl or Alt starts a cell text; arrows, Tab and
    // shortcuts return false and go on to the grid.
    if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Typing on a cell starts its text afresh.
    Text7->setFocus();
    // Replacing the box's text fires Text7_Change, which stores the typed character as the cell's
    // whole text.
    Text7->setText(typed);
    Text7->setCursorPosition(1);
    // Consumed, so the grid does not also act on the character itself.
    return true;
}

void HTMLTable::Text7_Change() {
    if (filling)
        return;
    const QString text = Text7->text();
    // The length is counted in UTF-16 code units, and the warning comes on every change while the
    // text stays longer than 255.
    if (text.size() > kMaxCellText)
        prompts().message(QStringLiteral("The maximum number of characters in each cell is 255."));
    // setCellText creates the grid item on the cell's first text and ignores a cell outside the
    // table.
    Grid1->setCellText(Grid1->Row(), Grid1->Col(), text);
}

bool HTMLTable::Text7_KeyPress(QKeyEvent *event) {
    const int key = event->key();
    bool handled = false;
    // Enter moves down and Tab moves right, each ignored at the table's edge; Backtab is consumed
    // without moving.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Grid1->setCurrentCellAt(Grid1->Row() + 1, Grid1->Col());
        handled = true;
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Tab moves between cells while the box has the focus, not between controls.
        if (key == Qt::Key_Tab)
            Grid1->setCurrentCellAt(Grid1->Row(), Grid1->Col() + 1);
        handled = true;
    }
    // Typing in the box works on the current cell alone.
    Grid1->setCurrentCellAt(Grid1->Row(), Grid1->Col());
    // Keys left unhandled reach the line edit itself.
    return handled;
}

bool HTMLTable::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The grid's and the box's own handlers decide whether the key is consumed; other events
        // and other watched objects go on to QDialog.
        if (watched == Grid1)
            return Grid1_KeyPress(key);
        if (watched == Text7)
            return Text7_KeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

void HTMLTable::keyPressEvent(QKeyEvent *event) {
    // Escape takes the Cancel path, so the active editor also gets the focus back.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Fonts and header cells ----

void HTMLTable::showCellFormats() {
    // With a larger selection the toolbar keeps what it showed before.
    if (!Grid1->selection().single())
        return;
    const TableModel &m = tableModel();
    const int r = Grid1->Row(), c = Grid1->Col();
    filling = true;
    // The model's arrays are indexed by the same 1-based table row and column as the grid.
    cmbFontName->setEditText(m.CellFontFaces.at(r, c));
    cmbFontSize->setEditText(m.CellFontSizes.at(r, c));
    txtFontColor->setText(m.CellFontColors.at(r, c));
    showSwatch(m.CellFontColors.at(r, c));
    // A header cell is marked by the text 1; any other text, empty included, reads as not a
    // header.
    btnHeader->setChecked(m.CellHeaderFlags.at(r, c) == QLatin1String("1"));
    filling = false;
}

void HTMLTable::storeForSelection(CellArray &array, const QString &value) {
    // A single selected cell stands for the current cell; otherwise every cell in the selection's
    // bounding box gets the value.
    const TableGrid::Range t = Grid1->targetCells();
    for (int r = t.startRow; r <= t.endRow; ++r)
        for (int c = t.startCol; c <= t.endCol; ++c)
            array.set(r, c, value);
}

void HTMLTable::showSwatch(const QString &hex) {
    CColor color;
    // The hex text goes through CColor into red, green and blue, then into the swatch's colour
    // value.
    color.ConvertHexToRGB(hex);
    picSelectFontColor->showColor(valueFromColor(QColor(color.intRed, color.intGreen, color.intBlue)));
}

void HTMLTable::cmbFontName_Change() {
    if (!filling)
        storeForSelection(tableModel().CellFontFaces, cmbFontName->currentText());
}

void HTMLTable::cmbFontSize_Change() {
    if (!filling)
        storeForSelection(tableModel().CellFontSizes, cmbFontSize->currentText());
}

void HTMLTable::txtFontColor_Change() {
    if (filling)
        return;
    storeForSelection(tableModel().CellFontColors, txtFontColor->text());
    // The swatch follows a typed colour only when one cell is selected, matching showCellFormats.
    if (Grid1->selection().single())
        showSwatch(txtFontColor->text());
}

void HTMLTable::cmdBrowseFonts_Click() {
    QFont font;
    if (!cmbFontName->currentText().isEmpty())
        font.setFamily(cmbFontName->currentText());
    // A cancelled font dialog changes nothing.
    if (!commonDialogs().font(font))
        return;
    // Stored also when the box already showed that face: the selection may be larger now.
    filling = true;
    cmbFontName->setEditText(font.family());
    filling = false;
    cmbFontName_Change();
}

void HTMLTable::picSelectFontColor_Click() {
    QString hex;
    if (!picSelectFontColor->pickColor(&hex))
        return;
    // Written under filling and then stored by calling the handler directly, in the same order as
    // cmdBrowseFonts_Click.
    filling = true;
    txtFontColor->setText(hex);
    filling = false;
    txtFontColor_Change();
    Grid1->setFocus();
}

void HTMLTable::Toolbar1_ButtonClick(const QString &key) {
    if (key == QLatin1String("ChangeSize"))
        ShowCellProperties();
    else if (key == QLatin1String("Header"))
        storeForSelection(tableModel().CellHeaderFlags, btnHeader->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    else if (key == QLatin1String("InsertImage"))
        InsertImage();
    else if (key == QLatin1String("Preview"))
        PreviewTableInBrowser();
}

void HTMLTable::InsertImage() {
    CFile file;
    // An empty result means the file browser was cancelled.
    if (file.BrowseForFile(CFile::Graphics).isEmpty())
        return;
    const QWidget *document = activeDocumentWindow();
    // The picture's folder is made relative to the active document, taken from its window title;
    // with no document window an empty title is passed.
    const QString prefix = GetRelativeFolderUrl(document ? document->windowTitle() : QString(), file.Path());
    // insert puts the tag at the caret, replacing any selected text, and its textChanged stores
    // the cell; the path is escaped for the quoted SRC attribute.
    Text7->insert(QStringLiteral("<IMG SRC=\"") + escapeAttribute(prefix + file.Filename()) + QStringLiteral("\" />"));
    // The picture's folder is remembered in the settings with a trailing slash.
    settings().ImageDirectory = file.Path() + QLatin1Char('/');
}

void HTMLTable::ShowCellProperties() {
    // The modal properties window works on the grid itself; nothing is read back here.
    frmTableChange dialog(Grid1, this);
    dialog.exec();
}

// ---- Row heights and column widths ----

void HTMLTable::VScroll1_Change() { Grid1->setTableRowHeights(VScroll1->value()); }

void HTMLTable::HScroll1_Change() { Grid1->setTableColumnWidths(HScroll1->value()); }

// ---- Done, preview, cancel ----

QString HTMLTable::cellTextAt(int row, int column) const { return Grid1->cellText(row, column); }

void HTMLTable::Command1_Click() {
    EmptyUndoBuffer();
    QString head;
    // Tags are upper case when the setting is 1; cell texts come from the grid, everything else
    // from the model, and head stays empty.
    QString body = tableHtml(tableModel(), [this](int r, int c) { return cellTextAt(r, c); },
                             settings().TagCaseUpper == 1);
    InsertHtmlInPage(head, body);
    // The attributes are erased before accept, whose done then erases the cell arrays as well.
    tableModel().eraseCellAttributes();
    accept();
    focusActiveEditor();
}

// One fixed file in the user's data folder, overwritten by each preview.
QString HTMLTable::previewFilePath() { return userDataFolder() + QStringLiteral("/plrntabl.htm"); }

void HTMLTable::PreviewTableInBrowser() {
    const QString text =
        tablePreviewHtml(tableModel(), [this](int r, int c) { return cellTextAt(r, c); }) + QStringLiteral("\r\n");
    const QString path = previewFilePath();
    FileError error;
    // The wait cursor covers only the write and is restored before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = writeTextFile(path, text, TextFileFormat{}, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // Opening an older preview would show a table that is not this one.
        prompts().message(QStringLiteral("Error# ") + QString::number(error.number) + QStringLiteral("\r\n") + path);
        return;
    }
    ShellOpenFile(this, path);
}

void HTMLTable::Command2_Click() {
    // reject goes through done, which erases the cell arrays; the active editor then gets the
    // focus.
    reject();
    focusActiveEditor();
}

void HTMLTable::Command8_Click() { sendHelpKey(this); }
