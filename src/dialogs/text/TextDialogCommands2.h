#pragma once

class QString;
class QWidget;

// The commands that open the special characters window, Format Text, the date stamp and Convert
// on the active page.
void showSpecialCharacters(QWidget *mainWindow);
void showFormatText();
void showDateTimeStamp();
void showConvertText();
// Edit Tag on the FONT start tag `tag` ("<" through ">", selected, with EditTagMode set): Format
// Text with the tag's FACE, SIZE and COLOR values filled in, one leading "#" of the colour
// removed; OK writes into the tag only what was changed.
void showFormatTextForTag(const QString &tag);
