/*
 * Two-page wizard held in a QStackedWidget. On page 0, four scrollbars move four blue lines over a
 * drawn page. Next turns the bar values into row and column splits, stores them in the intRowSize
 * and intColSize fields and counts the cells. On page 1, each press of Command5 stores one FRAME
 * tag in strFrameTags at intCurrentFrame and moves on to the next cell. After the last cell it
 * builds the frameset from those fields, puts it into the active editor's selection and accepts.
 * The constructor ends with Form_Load, which sets up the lists and the cell counter that the later
 * steps rely on.
 */
#include "media/FrameMaker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/BrowsedFile.h"
#include "media/FramesetHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/UpDown.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/FavoriteUrls.h"
#include "services/Insertion.h"
#include "services/Settings.h"

namespace {

// The 0 to 100 range is read as percent by frameSplitFromBars and by the line-moving handlers.
QScrollBar *bar(QWidget *parent, const char *name, Qt::Orientation orientation) {
    auto *b = named(new QScrollBar(orientation, parent), name);
    b->setRange(0, 100);
    b->setPageStep(10);
    b->setSingleStep(1);
    // Like a Change event: the line moves when the thumb is let go, not while it is dragged.
    b->setTracking(false);
    return b;
}

// A vertical line is 3 pixels wide and the height of the page, and a horizontal one is the page's
// width and 3 pixels tall. Each starts at the origin until its bar's handler moves it.
QFrame *line(QFrame *page, const char *name, bool vertical) {
    auto *l = named(new QFrame(page), name);
    l->setStyleSheet(QStringLiteral("background: blue;"));
    l->setGeometry(0, 0, vertical ? 3 : px(4500), vertical ? px(3500) : 3);
    return l;
}

// A text-labelled tool button with a tooltip, used for the browse buttons beside the URL box.
QToolButton *pictureButton(QWidget *parent, const char *name, const char *text, const char *tip) {
    auto *b = named(new QToolButton(parent), name, tip);
    b->setText(QLatin1String(text));
    return b;
}

}  // namespace

