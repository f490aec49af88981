/*
 * Builds the About dialog at a fixed size on a black background: a painted banner across the top,
 * an emblem at the bottom left, three right-aligned labels stacked under the banner, and a button
 * at the bottom right. The site label works as a link. An event filter on the link and on the
 * banner recolours the link as the mouse moves, and a left release inside the link opens its text.
 * Moves over the dialog's own background turn the link white again. showAboutBox runs the dialog
 * modally as a stack object.
 */
#include "mainwindow/AboutFrm.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "document/NewPages.h"
#include "mainwindow/LargeIcon.h"
#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowFrame.h"
#include "services/ExternalPrograms.h"

namespace {
constexpr int kWidthTwips = 7245;
constexpr int kHeightTwips = 4890;
const QColor kLinkWhite(255, 255, 255);
const QColor kLinkHover(0, 255, 255);

// Paints a strip `width` wide and 110 high with a gradient from dark blue to black, left to right.
// A 64-pixel icon sits at y 23, so it is centred vertically (23 + 64 + 23 = 110). Two text lines
// start at about x 100, and each stops 10 pixels short of the right edge.
QPixmap bannerPicture(int width) {
    QPixmap banner(width, 110);
    QPainter p(&banner);
    QLinearGradient sky(0, 0, width, 0);
    sky.setColorAt(0, QColor(10, 30, 90));
    sky.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(banner.rect(), sky);
    p.drawPixmap(20, 23, largeIconPicture(QStringLiteral("Pelorin"), 64));
    QFont title(QStringLiteral("Times New Roman"));
    title.setStyleHint(QFont::Serif);
    title.setBold(true);
    title.setPixelSize(34);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(100, 14, width - 110, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pelorin 2005"));
    QFont line = p.font();
    line.setPixelSize(13);
    line.setBold(false);
    line.setItalic(true);
    p.setFont(line);
    p.setPen(QColor(200, 210, 255));
    p.drawText(QRect(102, 64, width - 110, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("The HTML editor for people who write pages by hand"));
    return banner;
}

// The label is a child of `parent`, which owns and deletes it. The colour goes into WindowText,
// the palette role a QLabel draws its text with.
QLabel *rightAlignedLabel(QWidget *parent, const char *name, const QString &text, const QColor &color) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}
}  // namespace

QString makerEmailAddress() { return QStringLiteral("support@pelorin.example.org"); }

AboutFrm::AboutFrm(QWidget *parent)
    : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("About Pelorin 2005"));
    setHelpTopic(this, 45);
    // A twip is 1/1440 inch, so at 96 dots per inch 7245 by 4890 twips comes to about 483 by 326
    // pixels.
    const int width = twipsToPixelsX(kWidthTwips);
    const int height = twipsToPixelsY(kHeightTwips);
    setFixedSize(width, height);
    // Without autoFillBackground the Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Tracking makes moves with no button held reach mouseMoveEvent, which is what turns the link
    // white again.
    setMouseTracking(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(bannerPicture(width));
    Picture1->setGeometry(0, 0, width, Picture1->pixmap().height());
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(largeIconPicture(QStringLiteral("Page"), 48));
    Picture2->setGeometry(16, height - 64, 48, 48);

    Label2 = rightAlignedLabel(this, "Label2", QStringLiteral("2005.01"), QColor(255, 255, 0));
    Label4 = rightAlignedLabel(this, "Label4", QStringLiteral("Email:  ") + makerEmailAddress(), Qt::white);
    Label3 = rightAlignedLabel(this, "Label3", makerSiteUrl(), kLinkWhite);
    QFont underlined = Label3->font();
    underlined.setUnderline(true);
    Label3->setFont(underlined);
    Label3->setCursor(Qt::PointingHandCursor);
    // Every font is set before the layout loop below, because that loop sizes each label from its
    // sizeHint, and the hint depends on the font.
    QFont version = Label2->font();
    version.setPointSize(version.pointSize() + 4);
    version.setBold(true);
    Label2->setFont(version);
    // One under the other below the banner, right edges in line; the link only as wide as its
    // text, so the hand shows over the address and not over empty black.
    const int right = width - 24;
    // Example: under the 110-pixel banner the version label starts at y 134; if its hint is 30
    // tall, the address label starts at 174.
    int top = Picture1->height() + 24;
    for (QLabel *label : {Label2, Label4, Label3}) {
        const QSize hint = label->sizeHint();
        label->setGeometry(right - hint.width(), top, hint.width(), hint.height());
        top += hint.height() + 10;
    }

    Command1 = makeButtonRow(this, "Command1", nullptr).ok;
    // The size is set before the move, so width() and height() already give the final size. The
    // right edge lines up with the labels, and the bottom sits 16 pixels above the dialog's, like
    // the emblem's.
    Command1->resize(96, Command1->sizeHint().height());
    Command1->move(right - Command1->width(), height - Command1->height() - 16);
    // accept closes the modal dialog, which ends exec in showAboutBox.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Only the link and the banner change the link's colour; the other controls keep their
    // moves to themselves instead of passing them on to the background.
    for (QWidget *w : std::initializer_list<QWidget *>{Picture1, Picture2, Label2, Label4, Label3, Command1}) {
        w->setAttribute(Qt::WA_NoMousePropagation);
        w->setMouseTracking(true);
    }
    // Only these two are filtered: moves over the banner turn the link white, and moves and
    // releases over the link reach eventFilter.
    Picture1->installEventFilter(this);
    Label3->installEventFilter(this);

    // Centred last, once the fixed size is known.
    centreOnScreen(this);
}

// The link opens whatever text the label shows.
void AboutFrm::Label3_Click() { ShellOpenFile(this, Label3->text()); }

void AboutFrm::setLinkColor(const QColor &color) {
    QPalette pal = Label3->palette();
    pal.setColor(QPalette::WindowText, color);
    Label3->setPalette(pal);
}

// Reached only for moves over the background itself, because each child stops its mouse events
// from propagating up to the dialog.
void AboutFrm::mouseMoveEvent(QMouseEvent *event) {
    setLinkColor(kLinkWhite);
    QDialog::mouseMoveEvent(event);
}

bool AboutFrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove)
        setLinkColor(watched == Label3 ? kLinkHover : kLinkWhite);
    else if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Testing the release point means that a press on the link dragged off it before release
        // opens nothing.
        if (mouse->button() == Qt::LeftButton && Label3->rect().contains(mouse->position().toPoint()))
            Label3_Click();
    }
    // The event is handed on to QDialog::eventFilter rather than consumed here, so the label and
    // the banner still get it.
    return QDialog::eventFilter(watched, event);
}

void showAboutBox(QWidget *parent) {
    // A stack object: exec runs a local event loop until the dialog closes, and the dialog is
    // destroyed when this function returns.
    AboutFrm about(parent);
    about.exec();
}
