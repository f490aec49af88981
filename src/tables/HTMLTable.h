#pragma once
#include <QDialog>

#include "tables/TableGrid.h"

class CellArray;
class ColorSwatchLabel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class QWidget;

// The table editor: the table of the table model on a grid, where the user types each cell's
// text, gives cells a font, marks header cells, puts pictures into cells, changes spans, colours
// and size, previews the table, and finally inserts it into the page (Done) or drops it.
class HTMLTable : public QDialog {
    Q_OBJECT
public:
    explicit HTMLTable(QWidget *parent = nullptr);
    ~HTMLTable() override;

    // Closing in any way erases every cell array of the table model.
    void done(int result) override;

    QToolBar *Toolbar1 = nullptr;
    QAction *btnChangeSize = nullptr;   // key "ChangeSize"
    QAction *btnHeader = nullptr;       // key "Header", a toggle
    QAction *btnInsertImage = nullptr;  // key "InsertImage"
    QAction *btnPreview = nullptr;      // key "Preview"
    QComboBox *cmbFontName = nullptr;
    QPushButton *cmdBrowseFonts = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QLineEdit *txtFontColor = nullptr;
    ColorSwatchLabel *picSelectFontColor = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label22 = nullptr;
    QLineEdit *Text7 = nullptr;
    TableGrid *Grid1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QPushButton *Command1 = nullptr;  // Done
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help
    QMenu *mnuHidden = nullptr;
    QAction *mnuCellProperties = nullptr;

    // Writes the table's preview page and opens it in the Web browser.
    void PreviewTableInBrowser();
    // Where the preview page is written: the user's data folder.
    static QString previewFilePath();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Grid1_CurrentCellChanged();
    void Grid1_SelChange();
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_MouseDown(const QPoint &pos);
    bool Grid1_KeyPress(QKeyEvent *event);
    void Text7_Change();
    bool Text7_KeyPress(QKeyEvent *event);
    void cmbFontName_Change();
    void cmbFontSize_Change();
    void txtFontColor_Change();
    void cmdBrowseFonts_Click();
    void picSelectFontColor_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void InsertImage();
    void ShowCellProperties();
    void VScroll1_Change();
    void HScroll1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command8_Click();

    // Shows the current cell's font and header mark in the toolbar when it is the only one selected.
    void showCellFormats();
    // Stores a value in one array for every selected cell.
    void storeForSelection(CellArray &array, const QString &value);
    void showSwatch(const QString &hex);
    // The grid's text of table cell (row, column).
    QString cellTextAt(int row, int column) const;

    // Set while the window itself fills a control, so its change stores nothing.
    bool filling = false;
};
