#pragma once

// How the form builder presents each field kind: its palette caption, the attribute panel's
// title, which rows the panel shows with their marks, the Value row's caption and the tooltips.

enum class RowMark { Hidden, Required, Optional };

struct FormFieldPanel {
    const char *paletteCaption;
    const char *title;
    bool labelRow;  // the "Form Field Label:" row
    RowMark name, value, size, maxlength, check, source, rowsColumns;
    const char *valueCaption;  // "Multiple:" for the dropdown, whose Value row holds its check box
    // Tooltips of the visible inputs; the value tip belongs to the dropdown's check box.
    const char *nameTip, *valueTip, *sizeTip, *maxlengthTip, *checkTip, *sourceTip, *rowsTip, *columnsTip;
};

// The panel of kind 0 to 10 (FormFieldKind).
const FormFieldPanel &formFieldPanel(int kind);
