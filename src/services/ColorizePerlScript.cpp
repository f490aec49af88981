#include "services/ColorizePerlScript.h"

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

void ColorizePerlScript() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    ColorizeSession session(editor);
    if (session.apply(perlColorRuns(session.text())))
        session.finish();
    else
        session.cancel(false);
}
