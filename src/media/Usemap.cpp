/*
 * Runs a two-page image-map wizard inside one dialog. A stacked layout first shows the page for
 * the picture and the map name, then the drawing page with the shape tools, the picture and a
 * coordinate status bar. Each press on the picture goes to hotspotClick, which advances the shared
 * mapState(). When a shape is finished, a UsemapURL dialog appends its area line to List1. Undo
 * reloads the picture from strImagePath and redraws the remaining lines, and Done turns the name,
 * the lines, the image name and the picture size into PendingBodyHtml.
 */
#include "media/Usemap.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/AreaLine.h"
#include "media/BrowsedFile.h"
#include "media/HotspotDrawing.h"
#include "media/MapHtml.h"
#include "media/MapPicture.h"
#include "media/MapState.h"
#include "media/PictureScrollArea.h"
#include "media/UsemapURL.h"
#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/WindowPlacement.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

// The window's sizes are reckoned in twips, 15 to a pixel.
int twips(int px) { return px * 15; }

// The three shape icons, drawn here.
QPixmap shapeIcon(int index) {
    // Index 0 gives a circle and 1 a rectangle; any other index gives the four-point polygon. This
    // is the same order as kShapes in the tool column, so icon i and caption i name one shape.
    QPixmap icon(24, 24);
    icon.fill(Qt::white);
    QPainter p(&icon);
    p.setPen(QPen(Qt::black, 2));
    if (index == 0)
        p.drawEllipse(QRect(4, 4, 16, 16));
    else if (index == 1)
        p.drawRect(QRect(4, 6, 16, 12));
    else
        p.drawPolygon(QPolygon(QList<QPoint>{QPoint(4, 18), QPoint(10, 4), QPoint(20, 10), QPoint(16, 20)}));
    return icon;
}

}  // namespace

