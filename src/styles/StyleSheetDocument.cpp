/*
 * Decides whether a document window holds a style sheet, from its caption or from a flag that
 * markAsNewStyleSheet stores as a widget property.
 */
#include "styles/StyleSheetDocument.h"

#include <QVariant>
#include <QWidget>

#include "services/ActiveDocument.h"
#include "styles/StyleSheetText.h"

namespace {
const char *const kNewStyleSheet = "newStyleSheet";
}

bool isStyleSheetWindow(const QWidget *window) {
    if (!window)
        return false;
    const QString caption = window->windowTitle();
    if (isStyleSheetDocument(caption))
        return true;
    // Saved under another name, the page is whatever that name says.
    return window->property(kNewStyleSheet).toBool() && caption.startsWith(QLatin1String("untitled"), Qt::CaseInsensitive);
}

bool activeDocumentIsStyleSheet() { return isStyleSheetWindow(activeDocumentWindow()); }

// The flag stays set, but once the window is saved its caption no longer starts with "untitled",
// so only the caption decides.
void markAsNewStyleSheet(QWidget *window) {
    if (window)
        window->setProperty(kNewStyleSheet, true);
}
