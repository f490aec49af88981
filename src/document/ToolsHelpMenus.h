#pragma once
#include <QString>

class QWidget;

// The document window's Tools and Help items that write no tags: previews, recolouring, the
// graphics and FTP programs, the site manager, the statistics wizard, and the help topics.

// Help topic numbers the items open.
enum HelpTopic { HelpContents = 0, HelpTutorial = 10, HelpGlossary = 33, HelpHowToUse = 40, HelpUpload = 42 };

// Recolours the active page in place: as a Perl/CGI script when its caption ends in "cgi" or
// ".pl", else as HTML with the five tag colours, whatever the colouring switch says. The menu
// compares the ending exactly, the main window's toolbar without regard to case (`anyCase`).
// The editor is always shown again, with the focus, and the mouse pointer reset.
void RefreshTagColors(bool anyCase);
// Starts the configured FTP program, or the publishing set-up while Apps/FTPClient is empty.
void PublishWebPage();
// Sets the window's help topic and sends it the F1 key.
void showHelpTopicFor(QWidget *window, int topic);

// The maker's pages the Help menu opens after asking.
QString searchEngineSubmitUrl();
QString updateCheckUrl();  // ends in "prog=PL&ver=" and the version

void mnuBrowser1_Click();
void mnuBrowser2_Click();
void mnuColorize_Click();
void mnuImageMapper_Click();
void mnuFTP_Click();
void mnuSiteTarvish_Click();
void mnuWebPageStats_Click();
// Help items 0 to 10 of a document window (4 and 8 are separators; 5, the Beginner Wizard,
// belongs to the Web Wizard's own commands).
void mnuHelp_Click(QWidget *window, int index);
