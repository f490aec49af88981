#pragma once
#include <QList>
#include <QString>

#include "services/ColorizeSession.h"
#include "services/HtmlColorRuns.h"

class RichTextBox;

// Recolours the whole editor in place; Esc cancels. The editor is shown again afterwards.
void ColorizeEditor(RichTextBox *editor, qint32 tagColor, qint32 commentColor, qint32 tableTagColor,
                    qint32 aspColor, qint32 quoteColor);
