#include "platform/WindowFrame.h"

#include <QEvent>
#include <QWidget>

namespace {
// Fixes a window's size at the size it first shows at, unless it fixed a size of its own.
class FixedSizeAtShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(object);
            if (window->minimumSize() != window->maximumSize())
                window->setFixedSize(window->size());
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};
}  // namespace

void setWindowFrame(QWidget *window, WindowFrame frame) {
    // The title bar, its menu and a close button; a dialog or tool window, never a plain window,
    // since only those are kept above the window they belong to.
    const Qt::WindowFlags bar = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (frame) {
    case WindowFrame::FixedDialog:
        window->setWindowFlags(Qt::Dialog | bar | Qt::MSWindowsFixedSizeDialogHint);
        break;
    case WindowFrame::FixedToolWindow:
        window->setWindowFlags(Qt::Tool | bar | Qt::MSWindowsFixedSizeDialogHint);
        break;
    case WindowFrame::ToolWindow:
        window->setWindowFlags(Qt::Tool | bar);
        break;
    case WindowFrame::OwnedWindow:
        window->setWindowFlags(Qt::Dialog | bar | Qt::WindowMinMaxButtonsHint);
        break;
    }
    if (frame == WindowFrame::FixedDialog || frame == WindowFrame::FixedToolWindow)
        window->installEventFilter(new FixedSizeAtShow(window));
}
