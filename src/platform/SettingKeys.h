/*
 * Names every settings section and key once, as shared string constants and as functions that
 * build numbered keys; the settings store joins a section and a key into "section/key" and matches
 * that text exactly, case included.
 */
#pragma once
#include <QString>

// Every section and key of the settings store, spelt once.
namespace Section {
// Each name is an inline variable, so every file including this header shares the one object, its
// text built at compile time by QStringLiteral.
inline const QString Font = QStringLiteral("Font");
// Nothing ties a key to its section: the headings in Key only group them, and each caller passes
// both.
inline const QString Directory = QStringLiteral("Directory");
inline const QString Apps = QStringLiteral("Apps");
inline const QString Startup = QStringLiteral("Startup");
inline const QString Miscellaneous = QStringLiteral("Miscellaneous");
inline const QString ColoredTags = QStringLiteral("ColoredTags");
inline const QString Menu = QStringLiteral("Menu");
// The blank in this name goes into the file escaped, as "[Favorite%20URLs]", and comes back as a
// blank when the file is read.
inline const QString FavoriteURLs = QStringLiteral("Favorite URLs");
inline const QString CustomButtons = QStringLiteral("CustomButtons");
inline const QString Window = QStringLiteral("Window");
inline const QString Toolbars = QStringLiteral("Toolbars");
inline const QString Projects = QStringLiteral("Projects");
inline const QString SiteTarvish = QStringLiteral("SiteTarvish");
}