FrameMaker::FrameMaker(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrameMaker"));
    setWindowFrame(this, WindowFrame::FixedDialog);
    setWindowTitle(QStringLiteral("Frame Wizard"));
    setHelpTopic(this, 32);
    pages = new QStackedWidget(this);
    // Page 0 is the layout page and page 1 the cell page; Command2_Click switches to page 1 and
    // Form_Load returns to page 0.
    for (int i = 0; i < 2; ++i) {
        Picture2[size_t(i)] = new QWidget(pages);
        Picture2[size_t(i)]->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        pages->addWidget(Picture2[size_t(i)]);
    }

    // The layout page.
    QWidget *layoutPage = Picture2[0];
    Frame2 = named(new QGroupBox(QStringLiteral("Use scrollbars to create Frame layout"), layoutPage), "Frame2");
    VScroll1 = bar(Frame2, "VScroll1", Qt::Vertical);
    VScroll2 = bar(Frame2, "VScroll2", Qt::Vertical);
    HScroll1 = bar(Frame2, "HScroll1", Qt::Horizontal);
    HScroll2 = bar(Frame2, "HScroll2", Qt::Horizontal);
    for (QScrollBar *b : {VScroll1, VScroll2})
        b->setFixedSize(px(255), px(3840));
    for (QScrollBar *b : {HScroll1, HScroll2})
        b->setFixedSize(px(4900), px(255));
    Picture1 = named(new QFrame(Frame2), "Picture1");
    Picture1->setFixedSize(px(4575), px(3510));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: white; }"));
    Line1 = line(Picture1, "Line1", true);
    Line2 = line(Picture1, "Line2", true);
    Line4 = line(Picture1, "Line4", false);
    Line5 = line(Picture1, "Line5", false);
    // Both vertical bars sit in columns 0 and 1 left of the drawn page, and each horizontal bar
    // takes its own row below, spanning all three columns.
    auto *grid = new QGridLayout(Frame2);
    grid->addWidget(VScroll1, 0, 0);
    grid->addWidget(VScroll2, 0, 1);
    grid->addWidget(Picture1, 0, 2, Qt::AlignCenter);
    grid->addWidget(HScroll1, 1, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(HScroll2, 2, 0, 1, 3, Qt::AlignRight);

    auto *properties = named(new QGroupBox(QStringLiteral("Frame Properties"), layoutPage), "Frame1");
    Check1 = named(new QCheckBox(QStringLiteral("Frame Border"), properties), "Check1");
    Text1 = named(new QLineEdit(properties), "Text1");
    auto *propertyRow = new QHBoxLayout(properties);
    propertyRow->addWidget(Check1);
    propertyRow->addStretch();
    propertyRow->addWidget(new QLabel(QStringLiteral("Space between Frames (pixels):"), properties));
    propertyRow->addWidget(Text1);
    Command2 = named(new QPushButton(QStringLiteral("&Next >>"), layoutPage), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("&Cancel"), layoutPage), "Command1");
    Command8 = named(new QToolButton(layoutPage), "Command8", "Click here for help...");
    Command8->setText(QStringLiteral("?"));
    auto *layoutButtons = new QHBoxLayout;
    layoutButtons->addStretch();
    layoutButtons->addWidget(Command2);
    layoutButtons->addWidget(Command1);
    layoutButtons->addWidget(Command8);
    auto *l0 = new QVBoxLayout(layoutPage);
    l0->addWidget(Frame2);
    l0->addWidget(properties);
    l0->addLayout(layoutButtons);

    // The cell page.
    QWidget *cellPage = Picture2[1];
    // The instruction starts on a line of its own after the arrow, whatever the font's width.
    Label5 = named(new QLabel(QStringLiteral(
                       "Frame cells are numbered from left to right, then top to bottom, as shown ------------>\n"
                       "Fill in the boxes below for each frame cell.  The current frame is "
                       "noted in the lower left corner of this dialog box."),
                   cellPage), "Label5");
    Label5->setWordWrap(true);
    Picture4 = named(new QLabel(cellPage), "Picture4");
    auto *urlBox = new QGroupBox(QStringLiteral("URL"), cellPage);
    Combo1 = named(new QComboBox(urlBox), "Combo1",
                   "This is the URL (address) of the Web page that will be displayed in the frame");
    // Editable with NoInsert, so a typed URL stays in the edit line without being added to the
    // favourites list.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command14 = pictureButton(urlBox, "Command14", "...", "Browse for Web page...");
    Command6 = pictureButton(urlBox, "Command6", "*", "Browse Internet Explorer Favorites...");
    auto *urlRow = new QHBoxLayout(urlBox);
    urlRow->addWidget(Combo1, 1);
    urlRow->addWidget(Command14);
    urlRow->addWidget(Command6);
    auto *nameBox = new QGroupBox(QStringLiteral("Frame Name"), cellPage);
    Text2 = named(new QLineEdit(nameBox), "Text2", "This is the name for this particular frame");
    auto *nameRow = new QHBoxLayout(nameBox);
    nameRow->addWidget(new QLabel(QStringLiteral("Type a name for this frame cell:"), nameBox));
    nameRow->addWidget(Text2, 1);
    auto *layoutBox = new QGroupBox(QStringLiteral("Layout (optional)"), cellPage);
    Combo2 = named(new QComboBox(layoutBox), "Combo2", "This specifies the type of scrollbars for the frame");
    // Editable like the URL box, so a scrolling value outside Auto, No and Yes can be typed and is
    // written as typed.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Check2 = named(new QCheckBox(QStringLiteral("Resizeable"), layoutBox), "Check2",
                   "This allows the user to click on frame borders and resize the frame on the Web page");
    Text4 = named(new QLineEdit(layoutBox), "Text4", "This is the height of the frame margin, specified in pixels");
    Text3 = named(new QLineEdit(layoutBox), "Text3", "This is the width of the frame margin, specified in pixels");
    UpDown1 = named(new UpDown(Text4, 0, 100, layoutBox), "UpDown1");
    UpDown2 = named(new UpDown(Text3, 0, 100, layoutBox), "UpDown2");
    auto *gl = new QGridLayout(layoutBox);
    gl->addWidget(new QLabel(QStringLiteral("Scrollbars:"), layoutBox), 0, 0);
    gl->addWidget(Combo2, 0, 1);
    gl->addWidget(Check2, 0, 3);
    gl->addWidget(new QLabel(QStringLiteral("Margin Height:"), layoutBox), 1, 0);
    gl->addWidget(Text4, 1, 1);
    gl->addWidget(UpDown1, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("Margin Width:"), layoutBox), 2, 0);
    gl->addWidget(Text3, 2, 1);
    gl->addWidget(UpDown2, 2, 2);
    Label6 = named(new QLabel(cellPage), "Label6");
    // Label6 shows the current cell number in large bold blue text; Command5_Click updates it.
    QFont big = Label6->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Label6->setFont(big);
    Label6->setStyleSheet(QStringLiteral("color: blue;"));
    Command5 = named(new QPushButton(QStringLiteral("&Enter Frame Cell Properties"), cellPage), "Command5");
    Command4 = named(new QPushButton(QStringLiteral("&Cancel"), cellPage), "Command4");
    Command3 = named(new QToolButton(cellPage), "Command3", "Click here for help...");
    Command3->setText(QStringLiteral("?"));
    auto *top = new QHBoxLayout;
    top->addWidget(Label5, 1);
    top->addWidget(Picture4);
    auto *cellButtons = new QHBoxLayout;
    cellButtons->addWidget(Label6);
    cellButtons->addStretch();
    cellButtons->addWidget(Command5);
    cellButtons->addWidget(Command4);
    cellButtons->addWidget(Command3);
    auto *l1 = new QVBoxLayout(cellPage);
    l1->addLayout(top);
    l1->addWidget(urlBox);
    l1->addWidget(nameBox);
    l1->addWidget(layoutBox);
    l1->addStretch();
    l1->addLayout(cellButtons);

    auto *layout = new QVBoxLayout(this);
    // Zero margins let the stacked pages fill the whole dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    resize(px(6480), px(6285));

    // Since tracking is off, these fire when a drag ends or on a click or step, not during the
    // drag.
    connect(HScroll1, &QScrollBar::valueChanged, this, &FrameMaker::HScroll1_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &FrameMaker::HScroll2_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrameMaker::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &FrameMaker::VScroll2_Change);
    connect(Command2, &QPushButton::clicked, this, &FrameMaker::Command2_Click);
    // Both Cancel buttons just reject, so nothing is inserted and any stored cell tags are dropped
    // with the dialog.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command14, &QToolButton::clicked, this, &FrameMaker::Command14_Click);
    connect(Command6, &QToolButton::clicked, this, &FrameMaker::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &FrameMaker::Command5_Click);
    connect(Command3, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    connect(Command8, &QToolButton::clicked, this, [this] { sendHelpKey(this); });

    // Called last, once every widget it touches exists.
    Form_Load();
}

