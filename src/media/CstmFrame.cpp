/*
 * Builds and runs the custom-made frames wizard, a fixed-size dialog laid out in form units whose
 * pages share one area and are swapped by hiding and showing group boxes. intWizardStep counts the
 * page. Next (Command1_Click) advances it and acts on the page being left, Previous
 * (Command2_Click) steps it back and restores that page, and leaving the last page writes the
 * frameset through customFramesetHtml. List1_Click keeps the preview and both pages' rows in step
 * with the chosen layout. The two fit functions enlarge the window for the user's font before the
 * first layout is selected.
 */
#include "media/CstmFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "media/BrowsedFile.h"
#include "media/CustomFramesetHtml.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/ColorizeEditor.h"
#include "services/Settings.h"

namespace {

// Converts a rectangle given in form units into widget pixels through px; every fixed position in
// this dialog goes through this function or px.
void place(QWidget *w, int left, int top, int width, int height) { w->setGeometry(px(left), px(top), px(width), px(height)); }

const QString kLayoutInstruction =
    QStringLiteral("Select a Frame configuration from the list below and then click the 'Next' button.");
const QString kUrlInstruction = QStringLiteral(
    "Enter the appropriate URLs (Web page addresses) for each specific frame in the layout.  Then press the 'Next' button.");
const QString kNameInstruction = QStringLiteral(
    "Enter names for each frame in the layout.  The names are used to later reference the frames in your Web pages.  "
    "Note that the names are case-sensitive.  Default names will be used if you do not specify them.");

// The slot order is Top, Main, Bottom, Side throughout: the columns of kPlacements, the preview
// labels in List1_Click and the row index of the URL and name boxes all use it.
const char *const kSlotWords[] = {"Top", "Main", "Bottom", "Side"};
const char *const kSlotTips[] = {"top", "main", "bottom", "side"};

// The preview labels of each layout, left, top, width, height in twips; a zero width hides one.
struct Placement {
    int left, top, width, height;
};
// One row per entry of List1 in list order and one column per slot. List1_Click reads an entry
// only for the slots customFrameLayoutSlots reports as used, so the zero entries are never placed.
const Placement kPlacements[10][4] = {
    {{120, 240, 3560, 420}, {120, 720, 3560, 2620}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {120, 240, 3560, 2620}, {120, 2920, 3560, 420}, {0, 0, 0, 0}},
    {{120, 240, 3560, 420}, {120, 720, 3560, 2160}, {120, 2920, 3560, 420}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {780, 240, 2895, 3100}, {0, 0, 0, 0}, {120, 240, 615, 3100}},
    {{780, 240, 2895, 420}, {780, 720, 2895, 2620}, {0, 0, 0, 0}, {120, 240, 615, 3100}},
    {{120, 240, 3560, 420}, {780, 720, 2895, 2620}, {0, 0, 0, 0}, {120, 720, 615, 2620}},
    {{0, 0, 0, 0}, {780, 240, 2895, 2620}, {780, 2920, 2895, 420}, {120, 240, 615, 3100}},
    {{0, 0, 0, 0}, {780, 240, 2895, 2620}, {120, 2920, 3560, 420}, {120, 240, 615, 2620}},
    {{780, 240, 2895, 420}, {780, 720, 2895, 2160}, {780, 2920, 2895, 420}, {120, 240, 615, 3100}},
    {{120, 240, 3560, 420}, {780, 720, 2895, 2160}, {120, 2920, 3560, 420}, {120, 720, 615, 2160}},
};

QLabel *frameLabel(QWidget *parent, const char *name, const char *text) {
    auto *l = named(new QLabel(QLatin1String(text), parent), name);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);  // the narrow side frame shows its name on two lines
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QGroupBox *boldGroup(QWidget *parent, const char *name, const char *title) {
    auto *g = named(new QGroupBox(QLatin1String(title), parent), name);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return g;
}

// A caption wider than its place in the user's font gets the room it needs.
void fitLabelWidth(QLabel *label) {
    // Only ever widens: a size hint narrower than the designed width keeps the designed width.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

}  // namespace

CstmFrame::CstmFrame(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CstmFrame"));
    setWindowTitle(QStringLiteral("Custom-Made Frames"));
    setHelpTopic(this, 32);

    lblHeadingBkg = named(new QLabel(this), "lblHeadingBkg");
    lblHeadingBkg->setAutoFillBackground(true);
    lblHeadingBkg->setStyleSheet(QStringLiteral("background: white;"));
    lblHeading = named(new QLabel(this), "lblHeading");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblHeading->setFont(bold);
    lblHeadingText = named(new QLabel(this), "lblHeadingText");
    lblHeadingText->setWordWrap(true);
    lblHeadingText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The preview sits on the left; the layout list, the URL page, the names page and the closing
    // note all occupy the same right-hand area, one at a time.
    Frame1 = boldGroup(this, "Frame1", "Preview");
    place(Frame1, 160, 960, 3855, 3465);
    lblTopFrame = frameLabel(Frame1, "lblTopFrame", "Top Frame");
    lblMainFrame = frameLabel(Frame1, "lblMainFrame", "Main Frame");
    lblBottomFrame = frameLabel(Frame1, "lblBottomFrame", "Bottom Frame");
    lblSideFrame = frameLabel(Frame1, "lblSideFrame", "Side Frame");

    Label6 = named(new QLabel(QStringLiteral("Frame Configuration:"), this), "Label6");
    QFont labelBold = Label6->font();
    labelBold.setBold(true);
    Label6->setFont(labelBold);
    Label6->move(px(4200), px(1005));
    Label6->adjustSize();
    List1 = named(new QListWidget(this), "List1", "Click here to select a frame layout");
    place(List1, 4200, 1320, 3525, 2205);
    List1->setBackgroundRole(QPalette::Button);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Frame3 = boldGroup(this, "Frame3", "Specify Frame URLs");
    frameFrameNames = boldGroup(this, "frameFrameNames", "Specify Frame names");
    // Row i on both pages belongs to slot i and sits 640 units below row i - 1, so List1_Click can
    // show or hide a slot's row by its index.
    for (int i = 0; i < 4; ++i) {
        const QString word = QLatin1String(kSlotWords[i]);
        Label7[size_t(i)] = new QLabel(word + QStringLiteral(" Frame URL:"), Frame3);
        Label7[size_t(i)]->setObjectName(QStringLiteral("Label7(%1)").arg(i));
        place(Label7[size_t(i)], 240, 360 + 640 * i, 1695, 255);
        fitLabelWidth(Label7[size_t(i)]);
        Combo1[size_t(i)] = new QComboBox(Frame3);
        Combo1[size_t(i)]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[size_t(i)]->setEditable(true);
        Combo1[size_t(i)]->setInsertPolicy(QComboBox::NoInsert);
        Combo1[size_t(i)]->setToolTip(QStringLiteral("This is the Web page address (URL) of the %1 frame")
                                          .arg(QLatin1String(kSlotTips[i])));
        place(Combo1[size_t(i)], 360, 600 + 640 * i, 2535, 315);
        cmdBrowse[size_t(i)] = new QToolButton(Frame3);
        cmdBrowse[size_t(i)]->setObjectName(QStringLiteral("cmdBrowse(%1)").arg(i));
        cmdBrowse[size_t(i)]->setToolTip(QStringLiteral("Browse for Web page..."));
        cmdBrowse[size_t(i)]->setText(QStringLiteral("..."));
        place(cmdBrowse[size_t(i)], 3000, 600 + 640 * i, 350, 320);
        // i is captured by value, so each button browses into its own box.
        connect(cmdBrowse[size_t(i)], &QToolButton::clicked, this, [this, i] { cmdBrowse_Click(i); });

        lblFrameName[size_t(i)] = new QLabel(word + QStringLiteral(" Frame name:"), frameFrameNames);
        lblFrameName[size_t(i)]->setObjectName(QStringLiteral("lblFrameName(%1)").arg(i));
        place(lblFrameName[size_t(i)], 240, 360 + 640 * i, 1695, 255);
        fitLabelWidth(lblFrameName[size_t(i)]);
        txtFrameName[size_t(i)] = new QLineEdit(frameFrameNames);
        txtFrameName[size_t(i)]->setObjectName(QStringLiteral("txtFrameName(%1)").arg(i));
        txtFrameName[size_t(i)]->setToolTip(QStringLiteral("This is the name of the %1 frame.  The default name is '%2'")
                                                .arg(word, QLatin1String(kSlotTips[i])));
        place(txtFrameName[size_t(i)], 360, 600 + 640 * i, 2895, 285);
    }
    // Both pages take the same rectangle as the list and start hidden; only the layout page shows
    // at first.
    place(Frame3, 4200, 960, 3570, 3015);
    place(frameFrameNames, 4200, 960, 3570, 3015);
    Frame3->hide();
    frameFrameNames->hide();

    Label8 = named(new QLabel(QStringLiteral(
                       "Default frame sizes have been used.  They can be edited in the HTML code by changing the "
                       "existing percentages or by specifying dimensions in pixels.\n\nOther frame properties can "
                       "be added.  Check the help file for other properties that you can use."),
                   this), "Label8");
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label8, 4230, 1200, 3375, 2535);
    Label8->hide();

