/*
 * Puts "not available yet" on the main frame's status line when there is a main frame.
 */
#include "services/RunHook.h"

#include "services/MainFrame.h"

const QString kNotAvailableYet = QStringLiteral("not available yet");

void showNotAvailableYet() {
    if (MainFrame *frame = mainFrame())
        frame->setStatusMessage(kNotAvailableYet);
}