namespace Key {
// Font
inline const QString FontName = QStringLiteral("FontName");
// The store holds only text: a size, flag or count is saved as its string, and a missing key gives
// the caller's default.
inline const QString FontSize = QStringLiteral("FontSize");
inline const QString Bold = QStringLiteral("Bold");
inline const QString RecentFontName = QStringLiteral("RecentFontName");
// Directory
inline const QString WorkingDirectory = QStringLiteral("WorkingDirectory");
inline const QString ImageDirectory = QStringLiteral("ImageDirectory");
// Keys are told apart by section and name together: "Directory/FileListFolder" and
// "Miscellaneous/FileList" are separate entries.
inline const QString FileListFolder = QStringLiteral("FileListFolder");
// Apps
inline const QString Browser = QStringLiteral("Browser");
inline const QString Browser2 = QStringLiteral("Browser2");
inline const QString ImageMapper = QStringLiteral("ImageMapper");
inline const QString FTPClient = QStringLiteral("FTPClient");
inline const QString Override = QStringLiteral("Override");
// Startup
inline const QString NumberOfMRUFiles = QStringLiteral("NumberOfMRUFiles");
// The number is appended in decimal, unpadded and unchecked: RecentFile(1) gives "RecentFile1",
// RecentFile(10) gives "RecentFile10", and RecentFile(0) gives "RecentFile0".
inline QString RecentFile(int n) { return QStringLiteral("RecentFile") + QString::number(n); }
// Miscellaneous
inline const QString EnableAutotab = QStringLiteral("EnableAutotab");
inline const QString ShowFileList = QStringLiteral("ShowFileList");
inline const QString AlignFileListLeft = QStringLiteral("AlignFileListLeft");
inline const QString BeginnerTableWizard = QStringLiteral("BeginnerTableWizard");
inline const QString TagCase = QStringLiteral("TagCase");
inline const QString BlankNewDoc = QStringLiteral("BlankNewDoc");
inline const QString ShowPageProps = QStringLiteral("ShowPageProps");
inline const QString StartNewDoc = QStringLiteral("StartNewDoc");
inline const QString OpenMRUDoc = QStringLiteral("OpenMRUDoc");
inline const QString RTFCascaded = QStringLiteral("RTFCascaded");
inline const QString HRPropsBox = QStringLiteral("HRPropsBox");
inline const QString EndingPtag = QStringLiteral("EndingPtag");
// Spelt with a small first letter, unlike its neighbours; since lookups match case, only this
// exact text finds the value.
inline const QString useDIVtag = QStringLiteral("useDIVtag");
inline const QString BRcarriageReturn = QStringLiteral("BRcarriageReturn");
inline const QString WordWrap = QStringLiteral("WordWrap");
inline const QString AutoSave = QStringLiteral("AutoSave");
inline const QString SaveWarning = QStringLiteral("SaveWarning");
inline const QString FileList = QStringLiteral("FileList");
inline const QString FirstRun = QStringLiteral("FirstRun");
inline const QString Path = QStringLiteral("Path");
inline const QString DefaultShortcutBarGroup = QStringLiteral("DefaultShortcutBarGroup");
inline const QString MainMenuBox = QStringLiteral("MainMenuBox");
inline const QString TipOfTheDay = QStringLiteral("TipOfTheDay");
inline const QString DailyTipNumber = QStringLiteral("DailyTipNumber");
inline const QString EmailAddress = QStringLiteral("EmailAddress");
inline const QString PicViewerFirstTime = QStringLiteral("PicViewerFirstTime");
// "SearchKeyword 1" .. "SearchKeyword 5": a blank stands where a sign would be.
inline QString SearchKeyword(int n) { return QStringLiteral("SearchKeyword ") + QString::number(n); }
// ColoredTags
inline const QString ColorTags = QStringLiteral("ColorTags");
inline const QString HTMLTagColor = QStringLiteral("HTMLTagColor");
inline const QString TableColorTags = QStringLiteral("TableColorTags");
inline const QString TableTagColor = QStringLiteral("TableTagColor");
inline const QString QuoteColorTags = QStringLiteral("QuoteColorTags");
inline const QString QuoteTagColor = QStringLiteral("QuoteTagColor");
inline const QString CommentColorTags = QStringLiteral("CommentColorTags");
inline const QString CommentTagColor = QStringLiteral("CommentTagColor");
inline const QString CommentTagItalic = QStringLiteral("CommentTagItalic");
inline const QString ASPColorTags = QStringLiteral("ASPColorTags");
inline const QString ASPTagColor = QStringLiteral("ASPTagColor");
// Menu
inline const QString MenuSystem = QStringLiteral("MenuSystem");
inline const QString StructMenu = QStringLiteral("StructMenu");
inline const QString AnchorMenu = QStringLiteral("AnchorMenu");
inline const QString FormsMenu = QStringLiteral("FormsMenu");
inline const QString TablesMenu = QStringLiteral("TablesMenu");
inline const QString NetscapeMenu = QStringLiteral("NetscapeMenu");
inline const QString IEMenu = QStringLiteral("IEMenu");
inline const QString JavaMenu = QStringLiteral("JavaMenu");
// Favorite URLs: "URL1" .. "URL20"
inline QString URL(int n) { return QStringLiteral("URL") + QString::number(n); }
// CustomButtons: "ButtonName1" .. "ButtonName20", likewise the start and end texts
inline QString ButtonName(int n) { return QStringLiteral("ButtonName") + QString::number(n); }
// The same n picks the matching name, start text and end text: 4 gives "ButtonName4",
// "ButtonStartTag4" and "ButtonEndTag4".
inline QString ButtonStartTag(int n) { return QStringLiteral("ButtonStartTag") + QString::number(n); }
inline QString ButtonEndTag(int n) { return QStringLiteral("ButtonEndTag") + QString::number(n); }
// Projects: "1_ProjectName", "1_ProjectFolder", "1_ImageFolder", ...
inline QString ProjectName(int n) { return QString::number(n) + QStringLiteral("_ProjectName"); }
// Here the number leads: ProjectFolder(2) gives "2_ProjectFolder", so one project's keys share the
// prefix "2_".
inline QString ProjectFolder(int n) { return QString::number(n) + QStringLiteral("_ProjectFolder"); }
// The key text is "_ImageFolder", not the function's name: ProjectImageFolder(1) gives
// "1_ImageFolder".
inline QString ProjectImageFolder(int n) { return QString::number(n) + QStringLiteral("_ImageFolder"); }
// Window: the main window's layout, in twips
inline const QString LeftXCoord = QStringLiteral("LeftXCoord");
// These names recur below with a PicViewer prefix, so the main window and the image viewer, both
// under Section::Window, keep separate keys.
inline const QString LeftYCoord = QStringLiteral("LeftYCoord");
inline const QString WindowXSize = QStringLiteral("WindowXSize");
inline const QString WindowYSize = QStringLiteral("WindowYSize");
inline const QString FileListWidth = QStringLiteral("FileListWidth");
inline const QString SideBarTab = QStringLiteral("SideBarTab");
inline const QString QuickListType = QStringLiteral("QuickListType");
inline const QString File1Top = QStringLiteral("File1Top");
// Window: the image viewer's position and outer size, in twips
inline const QString PicViewerLeftXCoord = QStringLiteral("PicViewerLeftXCoord");
inline const QString PicViewerLeftYCoord = QStringLiteral("PicViewerLeftYCoord");
inline const QString PicViewerWindowXSize = QStringLiteral("PicViewerWindowXSize");
inline const QString PicViewerWindowYSize = QStringLiteral("PicViewerWindowYSize");
// Toolbars
inline const QString ToolbarFile = QStringLiteral("File");
// The key texts drop the Toolbar prefix: under Section::Toolbars, ToolbarFormat is stored as
// "Toolbars/Format".
inline const QString ToolbarFormat = QStringLiteral("Format");
inline const QString ToolbarInsert = QStringLiteral("Insert");
inline const QString ToolbarTools = QStringLiteral("Tools");
}
