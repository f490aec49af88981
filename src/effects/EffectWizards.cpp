/*
 * Runs each effect wizard through the previewer and keeps the wizards between runs. Makers
 * registered per effect number build a wizard on first use into a table of QPointer entries. The
 * wizard's finishing handler fills the hand-over state through handOverEffect, and runEffectWizard
 * then shows the previewer, which reads that state. Unloading removes a wizard from the table and
 * deletes it, so the next run builds a fresh one.
 */
#include "effects/EffectWizards.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include "effects/EffectHandOver.h"
#include "effects/Preview.h"
#include "platform/Prompts.h"
#include "services/ActiveDocument.h"
#include "services/ModalDialog.h"
#include "services/RunHook.h"
#include "services/ServiceState.h"

namespace {
QMap<int, EffectWizardMaker> &makers() {
    static QMap<int, EffectWizardMaker> table;
    return table;
}

// QPointer entries read as null once a dialog is deleted, so a deleted wizard reads as absent
// rather than as a dangling pointer.
QMap<int, QPointer<QDialog>> &loaded() {
    static QMap<int, QPointer<QDialog>> wizards;
    return wizards;
}

void unloadEffectWizard(int effectId) {
    if (QDialog *wizard = loaded().take(effectId))
        delete wizard;
}

QDialog *loadEffectWizard(int effectId) {
    if (QDialog *wizard = loadedEffectWizard(effectId))
        return wizard;
    const auto maker = makers().constFind(effectId);
    // A number with no maker, or a maker holding no function, gives nullptr, and runEffectWizard
    // then shows its not-available message.
    if (maker == makers().constEnd() || !*maker)
        return nullptr;
    QDialog *wizard = (*maker)(dialogParent());
    loaded().insert(effectId, wizard);
    return wizard;
}
}  // namespace

void registerEffectWizard(int effectId, EffectWizardMaker make) { makers().insert(effectId, std::move(make)); }

QDialog *loadedEffectWizard(int effectId) { return loaded().value(effectId); }

void unloadEffectWizards() {
    for (int id : loaded().keys())
        unloadEffectWizard(id);
}

void handOverEffect(QDialog *wizard, int effectId, const QString &headHtml, const QString &bodyHtml) {
    services().PendingHeadHtml = headHtml;
    services().PendingBodyHtml = bodyHtml;
    effects().PendingEffectId = effectId;
    wizard->accept();
}

void runEffectWizard(int effectId) {
    if (!activeEditor())
        return;
    QPointer<QDialog> wizard = loadEffectWizard(effectId);
    if (!wizard) {
        showNotAvailableYet();
        return;
    }
    for (;;) {
        // Cancel or the wizard's close box unloads it.
        if (wizard->exec() != QDialog::Accepted) {
            unloadEffectWizard(effectId);
            return;
        }
        // Read before the previewer runs: Insert and Edit act on the effect that handed over, and
        // Edit reopens that effect's wizard.
        const int handed = effects().PendingEffectId;
        int outcome = Preview::Closed;
        {
            Preview preview(dialogParent());
            preview.waitUntilLoaded();
            outcome = preview.exec();
        }
        if (outcome == Preview::Inserted) {
            if (effectWizardUnloadsOnInsert(handed))
                unloadEffectWizard(handed);
            if (handed == EffectFlyingText)
                prompts().message(QStringLiteral("You must include the nameMotion.swf file when you publish/upload your "
                                                 "Web page to the Internet."));
            return;
        }
        // The previewer's close box leaves the wizard loaded and hidden for the next opening.
        if (outcome != Preview::EditAgain)
            return;
        effectId = handed;
        wizard = loadedEffectWizard(effectId);
        if (!wizard)
            return;
    }
}