void FrameMaker::Form_Load() {
    pages->setCurrentIndex(0);
    // Reads favourites 1 through 20; entry 0 is not listed.
    for (int i = 1; i <= 20; ++i)
        Combo1->addItem(settings().FavoriteURLs[size_t(i)]);
    // An index of -1 plus an empty edit text leaves no favourite preselected in either combo.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo2->addItems({QStringLiteral("Auto"), QStringLiteral("No"), QStringLiteral("Yes")});
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    intCurrentFrame = 1;
    Label6->setText(QStringLiteral("Frame 1"));
}

// 45 twips a percent across, 35 down: at 100 a line stands on the far edge of the drawn page.
void FrameMaker::HScroll1_Change() { Line1->move(px(HScroll1->value() * 45), 0); }
void FrameMaker::HScroll2_Change() { Line2->move(px(HScroll2->value() * 45), 0); }
void FrameMaker::VScroll1_Change() { Line4->move(0, px(VScroll1->value() * 35)); }
void FrameMaker::VScroll2_Change() { Line5->move(0, px(VScroll2->value() * 35)); }

// For example, VScroll1 at 30 and VScroll2 at 60 give rows {30, 30}, three parts. Horizontal bars
// both at 0 give columns {0, 0}, one part, so there are three cells. With all bars at 0 the count
// is 0 and the wizard stays on page 0.
void FrameMaker::Command2_Click() {
    EmptyUndoBuffer();
    const FrameSplit rows = frameSplitFromBars(VScroll1->value(), VScroll2->value());
    const FrameSplit cols = frameSplitFromBars(HScroll1->value(), HScroll2->value());
    // Bar values are at most 100, so the sizes fit in qint16.
    intRowSize1 = qint16(rows.size1);
    intRowSize2 = qint16(rows.size2);
    intColSize1 = qint16(cols.size1);
    intColSize2 = qint16(cols.size2);
    intFrameCount = qint16(frameCellCount(rows, cols));
    if (intFrameCount == 0) {
        prompts().message(QStringLiteral("No Frames have been created.  Use the Scrollbars to create frame boundaries."));
        return;
    }
    // Must follow the field updates above, because drawCellNumbers reads those fields.
    drawCellNumbers();
    pages->setCurrentIndex(1);
    Combo1->setFocus();
}