// Builds both pages and connects every button, then leaves their starting state to Form_Load. The
// first page's heading band is a label that carries its own layout, holding the heading above its
// explanation.
Usemap::Usemap(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Usemap"));
    setWindowTitle(QStringLiteral("Image Map Wizard"));
    setHelpTopic(this, 25);
    setSizeGripEnabled(true);

    // First page: the picture and the map's name.
    Picture2[0] = named(new QWidget(this), "Picture2(0)");
    QWidget *first = Picture2[0];
    lblHeadingBkg = named(new QLabel(first), "lblHeadingBkg");
    lblHeadingBkg->setAutoFillBackground(true);
    lblHeadingBkg->setStyleSheet(QStringLiteral("background: white;"));
    lblHeading = named(new QLabel(lblHeadingBkg), "lblHeading");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblHeadingText = named(new QLabel(lblHeadingBkg), "lblHeadingText");
    lblHeadingText->setWordWrap(true);
    auto *band = new QVBoxLayout(lblHeadingBkg);
    band->addWidget(lblHeading);
    band->addWidget(lblHeadingText);
    // Read-only, because only Command7_Click writes it, and only after the picture has loaded.
    // Command4_Click can therefore treat a non-empty name as a loaded picture.
    Text8 = named(new QLineEdit(first), "Text8", "This is the filename of the image to be mapped");
    Text8->setReadOnly(true);
    Command7 = named(new QToolButton(first), "Command7", "Browse for image...");
    Command7->setText(QStringLiteral("..."));
    Text1 = named(new QLineEdit(first), "Text1", "This is the name of the image map");
    // Made without a parent and handed to the preview scroll area, which shows it at the picture's
    // own size once adjustSize runs.
    Picture5 = named(new QLabel, "Picture5");
    auto *preview = new PictureScrollArea(Picture5, first);
    Command4 = named(new QPushButton(QStringLiteral("Next >>"), first), "Command4");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), first), "cmdCancel");
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Select image:"), first), 0, 0);
    fields->addWidget(Text8, 0, 1);
    fields->addWidget(Command7, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Image map name:"), first), 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Preview"), first), 2, 0, Qt::AlignTop);
    fields->addWidget(preview, 2, 1, 1, 2);
    fields->setRowStretch(2, 1);
    auto *line = new QFrame(first);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *nextRow = new QHBoxLayout;
    nextRow->addStretch();
    nextRow->addWidget(Command4);
    nextRow->addWidget(cmdCancel);
    // The heading band runs from edge to edge; the fields and buttons below it keep the window's margins.
    const QMargins margins = style()->pixelMetric(QStyle::PM_LayoutLeftMargin) * QMargins(1, 1, 1, 1);
    fields->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    nextRow->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    auto *l0 = new QVBoxLayout(first);
    l0->setContentsMargins(0, 0, 0, 0);
    l0->addWidget(lblHeadingBkg);
    l0->addLayout(fields, 1);
    l0->addWidget(line);
    l0->addLayout(nextRow);

    // Drawing page with the tool column beside it.
    auto *drawing = new QWidget(this);
    Picture3 = named(new QWidget(drawing), "Picture3");
    Picture3->setFixedWidth(px(1965));
    // Tracking lets plain moves, with no button held, reach eventFilter, so hover borders follow
    // the pointer across the column.
    Picture3->setMouseTracking(true);
    Label4 = named(new QLabel(QStringLiteral("Select Area shape:"), Picture3), "Label4");
    static const char *const kShapes[] = {"Circle", "Rectangle", "Polygon"};
    auto *tools = new QGridLayout(Picture3);
    tools->addWidget(Label4, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        Picture4[size_t(i)] = new QLabel(Picture3);
        Picture4[size_t(i)]->setObjectName(QStringLiteral("Picture4(%1)").arg(i));
        Picture4[size_t(i)]->setPixmap(shapeIcon(i));
        Picture4[size_t(i)]->setMouseTracking(true);
        Label3[size_t(i)] = new QLabel(QLatin1String(kShapes[i]), Picture3);
        Label3[size_t(i)]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[size_t(i)]->setMouseTracking(true);
        // Both the icon and its caption are watched, so a click or hover on either one acts on the
        // same shape index i.
        Picture4[size_t(i)]->installEventFilter(this);
        Label3[size_t(i)]->installEventFilter(this);
        tools->addWidget(Picture4[size_t(i)], i + 1, 0);
        tools->addWidget(Label3[size_t(i)], i + 1, 1);
    }
    Command5 = named(new QPushButton(QStringLiteral("&Undo"), Picture3), "Command5", "Click here to undo the last operation");
    Command2 = named(new QPushButton(QStringLiteral("&Done"), Picture3), "Command2");
    const ButtonRow closing =
        makeButtonRow(Picture3, nullptr, "Command1", "Command8", QStringLiteral("Click here for help"), EnterKey::DialogDecides);
    Command1 = closing.cancel;
    Command8 = closing.help;
    // Stacked from the bottom: Undo above Done above Cancel and Help.
    tools->setRowStretch(4, 1);
    tools->addWidget(Command5, 5, 0, 1, 2);
    tools->setRowMinimumHeight(6, px(200));
    tools->addWidget(Command2, 7, 0, 1, 2);
    tools->setRowMinimumHeight(8, px(100));
    tools->addWidget(Command8, 9, 0);
    tools->addWidget(Command1, 9, 1);
    tools->setRowMinimumHeight(10, px(150));
    // Moves over the column itself, off every icon, clear the hover border through eventFilter.
    Picture3->installEventFilter(this);

    Picture2[1] = named(new QWidget(drawing), "Picture2(1)");
    Picture2[1]->setMouseTracking(true);
    // Moves over the drawing page around the picture blank the coordinate read-out, so it does not
    // keep showing a stale position.
    Picture2[1]->installEventFilter(this);
    Label7 = named(new QLabel(Picture2[1]), "Label7");
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setWordWrap(true);
    Label7->setAutoFillBackground(true);
    Label7->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    // Parented through the scroll area, which lets a picture larger than the page scroll.
    Picture1 = named(new MapPicture, "Picture1");
    auto *pictureView = new PictureScrollArea(Picture1, Picture2[1]);
    // The page lies 2040 twips from the left and ends 75 short of the right edge, with no margin
    // below, so a picture that Next sized the window for shows whole; its prompt stands level with
    // the tool column's caption.
    auto *l1 = new QVBoxLayout(Picture2[1]);
    l1->setContentsMargins(0, tools->contentsMargins().top(), px(75), 0);
    l1->addWidget(Label7);
    l1->addWidget(pictureView, 1);
    StatusBar1 = named(new QStatusBar(drawing), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Panel1 = named(new QLabel(StatusBar1), "Panel1");
    StatusBar1->addWidget(Panel1, 1);
    auto *row = new QHBoxLayout;
    // The gap between the column and the page is the difference of the two twip offsets.
    row->setSpacing(px(2040) - px(1965));
    row->addWidget(Picture3);
    row->addWidget(Picture2[1], 1);
    auto *dl = new QVBoxLayout(drawing);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(0);
    dl->addLayout(row, 1);
    dl->addWidget(StatusBar1);

    // Index 0 is the first page and index 1 the drawing page; Form_Load and Command4_Click switch
    // between them.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(first);
    m_stack->addWidget(drawing);

    connect(Command7, &QToolButton::clicked, this, &Usemap::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &Usemap::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Usemap::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Usemap::Command2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Usemap::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &Usemap::Command1_Click);
    connect(Command8, &QToolButton::clicked, this, &Usemap::Command8_Click);
    // MapPicture reports presses and moves as doubles. Presses go to the hotspot logic, and moves
    // go to the status read-out.
    connect(Picture1, &MapPicture::MouseDown, this, &Usemap::Picture1_MouseDown);
    connect(Picture1, &MapPicture::MouseMove, this, &Usemap::Picture1_MouseMove);

    Form_Load();
}