    Command2 = named(new QPushButton(QStringLiteral("< &Previous"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("&Next >"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    place(Command2, 4200, 4080, 1095, 345);
    place(Command1, 5400, 4080, 1095, 345);
    place(Command3, 6780, 4080, 1095, 345);
    // Enter presses Next; Previous and Cancel do not become the default button when they take
    // focus.
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    Command3->setAutoDefault(false);

    // currentRowChanged also fires on arrow-key moves, so the preview follows the keyboard as well
    // as clicks.
    connect(List1, &QListWidget::currentRowChanged, this, &CstmFrame::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &CstmFrame::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CstmFrame::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CstmFrame::Command3_Click);

    Form_Load();
}

void CstmFrame::Form_Load() {
    setFixedSize(px(8145), px(4965));
    List1->addItems(customFrameLayoutNames());
    // Each URL box lists favourites 1 to 20, with entry 0 left out, but starts with empty text, so
    // Next on the URL page requires an address to be typed or chosen.
    for (QComboBox *box : Combo1) {
        for (int i = 1; i <= 20; ++i)
            box->addItem(settings().FavoriteURLs[size_t(i)]);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // Previous starts disabled because step 0 has no page before it.
    Command2->setEnabled(false);
    place(lblHeadingBkg, 0, 0, 8145, 855);
    lblHeading->move(px(120), px(60));
    lblHeading->setText(QStringLiteral("Custom-made Frames"));
    lblHeading->adjustSize();
    place(lblHeadingText, 360, 360, 8145 - 600, 450);
    lblHeadingText->setText(kLayoutInstruction);
    // The list is fitted first because it may widen the heading text, and fitHeadingBand wraps the
    // instructions at that final width.
    fitLayoutList();
    fitHeadingBand();
    // Selecting row 0 after the fitting drives List1_Click through currentRowChanged, which places
    // the preview for the first layout.
    List1->setCurrentRow(0);
}

// The ten layout names show whole and all at once in the user's font: the list grows to hold them,
// and the window and the buttons below it make room.
void CstmFrame::fitLayoutList() {
    List1->ensurePolished();
    const int frame = 2 * List1->frameWidth();
    int rows = 0;
    for (int i = 0; i < List1->count(); ++i)
        rows += List1->sizeHintForRow(i);
    // Width wanted: the widest name plus the frame and a px(120) margin. For example, a 235-pixel
    // list whose widest row needs 250, with a 4-pixel frame and an 8-pixel margin, grows by dx =
    // 27.
    const int dx = std::max(0, List1->sizeHintForColumn(0) + frame + px(120) - List1->width());
    // Height wanted: all row heights summed, so every name shows without scrolling.
    const int dy = std::max(0, rows + frame - List1->height());
    if (dx == 0 && dy == 0)
        return;
    List1->resize(List1->width() + dx, List1->height() + dy);
    // The URL page, the names page and the note share the list's area and grow with it; the
    // buttons below it move by the same amounts.
    for (QWidget *w : {static_cast<QWidget *>(Frame3), static_cast<QWidget *>(frameFrameNames), static_cast<QWidget *>(Label8)})
        w->resize(w->width() + dx, w->height() + dy);
    for (QPushButton *b : {Command1, Command2, Command3})
        b->move(b->x() + dx, b->y() + dy);
    // Only the heading band's width follows here; its height is left to fitHeadingBand.
    for (QWidget *band : {static_cast<QWidget *>(lblHeadingBkg), static_cast<QWidget *>(lblHeadingText)})
        band->resize(band->width() + dx, band->height());
    setFixedSize(width() + dx, height() + dy);
}

// The band is sized for the longest instruction in the user's font: when that needs more lines
// than the band holds, the band and the window grow and everything below moves down alike.
void CstmFrame::fitHeadingBand() {
    // A very tall rectangle lets boundingRect report the full wrapped height at the text label's
    // current width.
    const QRect room(0, 0, lblHeadingText->width(), 10000);
    int needed = 0;
    // Only the three page instructions are measured; the final page's text is not part of this
    // list.
    for (const QString &text : {kLayoutInstruction, kUrlInstruction, kNameInstruction})
        needed = std::max(needed, lblHeadingText->fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height());
    // For example, a 30-pixel text label whose longest instruction wraps to 45 pixels gives extra
    // = 15, so every other child moves 15 down and the window grows by 15.
    const int extra = needed - lblHeadingText->height();
    if (extra <= 0)
        return;
    // Only direct children move, and the boxes inside the group boxes travel with their parents;
    // top-level windows owned by the dialog are skipped.
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && w != lblHeadingBkg && w != lblHeading && w != lblHeadingText)
            w->move(w->x(), w->y() + extra);
    }
    lblHeadingBkg->resize(lblHeadingBkg->width(), lblHeadingBkg->height() + extra);
    lblHeadingText->resize(lblHeadingText->width(), needed);
    setFixedSize(width(), height() + extra);
}

void CstmFrame::List1_Click() {
    const int layout = List1->currentRow();
    // A row of -1 means no row is current; rows past 9 have no kPlacements entry.
    if (layout < 0 || layout >= 10)
        return;
    const QList<int> used = customFrameLayoutSlots(layout);
    const std::array<QLabel *, 4> labels{lblTopFrame, lblMainFrame, lblBottomFrame, lblSideFrame};
    for (int slot = 0; slot < 4; ++slot) {
        // A slot's rows on both pages hide together with its preview label; the URL check in
        // Command1_Click and the focus choices rely on these hidden flags.
        const bool shown = used.contains(slot);
        const Placement &p = kPlacements[layout][slot];
        // Hidden labels keep their old geometry; only shown ones are placed.
        if (shown)
            place(labels[size_t(slot)], p.left, p.top, p.width, p.height);
        labels[size_t(slot)]->setVisible(shown);
        for (QWidget *w : {static_cast<QWidget *>(Label7[size_t(slot)]), static_cast<QWidget *>(Combo1[size_t(slot)]),
                           static_cast<QWidget *>(cmdBrowse[size_t(slot)]),
                           static_cast<QWidget *>(lblFrameName[size_t(slot)]),
                           static_cast<QWidget *>(txtFrameName[size_t(slot)])})
            w->setVisible(shown);
    }
}

void CstmFrame::showUrlPage() {
    Command2->setEnabled(true);
    Label6->hide();
    List1->hide();
    Frame3->show();
    lblHeadingText->setText(kUrlInstruction);
    Label8->hide();
    // isHidden tests the box's own flag, which List1_Click sets; for a layout without the top
    // slot, the focus stays where it was.
    if (!Combo1[0]->isHidden())
        Combo1[0]->setFocus();
}

void CstmFrame::Command1_Click() {
    // intWizardStep now names the page being entered, while the switch acts on the page being
    // left: 0 layout, 1 URLs, 2 names, 3 or more the closing note.
    const qint16 leaving = intWizardStep++;
    switch (leaving) {
    case 0:
        showUrlPage();
        break;
    case 1:
        for (QComboBox *box : Combo1) {
            // Only the boxes of the layout's slots are required; hidden rows may stay empty.
            if (!box->isHidden() && box->currentText().isEmpty()) {
                prompts().message(QStringLiteral("Please enter a URL for each frame."));
                // Undoes the increment so the wizard stays on the URL page.
                intWizardStep = 1;
                showUrlPage();
                box->setFocus();
                return;
            }
        }
        Frame3->hide();
        frameFrameNames->show();
        lblHeadingText->setText(kNameInstruction);
        if (!txtFrameName[0]->isHidden())
            txtFrameName[0]->setFocus();
        break;
    case 2:
        // Leaving the names page shows the closing note and turns Next into Done.
        Command1->setText(QStringLiteral("Done"));
        lblHeadingText->setText(QStringLiteral("Click the 'Done' button to finish!"));
        Label8->show();
        frameFrameNames->hide();
        break;
    default: {
        // Leaving the closing note writes the frameset and closes the dialog as accepted, whether
        // or not an editor was open to receive the frameset.
        EnterFrameWiz();
        // Recoloured whatever the colouring switch says: the new block came in as plain text.
        if (RichTextBox *editor = activeEditor()) {
            const SettingVariables &s = settings();
            ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
        }
        accept();
        break;
    }
    }
}

void CstmFrame::Command2_Click() {
    // Pre-decrement: the switch sees the page being returned to.
    switch (--intWizardStep) {
    case 0:
        Command2->setEnabled(false);
        Frame3->hide();
        Label6->show();
        List1->show();
        Label8->hide();
        lblHeadingText->setText(kLayoutInstruction);
        break;
    case 1:
        Label8->hide();
        frameFrameNames->hide();
        Frame3->show();
        // Case 1 is reached from the names page; resetting the label leaves Next as Form_Load
        // first set it.
        Command1->setText(QStringLiteral("&Next >"));
        lblHeadingText->setText(kUrlInstruction);
        break;
    case 2:
        Frame3->hide();
        Label8->hide();
        frameFrameNames->show();
        // Coming back from the closing note takes the Done label off Next.
        Command1->setText(QStringLiteral("&Next"));
        lblHeadingText->setText(kNameInstruction);
        break;
    default:
        intWizardStep = 0;  // Previous is disabled on the first page
        break;
    }
}

void CstmFrame::Command3_Click() {
    // The dialog is rejected first, then focus goes back to the page's editor when one is open.
    reject();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void CstmFrame::cmdBrowse_Click(int index) {
    CFile file;
    // An empty file name after browsing means nothing was chosen, and the box keeps its text.
    file.BrowseForFile(CFile::WebPages);
    if (!file.Filename().isEmpty()) {
        Combo1[size_t(index)]->setEditText(relativeToActivePage(file));
        // The chosen folder, with a trailing slash added, is stored as the working directory
        // setting.
        settings().WorkingDirectory = file.Path() + QLatin1Char('/');
    }
    // Focus returns to the box whether or not a file was chosen.
    Combo1[size_t(index)]->setFocus();
}

void CstmFrame::EnterFrameWiz() {
    RichTextBox *editor = activeEditor();
    // Without an active editor nothing is written, and Command1_Click still closes the dialog.
    if (!editor)
        return;
    std::array<QString, 4> urls, names;
    // All four slots are passed, hidden ones included, with their text as typed; the layout index
    // goes along so the frameset follows the chosen layout.
    for (size_t i = 0; i < 4; ++i) {
        urls[i] = Combo1[i]->currentText();
        names[i] = txtFrameName[i]->text();
    }
    // The frameset goes in through the editor's setSelText, then focus returns to the editor.
    editor->setSelText(customFramesetHtml(List1->currentRow(), urls, names));
    editor->setFocus();
}
