#pragma once
#include <QDialog>

#include "tables/TableGrid.h"

class ColorSwatchLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UpDown;

// Cell properties over the table editor: spans, alignments and colours of the selected cells
// (only the fields the user changed are written) and the table's number of rows and columns.
class frmTableChange : public QDialog {
    Q_OBJECT
public:
    frmTableChange(TableGrid *grid, QWidget *parent = nullptr);

    QTabWidget *TabStrip1 = nullptr;
    QLineEdit *txtRowSpan = nullptr;
    UpDown *UpDown2 = nullptr;
    QLineEdit *txtColSpan = nullptr;
    UpDown *UpDown1 = nullptr;
    QComboBox *cmbHorizAlign = nullptr;
    QComboBox *cmbVertAlign = nullptr;
    QLineEdit *txtBackgroundColor = nullptr;
    QLineEdit *txtBorderColor = nullptr;
    QLineEdit *txtBorderHighlight = nullptr;
    QLineEdit *txtBorderShadow = nullptr;
    ColorSwatchLabel *lblBackgroundColor = nullptr;
    ColorSwatchLabel *lblBorderColor = nullptr;
    ColorSwatchLabel *lblBorderHighlight = nullptr;
    ColorSwatchLabel *lblBorderShadow = nullptr;
    QLineEdit *txtRow = nullptr;
    UpDown *UpDown4 = nullptr;
    QLineEdit *txtCol = nullptr;
    UpDown *UpDown3 = nullptr;
    QPushButton *cmdOK = nullptr;

    // Checks the two size boxes, then grows or shrinks the grid and the table model.
    void ChangeTableSize();
    // Writes the changed fields into the cells that were selected when OK was pressed.
    void ChangeProperties();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The eight fields, in the order of their arrays.
    enum Field { RowSpan, ColSpan, HorizAlign, VertAlign, BgColor, BorderColor, BorderHighlight, BorderShadow, FieldCount };

    void Form_Load();
    void TabStrip1_Click(int index);
    void cmdOK_Click();
    void mark(Field field) { marks[field] = true; }
    void colorBox_Change(Field field, QLineEdit *box, ColorSwatchLabel *swatch);
    void swatch_Click(QLineEdit *box, ColorSwatchLabel *swatch);
    // Asks before a shrink; resizes the rows or the columns of the grid and the model.
    enum Dimension { Rows, Columns };
    void resizeTable(Dimension dimension, double count);
    void showCounts();
    QString fieldText(Field field) const;

    TableGrid *grid;
    bool marks[FieldCount] = {};
    TableGrid::Range targets;  // the cells OK writes to, taken before any resize
    QList<QWidget *> borderFields;
};