// Puts the wizard back at its start: no shape tagged, an empty read-out, fresh map state, no
// pending HTML and the first page showing.
void Usemap::Form_Load() {
    resize(px(8730), px(5460));
    for (QLabel *icon : Picture4) {
        // The chosen shape is kept as the string "True" or "False" in the Tag property, and
        // showBorders and UsemapShapes compare against those strings.
        icon->setProperty("Tag", QStringLiteral("False"));
        icon->setFrameStyle(QFrame::NoFrame);
    }
    Panel1->clear();
    lblHeading->setText(QStringLiteral("Create an Image Map: Select image and map name"));
    lblHeadingText->setText(QStringLiteral(
        "An image map allows you to define different regions on a single image.  The regions can be linked to different "
        "Web pages.  To begin, select an image and type a name for your image map below."));
    mapState() = MapState{};
    // 1 is the state chooseShapeClicked requires, so a shape can be picked once Next is pressed.
    mapState().MapClickState = 1;
    // Both strings are emptied, so a wizard that is cancelled leaves nothing for the caller to
    // insert.
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
    m_stack->setCurrentIndex(0);
}

// Handles presses and moves on the three icons, their captions, the tool column and the drawing
// page. Every other event, and every event on another widget, goes on to QDialog.
bool Usemap::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 3; ++i) {
            if (watched != Picture4[size_t(i)] && watched != Label3[size_t(i)])
                continue;
            if (event->type() == QEvent::MouseButtonPress)
                chooseShapeClicked(i);
            else
                showBorders(i);
            // A press is consumed after choosing the shape. A move returns false, so the widget
            // still receives it after the border is drawn.
            return event->type() == QEvent::MouseButtonPress;
        }
        if (event->type() == QEvent::MouseMove && watched == Picture3)
            showBorders(-1);
        if (event->type() == QEvent::MouseMove && watched == Picture2[1])
            Panel1->clear();
    }
    return QDialog::eventFilter(watched, event);
}

// An icon is raised while hovered or while its Tag is "True". A value of -1 matches no index, so
// only the chosen shape stays raised.
void Usemap::showBorders(int hovered) {
    for (int i = 0; i < 3; ++i) {
        const bool raised = i == hovered || Picture4[size_t(i)]->property("Tag").toString() == QLatin1String("True");
        Picture4[size_t(i)]->setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    }
}

