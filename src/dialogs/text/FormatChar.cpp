/*
 * Runs the Format Text dialog: face, colour, size, position and eleven style boxes, with Label6 as
 * a live preview fed by the change handlers. choices() reads the boxes into FormatTextChoices,
 * which FormatTextHtml turns into tags on OK. A plain OK wraps the selection in the new tags
 * through InsertTagPair. Once editTag has recorded a FONT tag, OK instead rewrites only what
 * changed since then. services().EditTagMode is shared with the insertion code; it is set here
 * during an edit and cleared in done().
 */
#include "dialogs/text/FormatChar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/text/FormatTextHtml.h"
#include "platform/ButtonRow.h"
#include "platform/CommonDialogs.h"
#include "platform/Conversions.h"
#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/ColorSwatchLabel.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/TagText.h"

namespace {
QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption) {
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

}

FormatChar::FormatChar(QWidget *parent) : QDialog(parent) {
    setObjectName("FormatChar");
    setWindowTitle("Format Text");
    setHelpTopic(this, 63);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Combo3 = new QComboBox(this);
    Combo3->setObjectName("Combo3");
    Combo3->setEditable(true);
    // NoInsert keeps typed text out of the list; the typed value is still read as the box's
    // current text.
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->setToolTip("This is the font name to be used.  Multiple names can be used if separated by commas");
    Command1 = new QToolButton(this);
    Command1->setObjectName("Command1");
    Command1->setText("more");
    Command1->setToolTip("Click for more fonts...");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setToolTip("This is the color of the text (in hexadecimal format)");
    lblColor = new ColorSwatchLabel("Select", this);
    lblColor->setObjectName("lblColor");
    lblColor->setToolTip("Click to select color...");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);

    auto *physical = new QGroupBox("Physical Styles", this);
    Check1 = checkBox(physical, "Check1", "Bold");
    Check2 = checkBox(physical, "Check2", "Italic");
    Check3 = checkBox(physical, "Check3", "Underline");
    Check4 = checkBox(physical, "Check4", "Strikethrough");
    Check5 = checkBox(physical, "Check5", "Typewriter Text");
    auto *physicalLayout = new QVBoxLayout(physical);
    for (QCheckBox *c : {Check1, Check2, Check3, Check4, Check5})
        physicalLayout->addWidget(c);
    auto *logical = new QGroupBox("Logical Styles", this);
    Check7 = checkBox(logical, "Check7", "Code <CODE>");
    Check9 = checkBox(logical, "Check9", "Emphasis <EM>");
    Check10 = checkBox(logical, "Check10", "Keyboard <KBD>");
    Check12 = checkBox(logical, "Check12", "Sample <SAMP>");
    Check13 = checkBox(logical, "Check13", "Strong <STRONG>");
    Check14 = checkBox(logical, "Check14", "Variable <VAR>");
    auto *logicalLayout = new QVBoxLayout(logical);
    for (QCheckBox *c : {Check7, Check9, Check10, Check12, Check13, Check14})
        logicalLayout->addWidget(c);

    Frame3 = new QGroupBox("Example", this);
    Frame3->setObjectName("Frame3");
    Frame3->setMinimumSize(twipsToPixelsX(4200), twipsToPixelsY(1000));
    Label6 = new QLabel("Example text", Frame3);
    Label6->setObjectName("Label6");
    // Centred in the frame, a little below its middle to clear the frame's caption.
    auto *example = new QVBoxLayout(Frame3);
    example->setContentsMargins(0, twipsToPixelsY(40), 0, 0);
    example->addWidget(Label6, 0, Qt::AlignCenter);

    const ButtonRow buttons = makeButtonRow(this, "Command3", "Command2", "Command5", kHelpTip);
    Command3 = buttons.ok;
    Command2 = buttons.cancel;
    Command5 = buttons.help;

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Font Face:", this), 0, 0);
    grid->addWidget(Combo3, 0, 1, 1, 2);
    grid->addWidget(Command1, 0, 3);
    grid->addWidget(new QLabel("Font Color:", this), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(lblColor, 1, 2);
    grid->addWidget(new QLabel("Font Size:", this), 2, 0);
    grid->addWidget(Combo1, 2, 1, 1, 2);
    grid->addWidget(new QLabel("Position:", this), 3, 0);
    grid->addWidget(Combo2, 3, 1, 1, 2);
    grid->addWidget(physical, 4, 0, 1, 2);
    grid->addWidget(logical, 4, 2, 1, 2);
    grid->addWidget(Frame3, 5, 0, 1, 4);
    grid->addLayout(buttons.line(), 6, 0, 1, 4);

    // Typing in the face box also reapplies the size box's number, while picking a face from the
    // list changes only the family.
    connect(Combo1, &QComboBox::editTextChanged, this, &FormatChar::Combo1_Change);
    connect(Combo3, &QComboBox::editTextChanged, this, &FormatChar::Combo3_Change);
    connect(Combo3, &QComboBox::textActivated, this, &FormatChar::Combo3_Click);
    // The first four physical styles show in the preview; the others have no look of their own there.
    const std::pair<QCheckBox *, void (QFont::*)(bool)> previewed[] = {
        {Check1, &QFont::setBold}, {Check2, &QFont::setItalic}, {Check3, &QFont::setUnderline}, {Check4, &QFont::setStrikeOut}};
    for (const auto &[box, set] : previewed)
        connect(box, &QCheckBox::toggled, this, [this, set = set](bool on) {
            // Starting from the label's current font keeps the face and size already previewed;
            // only the one style changes.
            QFont f = Label6->font();
            (f.*set)(on);
            setPreviewFont(f);
        });
    connect(lblColor, &ColorSwatchLabel::clicked, this, &FormatChar::lblColor_Click);
    connect(Command1, &QToolButton::clicked, this, &FormatChar::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FormatChar::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &FormatChar::Command2_Click);
    connect(Command5, &QToolButton::clicked, this, [this] { sendHelpKey(this); });

    // Set before Form_Load, because filling the size and face boxes there runs their change
    // handlers, which build on this font.
    setPreviewFont(QFont("Courier New", 12));
    Form_Load();

    // Room for the largest listed size ("7 - large") in any listed face, so its preview shows
    // whole; the fixed border keeps a larger typed size inside the frame instead of growing the window.
    QStringList faces{Label6->font().family(), QString()};
    for (int i = 0; i < Combo3->count(); ++i)
        faces << Combo3->itemText(i);
    int tallest = 0;
    for (const QString &face : faces)
        tallest = std::max(tallest, QFontMetrics(QFont(face, 34)).height());
    Label6->setMinimumHeight(tallest);
    // Fixed only after Label6's minimum height is set, so the window includes that room.
    setFixedSize(sizeHint());
}

