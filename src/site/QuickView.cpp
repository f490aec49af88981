/*
 * Shows one file in a dialog without opening it as a document. The constructor builds the controls
 * and calls Form_Load, which picks a picture label or an editable text box filled from
 * QuickViewText by the name of SelectedFilePath. Save stays off for a picture, and for a file a
 * document window holds. resizeEvent keeps the controls tied to the window's edges, and
 * Command2_Click writes the edited text back as a page save does.
 */
#include "site/QuickView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "platform/FileText.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/WaitCursor.h"
#include "services/ActiveDocument.h"
#include "services/PageSave.h"
#include "services/ServiceState.h"
#include "site/SiteFiles.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteManagerState.h"

QuickView::QuickView(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setObjectName("QuickView");
    setWindowTitle(QStringLiteral("Quick View"));
    Text1 = named(new RichTextBox(this), "Text1");
    Text1->move(twipsToPixelsX(240), twipsToPixelsY(240));
    Picture1 = named(new QLabel(this), "Picture1");
    Picture1->move(twipsToPixelsX(240), twipsToPixelsY(240));
    Command2 = named(new QPushButton(QStringLiteral("&Save"), this), "Command2", "Click here to save the ");
    Command1 = named(new QPushButton(QStringLiteral("&Close"), this), "Command1");
    // Neither button is auto-default, so neither becomes the dialog's default button when it takes
    // the focus.
    for (QPushButton *b : {Command2, Command1}) {
        b->resize(twipsToPixelsX(1095), twipsToPixelsY(345));
        b->setAutoDefault(false);
    }
    connect(Command2, &QPushButton::clicked, this, &QuickView::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QuickView::Command1_Click);
    resize(twipsToPixelsX(6960), twipsToPixelsY(6735));
    // Form_Load runs after the first resize, so a picture's growth and the centring start from
    // this size.
    Form_Load();
}

void QuickView::Form_Load() {
    const QString path = services().SelectedFilePath;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 area is used for the caps and the centring.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (isPictureName(path)) {
        Text1->hide();
        Picture1->show();
        Command2->setEnabled(false);
        const QPixmap picture(path);
        if (!picture.isNull()) {
            Picture1->setPixmap(picture);
            Picture1->resize(picture.size());
            // The window only grows. For a 400 by 450 window and an 800 by 300 picture, w becomes
            // 800 and h stays 450; on a screen area 700 wide, w is held at 700.
            int w = width(), h = height();
            if (picture.width() > w)
                w = picture.width();
            if (picture.width() > area.width())
                w = area.width();
            // A picture taller than the window sets the height to its own plus a margin, and one
            // taller than the screen area is held to the area's height.
            if (picture.height() > h)
                h = picture.height() + twipsToPixelsY(500);
            if (picture.height() > area.height())
                h = area.height();
            resize(w, h);
        }
    } else {
        Picture1->hide();
        Text1->show();
        Text1->setText(siteManagerState().QuickViewText);
        // The open-document check below asks about TargetFilePath, now this file; an unset hook
        // counts as not open.
        services().TargetFilePath = path;
        // A file open in a document window is saved from there, not from here.
        const auto &isOpen = siteManagerHooks().isDocumentOpen;
        if (isOpen && isOpen(services().TargetFilePath, false))
            Command2->setEnabled(false);
    }
    // Centres the window in the available area, using its size after any growth for a picture.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    setWindowTitle(QStringLiteral("Quick View  - ") + path);
}

void QuickView::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Negative sizes at a very small window are held at zero.
    const int w = width(), h = height();
    // The text box keeps fixed margins to the right and below, and the buttons stay at the lower
    // right with Save to the left of Close.
    Text1->resize(qMax(0, w - twipsToPixelsX(580)), qMax(0, h - twipsToPixelsY(1365)));
    const int top = qMax(0, h - twipsToPixelsY(920));
    Command1->move(qMax(0, w - twipsToPixelsX(1440)), top);
    Command2->move(qMax(0, w - twipsToPixelsX(2760)), top);
}

void QuickView::Command2_Click() {
    const QString path = services().SelectedFilePath;
    if (path.isEmpty())
        return;
    SiteManagerState &state = siteManagerState();
    // A text too large to save unasked is asked of before it is copied, as File > Save asks.
    if (!agreedToSaveBeyondReadLimit(path, textRunsOf(Text1), Text1->textLength(), QStringView(),
                                     state.QuickViewFormat, state.QuickViewSave, showWaitCursor))
        return;
    const QString text = Text1->Text();
    // The text goes back exactly as shown, in the file's own encoding and line ends, as File > Save
    // writes a page, and the user hears what that save tells.
    if (savePageText(path, text, text, state.QuickViewFormat, state.QuickViewSave, showWaitCursor).written)
        state.QuickViewText = text;
}

void QuickView::Command1_Click() { close(); }
