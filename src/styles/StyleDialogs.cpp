#include "styles/StyleDialogs.h"

#include <QCheckBox>

#include "dialogs/text/ModalDialog.h"
#include "styles/BGCOLOR.h"

void showPageProperties(bool hideNewPageSwitch) {
    if (!activeEditor())
        return;
    BGCOLOR dialog(dialogParent());
    if (hideNewPageSwitch)
        dialog.Check2->hide();
    dialog.exec();
}
