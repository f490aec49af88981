/*
 * Opens the special characters window and the Format Text, date stamp and Convert dialogs, and for
 * Edit Tag fills Format Text from a FONT tag's attributes before it runs.
 */
#include "dialogs/text/TextDialogCommands2.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/text/Convert.h"
#include "dialogs/text/DateTime.h"
#include "dialogs/text/FormatChar.h"
#include "dialogs/text/Vowels.h"
#include "services/ActiveDocument.h"
#include "services/ModalDialog.h"
#include "services/TagText.h"

void showSpecialCharacters(QWidget *mainWindow) { Vowels::showWindow(mainWindow); }
void showFormatText() { showModal<FormatChar>(); }
void showDateTimeStamp() { showModal<DateTime>(); }
void showConvertText() { showModal<Convert>(); }

void showFormatTextForTag(const QString &tag) {
    if (!activeEditor())
        return;
    const TagText font = readTag(tag);
    FormatChar dialog(dialogParent());
    dialog.Combo3->setEditText(font.value(QStringLiteral("face")));
    dialog.Combo1->setEditText(font.value(QStringLiteral("size")));
    const QString color = font.value(QStringLiteral("color"));
    // Only one leading "#" is dropped, so "#FF0000" shows as "FF0000" while a name such as "red"
    // stays whole.
    dialog.Text1->setText(color.startsWith(QLatin1Char('#')) ? color.mid(1) : color);
    dialog.editTag(tag);
    dialog.exec();
}
