#include "effects/EffectWizards.h"

#include <QDialog>

#include "services/ServiceState.h"

void handOverEffect(QDialog *wizard, int, const QString &headHtml, const QString &bodyHtml) {
    services().PendingHeadHtml = headHtml;
    services().PendingBodyHtml = bodyHtml;
    wizard->hide();
}