void FormatChar::Form_Load() {
    Combo3->addItems({"Arial", "CG Times", "Courier", "Courier New", "Modern", "MS Sans Serif", "MS Serif", "Symbol",
                      "Terminal", "Times New Roman", "Wingdings"});
    // FormatTextHtml matches "Default", "1 - small", "7 - large", "Subscript" and "Superscript" by
    // their text, so renaming one changes what is written.
    Combo1->addItems({"Default", "1 - small", "2", "3", "4", "5", "6", "7 - large"});
    Combo1->setEditText("Default");
    Combo2->addItems({"Normal", "Subscript", "Superscript"});
    Combo2->setEditText("Normal");
    // Setting the remembered face runs the face box's change handler, as typing would.
    Combo3->setEditText(SettingsStore::get(Section::Font, Key::RecentFontName));
}

void FormatChar::setPreviewFont(const QFont &font) { Label6->setFont(font); }

void FormatChar::Combo1_Change(const QString &text) {
    QFont f = Label6->font();
    // Example: "5" gives 17 points, "1 - small" gives 7 and "Default" keeps the current size. "12"
    // also gives 7, since only the first character is checked for 1 and 7.
    f.setPointSize(formatPreviewPointSize(text, f.pointSize()));
    setPreviewFont(f);
}

void FormatChar::Combo3_Change(const QString &text) {
    QFont f = Label6->font();
    f.setFamily(text.trimmed());
    // Four times the size box's number; a box without a number keeps the size.
    const int points = 4 * leadingDigits(Combo1->currentText());
    // Example: with "7 - large" in the size box, a face change sets 28 points; with "Default", the
    // size stays.
    if (points > 0)
        f.setPointSize(points);
    setPreviewFont(f);
}

void FormatChar::Combo3_Click(const QString &text) {
    QFont f = Label6->font();
    // Unlike typing, a pick from the list leaves the preview size alone.
    f.setFamily(text.trimmed());
    setPreviewFont(f);
}

void FormatChar::Command1_Click() {
    // The font dialog opens on the typed face. Accepting writes the chosen family back into the
    // box, whose change handler then updates the preview.
    QFont font(Combo3->currentText().trimmed());
    if (commonDialogs().font(font))
        Combo3->setEditText(font.family());
}

void FormatChar::lblColor_Click() {
    QString hex;
    qint32 value = 0;
    // Nothing changes if no colour is picked. Only a pick colours the preview; text typed into
    // Text1 has no handler.
    if (!lblColor->pickColor(&hex, &value))
        return;
    Text1->setText(hex);
    QPalette p = Label6->palette();
    p.setColor(QPalette::WindowText, colorFromValue(value));
    Label6->setPalette(p);
    Text1->setFocus();
}

