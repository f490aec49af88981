#pragma once
#include <QString>
#include <functional>

class QWidget;

// The document window's menu items that open the feature dialogs (style sheets, tables, images,
// effects, Preferences, site tools), and the decisions made around them: seeding, the save warning
// for untitled pages, the refusals, and the insertion of what the hand-over dialogs leave in
// PendingHeadHtml and PendingBodyHtml.

// The feature dialogs, installed at start-up. Each is shown as its item needs (modal unless said)
// and writes its result into the page itself unless said. An item whose dialog is not installed
// shows "not available yet" on the status bar (services/RunHook.h).
struct DialogMenuHooks {
    std::function<void()> pageProperties;     // the Web Page Properties dialog, its start-up box hidden
    std::function<void()> pagePropertiesForBodyTag;  // the same for Edit Tag on BODY, the box shown
    std::function<void()> imageDialog;        // Insert Image
    std::function<void()> appletDialog;       // Java Applet
    std::function<void()> multimediaDialog;   // sound/multimedia object; leaves the hand-over strings
    std::function<void()> tableWizard;        // the table wizard's first step
    std::function<void()> formWizard;         // the form wizard in its full mode
    std::function<void()> imageMapWizard;     // leaves the map and its image in PendingBodyHtml
    std::function<void()> specialEffects;     // the effect chooser
    std::function<void(int mode)> styleWizard;   // the style wizard, put into `mode` first
    std::function<void(int mode)> styleManager;  // the style manager in `mode`, over the page's styles
    std::function<void()> globalReplace;      // global find and replace, modeless
    std::function<void()> preferences;        // Preferences
    // The site manager checking one saved page's links; `folder` ends in "/".
    std::function<void(const QString &page, const QString &folder)> linkCheck;
    std::function<bool()> linkCheckOnItsWay;  // a check asked for by linkCheck, not yet over
    std::function<void()> siteManager;        // the site manager for a whole site, modeless
    std::function<void()> validateHtml;       // HTML validation into the main window's error list
    std::function<void()> publishSetup;       // sets up the FTP program, then starts it
    std::function<void()> webPageStatistics;  // the statistics wizard
    std::function<void()> aboutBox;           // the About box
    std::function<void()> spellCheck;         // spell check of the active page
};
DialogMenuHooks &dialogMenuHooks();

// The style-sheet dialogs' modes used by the menus.
enum CssMode { CssAddOrManage = 1, CssApplyStyle = 3, CssInlineStyle = 4 };

// The handlers, acting on the active page.
void mnuPageProps_Click();
void Graphics_Click();
void mnuJavaApplet_Click();
void mnuembed_Click();
void mnuTableMaker_Click();
void mnuForm_Click();
void mnuImageMap_Click();
void mnuSpecialEffectsMain_Click();
void mnuFormatChar_Click();
// Format > Cascading Style Sheets: 0 Add Style, 1 Apply Style, 2 Insert Inline Style,
// 4 Style Manager (3 is a separator).
void mnuCSSsub_Click(int index);
void mnuGlobalReplace_Click();
void mnuPrefs_Click();
void mnuToolsValidate_Click();
void mnuSpellCheck_Click();
// Check Links on a document window: refuses an untitled page, else checks the saved page's links.
void VerifyLinks(QWidget *documentWindow);

// Help > Web Wizard / Beginner Wizard: a new untitled page, then the wizard on it.
void runWebWizardOnNewPage();
