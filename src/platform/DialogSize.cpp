#include "platform/DialogSize.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

void fitDialogSize(QWidget *dialog, QSize least) {
    if (QLayout *layout = dialog->layout())
        layout->activate();
    const QSize hint = dialog->sizeHint();
    const int width = std::max(hint.width(), least.width());
    // A wrapped label asks for fewer lines the wider it is; its height at the final width counts.
    const int wrapped = dialog->hasHeightForWidth() ? dialog->heightForWidth(width) : hint.height();
    dialog->setFixedSize(width, std::max(wrapped, least.height()));
}