void FormatChar::Command3_Click() {
    const FormatTextChoices c = choices();
    // The face is saved on every OK, even when empty, and Form_Load restores it next time.
    SettingsStore::save(Section::Font, Key::RecentFontName, c.face);
    FormatTextTags tags = formatTextTags(c);

    // QPointer reads null if the insertions below destroy the editor; the later check on ed relies
    // on this.
    QPointer<RichTextBox> ed = activeEditor();
    // Edit Tag path: editTag recorded a FONT start tag and something is selected.
    if (ed && !editedTag.isEmpty() && ed->SelLength() > 0) {
        // Old and new box values both go in, so only attributes changed since editTag are written
        // over the old tag's text.
        const QString font = editedFontTag(editedTag, filled, c, settings().TagCaseUpper == 1);
        // A FONT tag left with no attribute at all goes, as a new one would never be written.
        if (!readTag(font).isBare()) {
            writeEditedFontTag(font, tags.close);
            accept();
            focusActiveEditor();
            return;
        }
    }
    if (ed && services().EditTagMode == 1 && ed->SelLength() > 0) {
        // Re-editing a FONT start tag: its end tag becomes the new closing text, so the styles
        // added here close where the old FONT closed and no tag is left open. A start tag that
        // was never closed gets only the new FONT tag, since its styles would have no end.
        const int start = ed->SelStart();
        const int length = ed->SelLength();
        // The search starts just after the selected start tag.
        const TextRange end = matchingFontEndTag(ed->Text(), start + length);
        if (end.start < 0) {
            tags = formatTextTags(c, true);
        } else {
            ed->select(end.start, end.length);
            // With no attributes and no styles the close text is empty, so the old end tag is
            // simply deleted.
            if (tags.close.isEmpty())
                ed->setSelText(QString());
            else
                InsertHtmlAtCaret(tags.close);
            // Reselecting the start tag and restoring edit mode prepare InsertTagPair to write
            // over the old start tag.
            if (ed) {
                ed->select(start, length);
                services().EditTagMode = 1;
            }
        }
    }
    InsertTagPair(tags.open, tags.close, false);
    accept();
    focusActiveEditor();
}

void FormatChar::writeEditedFontTag(const QString &font, const QString &closeForRepeat) {
    QPointer<RichTextBox> ed = activeEditor();
    // The same choices without face, colour and size give only style and position tags, with no
    // FONT of their own.
    FormatTextChoices styleChoices = choices();
    styleChoices.face.clear();
    styleChoices.color.clear();
    styleChoices.size.clear();
    const FormatTextTags styles = formatTextTags(styleChoices);
    QString opening = font;
    const int start = ed->SelStart();
    const int length = ed->SelLength();
    // With no styles there is nothing to close, so the search is skipped and the empty range
    // counts as not found.
    const TextRange end = styles.open.isEmpty() ? TextRange{} : matchingFontEndTag(ed->Text(), start + length);
    // If no matching end tag is found, the styles are left out, so none is left open.
    if (end.start >= 0) {
        // The styles added close just inside the old FONT's own end tag, which stays as written.
        ed->select(end.start, 0);
        InsertHtmlAtCaret(styles.close);
        if (!ed)
            return;
        ed->select(start, length);
        // Style tags follow the tag case setting: kept upper or folded by foldTagCase.
        opening += settings().TagCaseUpper == 1 ? styles.open : foldTagCase(styles.open);
    }
    services().EditTagMode = 1;
    // An unchanged tag writes nothing and ends edit mode; any change is written through
    // InsertTagPair with edit mode on.
    if (opening == editedTag)
        services().EditTagMode = 0;
    else
        InsertTagPair(opening, closeForRepeat, true);
}

FormatTextChoices FormatChar::choices() const {
    FormatTextChoices c;
    c.face = Combo3->currentText();
    c.color = Text1->text();
    c.size = Combo1->currentText();
    c.position = Combo2->currentText();
    // This order must match kStyleTags in FormatTextHtml: Check1 to Check5 are B, I, U, S and TT,
    // and Check7 to Check14 are CODE, EM, KBD, SAMP, STRONG and VAR.
    const QCheckBox *boxes[11] = {Check1, Check2, Check3, Check4, Check5, Check7, Check9, Check10, Check12, Check13, Check14};
    for (int i = 0; i < 11; ++i)
        c.styles[size_t(i)] = boxes[i]->isChecked();
    return c;
}

void FormatChar::editTag(const QString &tag) {
    // filled takes a snapshot of the pre-filled boxes, so this must be called after they are
    // filled and before the user changes anything.
    editedTag = tag;
    filled = choices();
}

void FormatChar::Command2_Click() {
    reject();
    focusActiveEditor();
}

void FormatChar::done(int result) {
    // accept and reject both end here, so edit mode never outlives the dialog.
    services().EditTagMode = 0;
    QDialog::done(result);
}