void Usemap::chooseShapeClicked(int index) {
    // Any value other than 1 means a shape's points are being placed, which is how Command5_Click
    // reads it too. The click then only shows the message, and the choice is left as it was.
    if (mapState().MapClickState != 1) {
        prompts().message(QString::fromLatin1(kShapeUnderWayMessage));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == index;
        Picture4[size_t(i)]->setProperty("Tag", chosen ? QStringLiteral("True") : QStringLiteral("False"));
        Picture4[size_t(i)]->setFrameStyle(chosen ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
        // Yellow marks the chosen shape; on the light tool column it needs a dark ground to be read.
        Label3[size_t(i)]->setStyleSheet(chosen ? QStringLiteral("color: #FFFF00; background-color: #303030;") : QString());
    }
    // Tags are set first because UsemapShapes reads them to find the shape.
    SelectFieldType(index);
}

void Usemap::SelectFieldType(int fieldIndex) {
    Label7->setText(firstPointPrompt(fieldIndex));
    UsemapShapes();
    // Text1 sits on the first page, so while the drawing page shows, this focus step is skipped.
    if (Text1->isVisible())
        Text1->setFocus();
}

void Usemap::UsemapShapes() {
    // Starting at 2 means the polygon is passed to chooseShape when no icon is tagged "True";
    // otherwise the lowest tagged index is used.
    int selected = 2;
    for (int i = 0; i < 3; ++i)
        if (Picture4[size_t(i)]->property("Tag").toString() == QLatin1String("True")) {
            selected = i;
            break;
        }
    chooseShape(mapState(), selected);
}

void Usemap::Picture1_MouseDown(double x, double y) {
    // intVertexIndex is passed by reference into the click logic, so it carries the vertex count
    // from one press to the next.
    const HotspotStep step = hotspotClick(mapState(), intVertexIndex, x, y);
    for (const Outline &o : step.outlines)
        Picture1->draw(o);
    if (!step.prompt.isEmpty())
        Label7->setText(step.prompt);
    if (!step.message.isEmpty())
        prompts().message(step.message);
    // The link dialog runs modally on List1. Its OK appends the area line, and every way of
    // closing it resets MapClickState to 1. promptAfter therefore shows whether or not a link was
    // given.
    if (step.finished) {
        UsemapURL link(&List1, this);
        link.exec();
        Label7->setText(step.promptAfter);
    }
}

void Usemap::Picture1_MouseMove(double x, double y) {
    // Coordinates use QString::number's default form, for example "Coordinates: (12, 30.5)".
    Panel1->setText(QStringLiteral("Coordinates: (") + QString::number(x) + QStringLiteral(", ") + QString::number(y) +
                    QLatin1Char(')'));
}

// Draws the outlines of every saved area line, oldest first. Command5_Click relies on this after
// its reload has erased all of them.
void Usemap::UsemapParse() {
    for (const QString &line : List1)
        for (const Outline &o : areaOutlines(line))
            Picture1->draw(o);
}

void Usemap::Command7_Click() {
    CFile file;
    file.BrowseForFile(CFile::Graphics);
    if (!file.Filename().isEmpty()) {
        // The box shows the name relative to the active page, while the full path is what gets
        // loaded and kept in strImagePath for Undo's reloads.
        const QString relative = relativeToActivePage(file);
        if (Picture1->load(file.PathAndFilename())) {
            strImagePath = file.PathAndFilename();
            Text8->setText(relative);
            Picture5->setPixmap(QPixmap::fromImage(Picture1->image()));
            Picture5->adjustSize();
        } else {
            // No picture means no size for the IMG tag; the name must not stand for one.
            strImagePath.clear();
            Text8->clear();
            Picture5->clear();
            prompts().message(QStringLiteral("The picture could not be loaded: ") + file.PathAndFilename());
        }
        // The folder is remembered even when the load fails, so the next browse opens there.
        settings().ImageDirectory = file.Path() + QLatin1Char('/');
    }
    // Focus moves to the map name after every browse, whether or not a file was chosen.
    Text1->setFocus();
}

void Usemap::Command4_Click() {
    if (Text8->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter an image filename."));
        Text8->setFocus();
        return;
    }
    if (Text1->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter a name for your image map."));
        Text1->setFocus();
        return;
    }
    m_stack->setCurrentIndex(1);
    // The window grows to show the picture beside the tool column, reckoned in twips as its first
    // size was. Only the work area, frame included, cuts it; a picture larger than that scrolls.
    const QSize picture = Picture1->pictureSize();
    // For example, a 400-pixel-high picture is 6000 twips. If the window's height in twips less
    // 1000 is below that, the height becomes 7500 twips. Likewise, a 500-pixel-wide picture (7500
    // twips) that exceeds the width less 2280 makes the width 9980 twips.
    int width = twips(this->width()), height = twips(this->height());
    if (height - 1000 < twips(picture.height()))
        height = twips(picture.height()) + 1500;
    if (width - 2280 < twips(picture.width()))
        width = twips(picture.width()) + 2480;
    QSize size(px(width), px(height));
    // With no screen, the size is used unbounded.
    if (QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size().shrunkBy(expectedFrameMargins(this)));
    resize(size);
    centreOnScreen(this);
    keepFrameOnScreen(this);
    // Rectangle (index 1) is chosen on arrival. Form_Load left MapClickState at 1, so
    // chooseShapeClicked accepts it.
    chooseShapeClicked(1);
}

void Usemap::Command5_Click() {
    MapState &s = mapState();
    const bool underWay = s.MapClickState != 1;
    // There is nothing to undo when no line is saved and no point has been placed.
    if (List1.isEmpty() && !underWay)
        return;
    // Reloading from strImagePath is the only way outlines leave the picture, so the remaining
    // lines are redrawn by UsemapParse at the end.
    Picture1->load(strImagePath);
    if (!List1.isEmpty())
        List1.removeLast();
    // The reload wiped the outline of a shape under way too, so that shape starts again.
    if (underWay) {
        s.MapClickState = 1;
        s.MapPoints = {};
        // MapShapeCode less one is the same index form that SelectFieldType passes to
        // firstPointPrompt.
        Label7->setText(firstPointPrompt(s.MapShapeCode - 1));
    }
    UsemapParse();
}

void Usemap::Command2_Click() {
    // The undo buffer is emptied before the HTML is made. The IMG size comes from the loaded
    // picture rather than from anything typed, and TagCaseUpper equal to 1 selects upper-case
    // tags.
    EmptyUndoBuffer();
    services().PendingBodyHtml =
        mapHtml(Text1->text(), List1, Text8->text(), Picture1->pictureSize(), settings().TagCaseUpper == 1);
    services().PendingHeadHtml.clear();
    accept();
}

void Usemap::cmdCancel_Click() { reject(); }

void Usemap::Command1_Click() {
    // The editor is focused only after the dialog has been rejected; with no active editor,
    // nothing is focused.
    reject();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void Usemap::Command8_Click() { sendHelpKey(this); }
