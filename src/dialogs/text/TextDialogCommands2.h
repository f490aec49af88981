#pragma once

class QString;
class QWidget;

// The commands that open the special characters window, Format Text, the date stamp and Convert
// on the active page.
void showSpecialCharacters(QWidget *mainWindow);
void showFormatText();
void showDateTimeStamp();
void showConvertText();
// Edit Tag on a FONT tag (selected, with EditTagMode set): Format Text with the old tag's
// FACE, SIZE and COLOR values filled in, one leading "#" of the colour removed.
void showFormatTextForTag(const QString &face, const QString &size, const QString &color);
