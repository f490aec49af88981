#pragma once
#include <QString>

struct TableModel;

// How the size dialog reads its count boxes and turns its fields into the table model's
// counts and table-level strings. Texts are taken as typed.

// What the four wizard pages hold.
struct TableWizardChoices {
    QString rows, columns;
    QString caption, captionLocation, borderSize;
    QString width, height, cellSpacing, cellPadding;
    QString bgColor, borderColor, borderColorLight, borderColorDark;
};

// What the one-page form holds.
struct TableFormChoices {
    QString caption;
    bool alignTop = false;
    bool alignBottom = false;
    bool border = false;
    QString borderSize, cellSpacing, cellPadding;
    QString bgColor, borderColor, borderColorLight, borderColorDark;
    QString width, height;
};

// A count as stored for the grid: its numeric value plus one, rounded half to even; `unchanged`
// when that does not fit 32 bits.
int storedTableCount(const QString &text, int unchanged = 0);
// A count that the typing check refuses: its numeric value is over 100.
bool countOverLimit(const QString &text);
// A wizard count that may leave page 1: a whole number text with a value of at least 1.
bool wizardCountAccepted(const QString &text);

// A one-page form count: empty or reading 0 gives the default 10 rows or columns; a value over 50
// is too many; a value below 1, or a text that is not a number as a whole ("-3", "0.4",
// "12abc"), is refused rather than giving a table without rows or a count the user did not type.
struct FormCount {
    enum Kind { Stored, TooMany, Refused };
    Kind kind = Stored;
    int stored = 0;  // the count plus one when Stored
};
FormCount readFormCount(const QString &text);

// Opening the dialog empties the border string and the four colour strings.
void clearTableColorAttributes(TableModel &model);
// Finishing the wizard: both counts and all eleven strings. Attribute names are upper case in
// either tag case; the caption element follows the tag case, its placement lower-cased with it.
void storeWizardChoices(TableModel &model, const TableWizardChoices &choices, bool upperCase);
// Finishing the one-page form with counts read by readFormCount: attribute names follow the tag
// case except the bare " BORDER"; the caption's placement value keeps its capital.
void storeFormChoices(TableModel &model, int storedRows, int storedColumns, const TableFormChoices &choices,
                      bool upperCase);
