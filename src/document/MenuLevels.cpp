/*
 * Works out which menu actions of a document window a menu level hides, and hides them by
 * objectName. menuItemsHiddenAtLevel builds the list from two fixed tables, or for "custom" from
 * the per-menu switches in the settings. ApplyMenuLevel looks each name up among the window's
 * QAction children and hides each one found. Nothing here makes an item visible again, so items
 * hidden under an earlier, stricter level stay hidden.
 */
#include "document/MenuLevels.h"

#include <QAction>
#include <QWidget>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "services/Settings.h"

namespace {
// Hidden at "beginner" only.
const char *const kBeginnerItems[] = {
    "mnuLogicalStylesMain", "mnuembed", "mnuImageMap", "mnuTableMaker", "mnuSpecialEffectsMain", "sep4",
    "mnuJavaApplet", "mnuScriptingMain", "mnuPhysicalStyles(3)", "mnuPhysicalStyles(4)", "mnuTable", "mnuForm",
    "mnuCSSMain", "sep51", "mnuFrameMaker", "mnuParagraphSub(4)", "mnuParagraphSub(8)", "mnuParagraphSub(9)",
    "mnuAnchor",
};
// Hidden at "intermediate" and "beginner".
const char *const kIntermediateItems[] = {
    "mnuStructureTagsSub(0)", "mnuStructureTagsSub(1)", "mnuStructureTagsSub(5)", "mnuStructureTagsSub(6)",
    "mnuStructureTagsSub(7)", "mnuParagraphSub(2)", "mnuParagraphSub(5)", "mnuParagraphSub(6)",
    "mnuLogicalStyles(0)", "mnuLogicalStyles(1)", "mnuLogicalStyles(2)", "mnuLogicalStyles(3)",
    "mnuLogicalStyles(4)", "mnuLogicalStyles(5)", "mnuLogicalStyles(6)", "mnuLogicalStyles(7)",
    "mnuLogicalStyles(8)", "mnuLogicalStyles(10)", "mnuLogicalStyles(11)", "mnuLogicalStyles(12)",
    "mnuLogicalStyles(13)", "mnuLogicalStyles(14)", "mnuLogicalStyles(15)", "mnuLogicalStyles(17)",
    "mnuPhysicalStyles(2)", "mnuOtherHTMLSub(2)", "mnuOtherHTMLSub(3)",
};
}

// Beginner lists both tables, its own first, so "mnuAnchor" comes before "mnuStructureTagsSub(0)".
// Intermediate lists only the second table. The comparisons are exact, so "Beginner" hides
// nothing.
QStringList menuItemsHiddenAtLevel(const QString &level) {
    QStringList items;
    if (level == QLatin1String("beginner"))
        for (const char *name : kBeginnerItems)
            items << QString::fromLatin1(name);
    if (level == QLatin1String("intermediate") || level == QLatin1String("beginner"))
        for (const char *name : kIntermediateItems)
            items << QString::fromLatin1(name);
    if (level == QLatin1String("custom")) {
        const SettingVariables &s = settings();
        // A switch hides its items only when it reads exactly "off"; the Java switch hides two,
        // mnuJavaApplet and mnuScriptingMain.
        const QLatin1String off("off");
        if (s.StructMenuSetting == off)
            items << QStringLiteral("mnuOtherHTMLSub(0)");
        if (s.FormsMenuSetting == off)
            items << QStringLiteral("mnuForm");
        if (s.TablesMenuSetting == off)
            items << QStringLiteral("mnuTable");
        if (s.IEMenuSetting == off)
            items << QStringLiteral("mnuSpecialEffectsMain");
        if (s.JavaMenuSetting == off)
            items << QStringLiteral("mnuJavaApplet") << QStringLiteral("mnuScriptingMain");
    }
    return items;
}

void ApplyMenuLevel(QWidget *documentWindow, const QString &level) {
    if (!documentWindow)
        return;
    // Names with no matching QAction are skipped; findChild searches the whole child tree and
    // takes the first action with that name.
    for (const QString &name : menuItemsHiddenAtLevel(level))
        if (auto *item = documentWindow->findChild<QAction *>(name))
            item->setVisible(false);
}

// When no document window is active, the overload it calls returns at once.
void ApplyMenuLevel(const QString &level) { ApplyMenuLevel(activeForm2(), level); }
