/*
 * Recolours an editor as a Perl script in one session. Runs come from the session's text copy, and
 * a failed apply cancels with the last run selected.
 */
#include "services/ColorizePerlScript.h"

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

void ColorizePerlScript() { ColorizePerlScript(activeEditor()); }

void ColorizePerlScript(RichTextBox *editor) {
    if (!editor)
        return;
    ColorizeSession session(editor);
    if (session.apply(perlColorRuns(session.text(), [&session] { return session.cancelled(); })))
        session.finish();
    else
        session.cancel(false);
}
