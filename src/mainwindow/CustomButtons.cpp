#include "mainwindow/CustomButtons.h"

#include "mainwindow/SSListBar.h"
#include "platform/Conversions.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"

namespace {
const QString kPrefix = QStringLiteral("CustomButton");
}

void LoadCustomButtons(SSListBar *bar) {
    if (!bar)
        return;
    bar->clearItems(kCustomButtonGroup);
    bar->addItem(kCustomButtonGroup, 1, QStringLiteral("Add custom button"), QStringLiteral(" Add custom button..."));
    bar->setItemSmallIcon(kCustomButtonGroup, 1, QStringLiteral("customAdd"));
    // Each new item goes in at position 2, so counting down leaves them in ascending order.
    for (int n = kCustomButtonSlots; n >= 1; --n) {
        const QString name = SettingsStore::get(Section::CustomButtons, Key::ButtonName(n));
        if (name.isEmpty())
            continue;
        bar->addItem(kCustomButtonGroup, 2, kPrefix + QString::number(n), name);
        bar->setItemSmallIcon(kCustomButtonGroup, 2, QStringLiteral("button"));
    }
}

bool isCustomButtonKey(const QString &key) {
    return key.left(kPrefix.size()).compare(kPrefix, Qt::CaseInsensitive) == 0;
}

void CustomButton_Click(const QString &key) {
    if (!isCustomButtonKey(key) || !activeEditor())
        return;
    const std::optional<qint32> number = truncatedInt32(leadingNumber(key.mid(kPrefix.size())));
    if (!number)
        return;  // no button has a number beyond 32 bits
    const int n = *number;
    const QString start = SettingsStore::get(Section::CustomButtons, Key::ButtonStartTag(n));
    const QString end = SettingsStore::get(Section::CustomButtons, Key::ButtonEndTag(n));
    // A button with no texts would replace the selection with nothing, past the emptied undo.
    if (start.isEmpty() && end.isEmpty())
        return;
    if (!end.isEmpty())
        InsertTagPair(start, end, true);
    else
        InsertHtmlAtCaret(start, true);
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}
