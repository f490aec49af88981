/*
 * Runs a single shared tool window that shows one picture at its natural size, centred a little
 * above the middle, with its size in the status line and tooltip. `showPicViewer` makes the window
 * on demand and keeps it in a `QPointer`. Because the window deletes itself on close, the pointer
 * empties, and the next call builds a fresh window that reads its place again. `Form_Load` reads
 * the stored position and size in twips, turns them into pixels and places the window.
 * `closeEvent` writes them back, and `centrePicture` runs again after every load and resize.
 */
#include "mainwindow/frmPicViewer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include "mainwindow/MDIForm1.h"
#include "platform/Conversions.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"

namespace {
// Becomes null by itself once the closed viewer is deleted, so it never points at a dead window.
QPointer<frmPicViewer> theViewer;

// A stored edge: 0, no number or no 16-bit fit all mean "not set", and half the screen is used.
int storedEdge(const QString &key, int screenTwips) {
    // Rounds half to even and gives 0 for anything outside a signed 16-bit range, which the caller
    // reads as "not set".
    auto fit = [](double v) -> int {
        const double r = roundHalfEven(v);
        return (r < -32768 || r > 32767) ? 0 : int(r);
    };
    const int edge = fit(leadingNumber(SettingsStore::get(Section::Window, key, QStringLiteral("0"))));
    // For example, no stored value on a screen 19200 twips wide gives 9600, so the window's edge
    // sits halfway across.
    return edge != 0 ? edge : fit(screenTwips / 2.0);
}
}

frmPicViewer::frmPicViewer(QWidget *owner) : QWidget(owner) {
    setWindowFrame(this, WindowFrame::ToolWindow);
    setObjectName("frmPicViewer");
    setWindowTitle(QStringLiteral("Image Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    picImage = new QLabel(this);
    picImage->setObjectName("picImage");
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    Form_Load();
}

void frmPicViewer::Form_Load() {
    // With no primary screen, an 800 by 600 area is assumed.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600);
    const int left = storedEdge(Key::PicViewerLeftXCoord, pixelsToTwipsX(screen.width()));
    const int top = storedEdge(Key::PicViewerLeftYCoord, pixelsToTwipsY(screen.height()));
    // A stored size that does not fit 32 bits is not used: the default stands.
    const auto storedSize = [](const QString &key) {
        // A missing key also falls back to the 2500-twip default, through the "2500" fallback
        // text.
        return truncatedInt32(leadingNumber(SettingsStore::get(Section::Window, key, QStringLiteral("2500")))).value_or(2500);
    };
    const int width = storedSize(Key::PicViewerWindowXSize);
    const int height = storedSize(Key::PicViewerWindowYSize);
    // A stored size of 0 or less still gives at least a 1 by 1 pixel window.
    resize(qMax(1, twipsToPixelsX(width)), qMax(1, twipsToPixelsY(height)));
    move(twipsToPixelsX(left), twipsToPixelsY(top));
    picImage->setFrameShape(QFrame::NoFrame);
    centrePicture();
}

bool frmPicViewer::loadPicture(const QString &path) {
    // A named pipe or device listed under a picture's name would hold the window for ever.
    const QImage image = readPictureFile(path);
    // The current picture, status text and tooltip stay as they were when the read fails.
    if (image.isNull())
        return false;
    picImage->setPixmap(QPixmap::fromImage(image));
    picImage->resize(image.size());
    centrePicture();
    const QString w = QString::number(image.width()), h = QString::number(image.height());
    StatusBar1->showMessage(QStringLiteral("Width: ") + signedNumberText(image.width()) +
                            QStringLiteral(" pixels         Height: ") + h + QStringLiteral(" pixels"));
    picImage->setToolTip(QStringLiteral("Width=") + w + QStringLiteral(" pixels    Height=") + h + QStringLiteral(" pixels"));
    return true;
}

QString frmPicViewer::statusText() const { return StatusBar1->currentMessage(); }

void frmPicViewer::centrePicture() {
    // The picture sits a little above the true centre, clear of the status line; one larger
    // than the window starts at the top-left corner and is cut off.
    const int statusHeight = StatusBar1->sizeHint().height();
    // The status bar is placed by hand along the bottom edge, since the widget has no layout.
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const int left = width() / 2 - picImage->width() / 2;
    // For example, a 100 by 50 picture in a 400 by 300 window gives left 150 and top 125, less 325
    // twips in pixels.
    const int top = height() / 2 - picImage->height() / 2 - twipsToPixelsY(325);
    // A picture 600 wide in that window gives left -100, which becomes 0.
    picImage->move(qMax(0, left), qMax(0, top));
}

void frmPicViewer::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    centrePicture();
}

void frmPicViewer::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmPicViewer::closeEvent(QCloseEvent *event) {
    // A minimized window's geometry is not saved, so the last normal place is kept.
    if (!isMinimized()) {
        // The position includes the window frame, while the saved size is the inner width and
        // height, the same measures `Form_Load` gives to `move` and `resize`.
        const QRect outer = frameGeometry();
        SettingsChange change;
        SettingsStore::save(Section::Window, Key::PicViewerLeftXCoord, QString::number(pixelsToTwipsX(outer.x())));
        SettingsStore::save(Section::Window, Key::PicViewerLeftYCoord, QString::number(pixelsToTwipsY(outer.y())));
        SettingsStore::save(Section::Window, Key::PicViewerWindowXSize, QString::number(pixelsToTwipsX(width())));
        SettingsStore::save(Section::Window, Key::PicViewerWindowYSize, QString::number(pixelsToTwipsY(height())));
    }
    // Keyboard focus goes back to the page being edited, if there is one.
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
    event->accept();
}

frmPicViewer *showPicViewer() {
    // The window is owned by the main form, so it stays above it.
    if (!theViewer)
        theViewer = new frmPicViewer(mainForm());
    theViewer->show();
    theViewer->raise();
    return theViewer;
}

// A viewer that exists but is hidden counts as not open.
frmPicViewer *openPicViewer() { return theViewer && theViewer->isVisible() ? theViewer.data() : nullptr; }
