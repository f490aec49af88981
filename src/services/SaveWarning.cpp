/*
 * Decides whether to warn about saving an untitled page, and shows the dialog the main window
 * installed.
 */
#include "services/SaveWarning.h"

#include <QWidget>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"

namespace {
// A function-local static, so the hook exists before anything installs it.
std::function<void()> &saveWarningDialog() {
    static std::function<void()> dialog;
    return dialog;
}
}

void setSaveWarningDialog(std::function<void()> showWarning) { saveWarningDialog() = std::move(showWarning); }

bool saveWarningWanted(bool anyCase) {
    const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString setting = SettingsStore::get(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("on"));
    // An empty value counts as "on"; any other word turns the warning off.
    if (!setting.isEmpty() && setting.compare(QLatin1String("on"), cs) != 0)
        return false;
    const QWidget *page = activeDocumentWindow();
    // False when there is no active page.
    return page && page->windowTitle().left(8).compare(QLatin1String("Untitled"), cs) == 0;
}

void showSaveWarning() {
    if (saveWarningDialog())
        saveWarningDialog()();
}

void showSaveWarningIfWanted(bool anyCase) {
    if (saveWarningWanted(anyCase))
        showSaveWarning();
}
