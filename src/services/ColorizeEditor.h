#pragma once
#include <QList>
#include <QString>

#include "services/ColorizeSession.h"
#include "services/HtmlColorRuns.h"

class RichTextBox;

// Recolours the whole editor in place; Esc cancels. The editor is shown again afterwards.
void ColorizeEditor(RichTextBox *editor, qint32 tagColor, qint32 commentColor, qint32 tableTagColor,
                    qint32 aspColor, qint32 quoteColor);

// Colours the stretch of the editor from `start` that now holds `text` as the page colouring
// colours it (tags, comments, quoted values, server blocks in their colours, the rest as text),
// without a session: for text written into a page that is coloured already. The stretch should
// begin and end outside any tag, as a word of the page's prose does.
void colorizeEditorRange(RichTextBox *editor, int start, const QString &text);
