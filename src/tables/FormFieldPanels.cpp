/*
 * Holds one fixed description for each field kind and hands it out by kind index. Each table entry
 * follows FormFieldPanel's member order: palette caption, title, label-row flag, the seven row
 * marks, the Value caption, then the eight tooltips. A row the kind hides gets an empty tooltip.
 * formFieldPanel is the file's only way out, and it never fails: a bad kind yields the text box's
 * panel.
 */
#include "tables/FormFieldPanels.h"

#include "tables/FormHtml.h"

namespace {
// One-letter aliases keep each table row short; they fill the seven marks from name through
// rows/columns.
constexpr RowMark H = RowMark::Hidden;
constexpr RowMark R = RowMark::Required;
constexpr RowMark O = RowMark::Optional;

// Entry order must match the kind numbering, because formFieldPanel indexes by kind. For example,
// entry 1, the text area, marks name and rows/columns required, value optional, and hides size,
// maxlength, check and source. Only the first six kinds show the label row. The submit button is
// the one kind with an optional name, and the reset button hides its name row entirely.
const FormFieldPanel kPanels[kFormFieldKindCount] = {
    {"Text box", " Text box", true, R, O, O, O, H, H, H, "Default text:",
     "Specify the name of the Text box", "Specify the default text to be displayed in the Text box",
     "Specify the width of the Text box", "Specify the maximum number of characters that can be entered into the Text box",
     "", "", "", ""},
    {"Text area", " Text area", true, R, O, H, H, H, H, R, "Default text:",
     "Specify the name of the Textarea", "Specify the default text to be displayed in the Textarea", "", "", "", "",
     "Specify the number of rows for the Textarea", "Specify the number of columns for the Textarea"},
    {"Dropdown menu", " Dropdown menu", true, R, O, O, H, H, H, H, "Multiple:",
     "Specify the name of the Dropdown menu", "Allows users to select multiple menu items",
     "Specify the width of the Dropdown menu", "", "", "", "", ""},
    {"Password box", " Password", true, R, O, O, O, H, H, H, "Default text:",
     "Specify the name of the Password box", "Specify the default text to be displayed in the Password box",
     "Specify the width of the Password box",
     "Specify the maximum number of characters that can be entered into the Password box", "", "", "", ""},
    {"Check box", " CheckBox", true, R, R, H, H, O, H, H, "Value:",
     "Specify the name of the Checkbox", "Specify the return value of the Checkbox", "", "",
     "Indicates that the Checkbox will be checked by default", "", "", ""},
    {"Radio button", " Radio button", true, R, R, H, H, O, H, H, "Value:",
     "Specify the name of the Radio button", "Specify the return value of the Radio button", "", "",
     "Indicates that the Radio button will be selected by default", "", "", ""},
    {"Image", " Image", false, R, H, H, H, H, R, H, "Value:",
     "Specify the name of the Image", "", "", "", "", "Specify the path and filename of the Image", "", ""},
    {"Hidden field", " Hidden field", false, R, R, H, H, H, H, H, "Value:",
     "Specify the name of the hidden field", "Specify the return value of the hidden field", "", "", "", "", "", ""},
    {"Submit button", " Submit button", false, O, R, H, H, H, H, H, "Button text:",
     "Specify the name of the Submit button", "Specify the text to be displayed on the button", "", "", "", "", "", ""},
    {"Reset button", " Reset button", false, H, R, H, H, H, H, H, "Button text:",
     "", "Specify the text to be displayed on the button", "", "", "", "", "", ""},
    {"JavaScript button", " JavaScript button", false, R, R, H, H, H, H, H, "Button text:",
     "Specify the name of the button", "Specify the text to be displayed on the button", "", "", "", "", "", ""},
};
}

// Clamps instead of failing: kind -1 or 11 both return entry 0, the text box panel, so no caller
// reads past the table.
const FormFieldPanel &formFieldPanel(int kind) {
    return kPanels[kind < 0 || kind >= kFormFieldKindCount ? 0 : kind];
}
