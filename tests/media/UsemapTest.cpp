/*
 * Drives the Usemap image-map wizard through its widgets with scripted file dialogs and prompts.
 * On the first page the picture is picked and the map is named, and Next moves to the drawing page
 * and sizes the window. On the drawing page clicks on Picture1 draw hotspots, and each finished
 * outline asks for a link and adds an area line to List1. Undo removes the last area or a shape
 * under way, and Done leaves the map in PendingBodyHtml or inserts it through the menu item. The
 * tests also check window sizing, scrolling and margins.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

#include "document/DialogMenus.h"
#include "media/MapPicture.h"
#include "media/MapState.h"
#include "media/MediaDialogs.h"
#include "media/Usemap.h"
#include "support/EventsSettled.h"
#include "support/NonRegularFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

class UsemapTest : public ::testing::Test {
protected:
    // Each test starts from a fresh map state and a 320 by 200 picture saved as images/menu.png in
    // a temporary folder.
    void SetUp() override {
        resetMapStateForTest();
        QImage picture(320, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                picture.setPixel(x, y, qRgb(x % 256, y, 90));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("images")));
        ASSERT_TRUE(picture.save(dir.filePath("images/menu.png"), "PNG"));
        // The saved file is read back and converted to RGB32 so that it compares equal, format
        // included, with what the wizard shows once every outline is gone.
        original = QImage(dir.filePath("images/menu.png")).convertToFormat(QImage::Format_RGB32);
    }

    // The wizard through its first page: the picture picked by a browse and the map named.
    void toDrawingPage(Usemap &w) {
        // The queued answer goes to the file dialog that the browse button Command7 opens; Text1
        // takes the map name and Command4 is Next.
        dialogs.openAnswers << QStringList{dir.filePath("images/menu.png")};
        w.findChild<QToolButton *>("Command7")->click();
        w.findChild<QLineEdit *>("Text1")->setText("shapes");
        w.findChild<QPushButton *>("Command4")->click();
    }

    // Answers the hotspot link dialog that the next finished outline opens; an empty URL cancels it.
    void answerLink(const QString &url, const QString &target = QString()) {
        // The zero-delay timer fires only once an event loop runs, which the modal link dialog
        // starts during the next click that finishes an outline, so this must be called before
        // that click. Command2 cancels, and Command1 accepts the URL in Combo1 and the target in
        // Combo2.
        QTimer::singleShot(0, [url, target] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->objectName(), "UsemapURL");
            if (url.isEmpty()) {
                d->findChild<QPushButton *>("Command2")->click();
                return;
            }
            d->findChild<QComboBox *>("Combo1")->setEditText(url);
            d->findChild<QComboBox *>("Combo2")->setEditText(target);
            d->findChild<QPushButton *>("Command1")->click();
        });
    }

    // The point is in the picture widget's own coordinates, which the scrolling test shows to be
    // picture pixels.
    void click(Usemap &w, int x, int y) { QTest::mouseClick(w.findChild<MapPicture *>("Picture1"), Qt::LeftButton, {}, QPoint(x, y)); }
    void chooseShape(Usemap &w, int index) {
        // The labels Label3(0), (1) and (2) choose the circle, the rectangle and the polygon.
        QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(index)), Qt::LeftButton);
    }
    static std::string sizeText(const QSize &size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }
    static std::string placeText(const QRect &r) { return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + sizeText(r.size()); }
    // A picture file of `size` pixels, its name telling the size.
    QString pictureFile(const QSize &size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = dir.filePath(QString::fromStdString(sizeText(size)) + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // The scroll area the wizard shows `picture` in.
    QScrollArea *viewOf(QWidget *picture) {
        // Walks up from the picture's parent and returns the nearest QScrollArea, or nullptr when
        // none holds the picture.
        for (QWidget *p = picture->parentWidget(); p; p = p->parentWidget())
            if (auto *view = qobject_cast<QScrollArea *>(p))
                return view;
        return nullptr;
    }
    QString prompt(Usemap &w) { return w.findChild<QLabel *>("Label7")->text(); }
    QImage shown(Usemap &w) { return w.findChild<MapPicture *>("Picture1")->image(); }

    QTemporaryDir dir;
    QImage original;
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
};

TEST_F(UsemapTest, NextChecksTheImageFirstThenTheName) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    Usemap w;
    // Next with no picture reports the missing file name first.
    w.findChild<QPushButton *>("Command4")->click();
    // Typing a name and clearing it leaves the name empty for the second Next.
    w.findChild<QLineEdit *>("Text1")->setText("m");
    w.findChild<QLineEdit *>("Text1")->clear();
    dialogs.openAnswers << QStringList{dir.filePath("images/menu.png")};
    w.findChild<QToolButton *>("Command7")->click();
    // The browse writes the path relative to the page's folder and keeps the picture's folder,
    // with a trailing slash, as the image directory.
    EXPECT_EQ(w.findChild<QLineEdit *>("Text8")->text(), "images/menu.png");
    EXPECT_EQ(settings().ImageDirectory, dir.filePath("images") + "/");
    w.findChild<QPushButton *>("Command4")->click();
    // Both refusals leave the first page showing.
    EXPECT_EQ(prompts.shown, QStringList({"Enter an image filename.", "Enter a name for your image map."}));
    EXPECT_TRUE(w.Picture2[0]->isVisibleTo(&w));
    EXPECT_FALSE(w.Picture2[1]->isVisibleTo(&w));
}

TEST_F(UsemapTest, AnUnreadablePictureIsReportedAndLeavesNoName) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    QFile bad(dir.filePath("bad.gif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("junk");
    bad.close();
    Usemap w;
    // The first browse fills Text8; the second, of a file that is not a picture, clears it and
    // shows one prompt naming the file.
    dialogs.openAnswers << QStringList{dir.filePath("images/menu.png")} << QStringList{dir.filePath("bad.gif")};
    w.findChild<QToolButton *>("Command7")->click();
    w.findChild<QToolButton *>("Command7")->click();
    EXPECT_EQ(w.findChild<QLineEdit *>("Text8")->text(), "");
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains("bad.gif"));
}

// A named pipe picked as the picture is never opened (a read would wait for a writer for ever):
// it is told as a picture that cannot be loaded.
TEST_F(UsemapTest, APipePickedAsThePictureIsNotRead) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    const QString picture = dir.filePath("pipe.gif");
    // PipeTrap puts a named pipe at the path and counts the times it is opened.
    PipeTrap pipe(picture);
    ASSERT_TRUE(pipe.ok());
    Usemap w;
    dialogs.openAnswers << QStringList{picture};
    w.findChild<QToolButton *>("Command7")->click();
    EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
    EXPECT_EQ(w.findChild<QLineEdit *>("Text8")->text(), "");
    EXPECT_EQ(prompts.shown, QStringList{"The picture could not be loaded: " + picture});
}

TEST_F(UsemapTest, DrawingByClicksMakesAreaLinesAndDoneTheMap) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    // Upper-case tags, as the area lines and the final map show.
    settings().TagCaseUpper = 1;
    Usemap w;
    toDrawingPage(w);
    EXPECT_EQ(prompt(w), "Click the top left corner of the rectangle shape.");
    // The rectangle is the tool the drawing page starts with.
    click(w, 10, 12);
    EXPECT_EQ(prompt(w), "Click the lower right corner of the rectangle shape.");
    // Answered before the click that finishes the rectangle, because that click opens the link
    // dialog.
    answerLink("contact.htm");
    click(w, 200, 90);
    EXPECT_EQ(prompt(w), "Click the top left corner of the rectangle shape.");
    EXPECT_EQ(mapState().MapClickState, 1);

    // A circle centred on (120,80) with its edge at (155,80), radius 35.
    chooseShape(w, 0);
    click(w, 120, 80);
    answerLink("c.htm", "_blank");
    click(w, 155, 80);

    chooseShape(w, 2);
    click(w, 10, 10);
    click(w, 60, 15);
    click(w, 40, 70);
    answerLink("p.htm");
    // (11,9) is within 4 pixels of (10,10) and closes the three-vertex polygon.
    click(w, 11, 9);

    // List1 holds one area line for each hotspot whose link was given, in drawing order.
    ASSERT_EQ(w.List1.size(), 3);
    EXPECT_EQ(w.List1[1], "<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"c.htm\" TARGET=\"_blank\">\r\n");
    EXPECT_EQ(w.List1[2], "<AREA SHAPE=\"Poly\" COORDS=\"10,10 60,15 40,70\" HREF=\"p.htm\">\r\n");
    EXPECT_NE(shown(w), original);

    // Command2 finishes and accepts the wizard: the map and the image tag go to PendingBodyHtml,
    // and nothing goes to the head.
    EXPECT_TRUE(clickAccepts(w, "Command2"));
    EXPECT_EQ(services().PendingBodyHtml,
              "<MAP NAME=\"shapes\">\r\n"
              "<AREA SHAPE=\"Rect\" COORDS=\"10,12 200,90\" HREF=\"contact.htm\">\r\n"
              "<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"c.htm\" TARGET=\"_blank\">\r\n"
              "<AREA SHAPE=\"Poly\" COORDS=\"10,10 60,15 40,70\" HREF=\"p.htm\">\r\n"
              "</MAP>\r\n"
              "<IMG SRC=\"images/menu.png\" WIDTH=\"320\" HEIGHT=\"200\" BORDER=\"0\" USEMAP=\"#shapes\" />\r\n");
    EXPECT_EQ(services().PendingHeadHtml, "");
}

TEST_F(UsemapTest, UndoRemovesTheLastAreaAndRedrawsTheRest) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    Usemap w;
    toDrawingPage(w);
    click(w, 10, 12);
    answerLink("a.htm");
    click(w, 100, 90);
    // oneBox is the picture with only the first rectangle drawn.
    const QImage oneBox = shown(w);
    chooseShape(w, 2);
    click(w, 150, 20);
    click(w, 250, 40);
    click(w, 200, 150);
    answerLink("b.htm");
    click(w, 151, 21);
    ASSERT_EQ(w.List1.size(), 2);
    // Command5 undoes: each press drops the last area line and redraws those left, so two presses
    // give back the untouched picture.
    w.findChild<QPushButton *>("Command5")->click();
    EXPECT_EQ(w.List1.size(), 1);
    EXPECT_EQ(shown(w), oneBox);
    w.findChild<QPushButton *>("Command5")->click();
    EXPECT_TRUE(w.List1.isEmpty());
    EXPECT_EQ(shown(w), original);
}

TEST_F(UsemapTest, UndoAlsoEndsAShapeUnderWay) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    Usemap w;
    toDrawingPage(w);
    chooseShape(w, 2);
    click(w, 150, 20);
    click(w, 250, 40);
    // Two vertices of a polygon are taken; undo ends the shape and clears its lines without an
    // area line to drop.
    w.findChild<QPushButton *>("Command5")->click();
    EXPECT_EQ(mapState().MapClickState, 1);
    EXPECT_EQ(shown(w), original);
    EXPECT_EQ(prompt(w), "Click the first vertex point of the polygon shape.");
    // A new polygon holds only its own vertices.
    click(w, 10, 10);
    click(w, 60, 15);
    click(w, 40, 70);
    answerLink("p.htm");
    // A click on the first vertex itself is at distance 0 and closes the polygon; the area line is
    // in lower case here.
    click(w, 10, 10);
    ASSERT_EQ(w.List1.size(), 1);
    EXPECT_TRUE(w.List1[0].contains("coords=\"10,10 60,15 40,70\"")) << w.List1[0].toStdString();
}

TEST_F(UsemapTest, AShapeUnderWayKeepsItsToolAndACancelledLinkLeavesTheOutline) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    Usemap w;
    toDrawingPage(w);
    click(w, 10, 12);
    // With the rectangle's first corner taken, choosing the circle is refused with a prompt and
    // the rectangle tool stays.
    chooseShape(w, 0);
    EXPECT_EQ(prompts.shown.last(),
              "Click the INSERT button to add the hotspot area or clear the coordinates in order to select a different shape.");
    EXPECT_EQ(mapState().MapShapeCode, 2);
    // An empty URL cancels the link dialog: no area line is kept, but the finished outline stays
    // drawn and the state returns to 1.
    answerLink("");
    click(w, 40, 50);
    EXPECT_TRUE(w.List1.isEmpty());
    EXPECT_NE(shown(w), original);
    EXPECT_EQ(mapState().MapClickState, 1);
}

TEST_F(UsemapTest, TheReadOutShowsThePointer) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    Usemap w;
    toDrawingPage(w);
    // The move is sent straight to the picture with no button held, and the read-out in Panel1
    // shows its position.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 40), QPointF(12, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.findChild<MapPicture *>("Picture1"), &move);
    EXPECT_EQ(w.findChild<QLabel *>("Panel1")->text(), "Coordinates: (12, 40)");
}

TEST_F(UsemapTest, TheMenuItemInsertsTheResultAndCancelInsertsNothing) {
    TestDocument doc(page("x|"), dir.filePath("index.html"));
    doc.caretAt("|");
    // A stale pending body must not reach the page when the wizard is cancelled.
    services().PendingBodyHtml = "<B>stale</B>";
    // Runs once the modal wizard is up, and cancels it.
    QTimer::singleShot(0, [this] {
        auto *w = qobject_cast<Usemap *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton *>("cmdCancel")->click();
    });
    // The menu item opens the wizard through this hook, which is reset at the end so later tests
    // see the default hooks.
    dialogMenuHooks().imageMapWizard = showImageMapWizard;
    mnuImageMap_Click();
    EXPECT_EQ(doc.text(), page("x"));

    // Done with no areas still inserts an empty map and its image tag, in lower case, at the
    // caret.
    QTimer::singleShot(0, [this] {
        auto *w = qobject_cast<Usemap *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        toDrawingPage(*w);
        w->findChild<QPushButton *>("Command2")->click();
    });
    mnuImageMap_Click();
    dialogMenuHooks() = DialogMenuHooks{};
    EXPECT_TRUE(doc.text().contains("<map name=\"shapes\">\r\n</map>\r\n<img src=\"images/menu.png\" width=\"320\" "
                                    "height=\"200\" border=\"0\" usemap=\"#shapes\" />"))
        << doc.text().toStdString();
}

// The window keeps its first size, 8730 by 5460 twips (15 to a pixel), while a picture is picked,
// and Next grows it to the picture beside the tool column: to the picture's height plus 1500 twips
// where that is more than 1000 twips above the window's height, and to its width plus 2480 where
// that is more than 2280 beside the window's width. The picture then shows whole, unscrolled.
struct NextSizeCase {
    // The picture in pixels, and the inside size of the window in pixels expected after Next.
    QSize picture, window;
};
// First case: 431 pixels are 6465 twips, more than 8730 - 2280 = 6450, so the width becomes 6465 +
// 2480 = 8945 twips, or 596 pixels. 320 pixels are 4800 twips, more than 5460 - 1000 = 4460, so
// the height becomes 6300 twips, or 420 pixels.
const NextSizeCase kNextSizeCases[] = {
    {{431, 320}, {596, 420}},  // 8945 by 6300 twips
    {{100, 300}, {582, 400}},  // taller only: 6000 twips
    {{430, 20}, {582, 364}},   // 6450 twips wide leaves the width
    {{430, 297}, {582, 364}},  // 4455 twips high leaves the height
    {{417, 298}, {582, 398}},  // 4470 twips high is more, though 298 pixels are not
};

TEST_F(UsemapTest, NextSizesTheWindowToThePictureInTwipsAndShowsItWhole) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    for (const NextSizeCase &c : kNextSizeCases) {
        const std::string name = sizeText(c.picture);
        // A fresh window for each case, so no growth from an earlier case carries over.
        Usemap w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(sizeText(w.size()), "582x364") << name;
        dialogs.openAnswers << QStringList{pictureFile(c.picture)};
        w.findChild<QToolButton *>("Command7")->click();
        // Lets the layouts settle before the size is read.
        ASSERT_TRUE(eventsSettled()) << name;
        EXPECT_EQ(sizeText(w.size()), "582x364") << name << " after the picture is picked";
        w.findChild<QLineEdit *>("Text1")->setText("m");
        w.findChild<QPushButton *>("Command4")->click();
        ASSERT_TRUE(eventsSettled()) << name;
        EXPECT_EQ(sizeText(w.size()), sizeText(c.window)) << name << " after Next";
        QScrollArea *view = viewOf(w.findChild<MapPicture *>("Picture1"));
        ASSERT_NE(view, nullptr);
        // A scroll range of 0 both ways means the whole picture fits in the view.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << name;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << name;
    }
}

// A picture larger than the screen leaves the window within the screen on both pages, and scrolls
// there: its far corner, scrolled to, shows in the window, and a click on it is that pixel.
TEST_F(UsemapTest, APictureLargerThanTheScreenScrollsInAWindowThatStaysOnTheScreen) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    const QString large = pictureFile(QSize(1200, 900));
    Usemap w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect screen = w.screen()->availableGeometry();
    // The test needs a screen smaller than 1200 by 900, and on a larger one this assertion stops
    // it.
    ASSERT_TRUE(screen.width() < 1200 && screen.height() < 900) << "a screen smaller than the picture";
    dialogs.openAnswers << QStringList{large};
    // Each page as it stands once the layouts, which ask each other in turn, have settled.
    w.findChild<QToolButton *>("Command7")->click();
    ASSERT_TRUE(eventsSettled());
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << "first page";
    w.findChild<QLineEdit *>("Text1")->setText("big");
    w.findChild<QPushButton *>("Command4")->click();
    ASSERT_TRUE(eventsSettled());
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << "drawing page";

    auto *picture = w.findChild<MapPicture *>("Picture1");
    QScrollArea *view = viewOf(picture);
    ASSERT_NE(view, nullptr);
    // A point 10 pixels inside the far corner is scrolled into view. It must then lie in both the
    // viewport and the window, and a click on it stores exactly those picture coordinates as the
    // rectangle's first corner.
    const QPoint corner(1190, 890);
    view->ensureVisible(corner.x(), corner.y(), 2, 2);
    const QPoint inView = picture->mapTo(view->viewport(), corner);
    EXPECT_TRUE(view->viewport()->rect().contains(inView)) << inView.x() << "," << inView.y();
    EXPECT_TRUE(w.rect().contains(picture->mapTo(&w, corner)));
    click(w, corner.x(), corner.y());
    EXPECT_EQ(mapState().MapPoints[0][0], corner.x());
    EXPECT_EQ(mapState().MapPoints[0][1], corner.y());
}

// Next grows the window no further than the work area, the window's frame counted: a picture
// wider or taller than the screen gives a window whose whole frame, title bar and all, spans the
// work area that way as Next returns, and it stays there, with nothing left to pull it back.
TEST_F(UsemapTest, NextCapsTheWindowAtTheWorkAreaWithItsFrameCounted) {
    TestDocument doc(page("|"), dir.filePath("index.html"));
    const struct {
        bool wide, tall;  // the picture beyond the work area that way
    } cases[] = {{true, false}, {false, true}, {true, true}};
    // The primary screen's work area sets the picture sizes: 400 pixels wider or 100 pixels taller
    // than the work area where the case asks.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    dialogMenuHooks().imageMapWizard = showImageMapWizard;
    for (const auto &c : cases) {
        const QSize picture(c.wide ? screen.width() + 400 : 300, c.tall ? screen.height() + 100 : 200);
        const std::string name = sizeText(picture);
        QMargins frame;
        QRect area, atNext, settled;
        QSize inside;
        // The whole wizard session runs inside the modal loop that mnuImageMap_Click starts.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<Usemap *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // The guard cancels the wizard however the lambda leaves, a failed ASSERT included, so
            // the modal loop ends and mnuImageMap_Click returns.
            const auto cancel = qScopeGuard([w] { w->findChild<QPushButton *>("cmdCancel")->click(); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            frame = w->windowHandle()->frameMargins();
            area = w->screen()->availableGeometry();
            dialogs.openAnswers << QStringList{pictureFile(picture)};
            w->findChild<QToolButton *>("Command7")->click();
            w->findChild<QLineEdit *>("Text1")->setText("m");
            w->findChild<QPushButton *>("Command4")->click();
            // The frame and inside size are read as Next returns, before events settle, and
            // settled is read after they have.
            atNext = w->frameGeometry();
            inside = w->size();
            ASSERT_TRUE(eventsSettled());
            settled = w->frameGeometry();
        });
        mnuImageMap_Click();
        ASSERT_FALSE(frame.isNull()) << "a window with a frame";
        // room is the work area less the frame margins, the largest inside size whose frame still
        // fits. Each oversized dimension must equal it, and the other keeps 582 or 364.
        const QSize room = area.size().shrunkBy(frame);
        EXPECT_EQ(sizeText(inside), sizeText(QSize(c.wide ? room.width() : 582, c.tall ? room.height() : 364))) << name;
        EXPECT_TRUE(area.contains(atNext)) << name << ": frame " << placeText(atNext) << " in " << placeText(area)
                                           << " as Next returns";
        // An equal place means nothing moved or resized the window after Next.
        EXPECT_EQ(placeText(settled), placeText(atNext)) << name << ": moved after Next";
    }
    dialogMenuHooks() = DialogMenuHooks{};
}

}  // namespace

// Below the white heading band the first page keeps the window's margins: no caption, box or
// button touches the window's edge.
TEST_F(UsemapTest, TheFirstPageKeepsItsMarginsBelowTheHeading) {
    Usemap w;
    w.show();
    // Processing events lays out the shown page before the geometries are read.
    QApplication::processEvents();
    QWidget *page = w.findChild<QWidget *>("Picture2(0)");
    for (QWidget *c : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto *frame = qobject_cast<QFrame *>(c);
        // Hidden widgets, the heading background and horizontal rules are left out of the check.
        if (c->isHidden() || c->objectName() == QLatin1String("lblHeadingBkg") || (frame && frame->frameShape() == QFrame::HLine))
            continue;
        const QRect r = c->geometry();
        // QRect::right is left + width - 1, so a right edge no further than width - 7 leaves 6
        // pixels, the same as on the left.
        EXPECT_GE(r.left(), 6) << c->objectName().toStdString() << " " << c->metaObject()->className();
        EXPECT_LE(r.right(), page->width() - 7) << c->objectName().toStdString() << " " << c->metaObject()->className();
    }
}