// Draws equal cells whatever the percentages, numbered from 1 left to right and then top to
// bottom. This is the same order Command5_Click fills them in. For example, with 3 rows and 2
// columns each cell is 44 by 21 pixels, and the cell at row 1, column 0 starts at (0, 21) and is
// numbered 3.
void FrameMaker::drawCellNumbers() {
    const int rows = FrameSplit{intRowSize1, intRowSize2}.parts();
    const int columns = FrameSplit{intColSize1, intColSize2}.parts();
    QPixmap picture(90, 66);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::blue);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Integer division sets both the positions and the sizes, so a pixel or two can be
            // left blank at the right and bottom edges.
            const QRect cell(c * 89 / columns, r * 65 / rows, 89 / columns, 65 / rows);
            p.drawRect(cell);
            p.drawText(cell, Qt::AlignCenter, QString::number(r * columns + c + 1));
        }
    p.end();
    Picture4->setPixmap(picture);
}

void FrameMaker::Command14_Click() {
    CFile file;
    file.BrowseForFile(CFile::WebPages);
    // A cancelled browse leaves the file name empty, so the URL box keeps its text.
    if (!file.Filename().isEmpty())
        Combo1->setEditText(relativeToActivePage(file));
    Combo1->setFocus();
}

void FrameMaker::Command6_Click() {
    // Overwrites the URL text with whatever the favourites browser returns.
    Combo1->setEditText(BrowseFavoritesForUrl());
    Combo1->setFocus();
}

void FrameMaker::Command5_Click() {
    FrameCellChoices cell;
    cell.src = Combo1->currentText();
    cell.name = Text2->text();
    cell.scrolling = Combo2->currentText();
    cell.resizeable = Check2->isChecked();
    cell.marginHeight = Text4->text();
    cell.marginWidth = Text3->text();
    // strFrameTags has ten entries with index 0 unused, so cells 1 to 9 can be stored; at most
    // three rows times three columns can exist.
    if (intCurrentFrame >= 1 && intCurrentFrame < qint16(strFrameTags.size()))
        strFrameTags[size_t(intCurrentFrame)] = frameCellTag(cell);
    // The next cell starts with the same scrolling, resizing and margins.
    Combo1->setEditText(QString());
    Text2->clear();
    // While cells remain, the page stays open for the next one; past the last, the frameset is
    // built.
    ++intCurrentFrame;
    if (intCurrentFrame <= intFrameCount) {
        Combo1->setFocus();
        Label6->setText(QStringLiteral("Frame ") + QString::number(intCurrentFrame));
        return;
    }
    FramesetChoices frameset;
    frameset.rows = {intRowSize1, intRowSize2};
    frameset.cols = {intColSize1, intColSize2};
    frameset.frameBorder = Check1->isChecked();
    frameset.spacing = Text1->text();
    // Tags 1 to intFrameCount become cellTags 0 onward, keeping the drawn numbering order.
    for (int i = 1; i <= intFrameCount; ++i)
        frameset.cellTags << strFrameTags[size_t(i)];
    // With no active editor the frameset is discarded, but the dialog is still accepted.
    RichTextBox *editor = activeEditor();
    if (editor)
        editor->setSelText(framesetText(frameset));
    // Accepting first closes the dialog so the editor can then take focus.
    accept();
    if (editor)
        editor->setFocus();
}
