/*
 * Starts the programs named in the settings (the FTP client, the graphics program, a configured
 * program, or the desktop's handler for a file or address) and shows a file's properties in a
 * small modal window. Each start goes through the launcher. A failed start falls to one shared
 * prompt that offers the Preferences dialog. The helper programs read their path from the Apps
 * section of the settings store; when it is empty, they ask for a file once and save it there
 * before starting it.
 */
#include "services/ExternalPrograms.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "platform/CommonDialogs.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/MainWindowHooks.h"
#include "services/Settings.h"

namespace {
// A program that would not start is always told, with the settings that name it on offer.
void offerSettingsAfterFailedStart(bool browser) {
    // The browser flag only picks the wording and title; both versions ask Yes/No.
    const Prompts::Answer answer =
        browser ? prompts().ask("Could not locate browser using the specified path/filename found in the settings.  "
                                "Check your Preference settings.  Would you like to view your settings now?",
                                Prompts::YesNo, Prompts::NoIcon, "Incorrect Browser path/filename")
                : prompts().ask("Could not locate external program using the specified path/filename found in the "
                                "settings.  Check your Preferences settings.  Would you like to view your settings now?",
                                Prompts::YesNo, Prompts::NoIcon, "Incorrect path/filename");
    // Preferences opens only on Yes, and only when the main window has set its showPreferences
    // hook; otherwise the prompt is all the user sees.
    if (answer == Prompts::Yes && mainWindowHooks().showPreferences)
        mainWindowHooks().showPreferences();
}
}  // namespace

void StartConfiguredProgram(const QString &program, const QStringList &arguments, bool browser) {
    if (!launcher().startProgram(program, arguments))
        offerSettingsAfterFailedStart(browser);
}

void LaunchHelperProgram(const QString &programName) {
    const bool ftp = programName.compare("FTP", Qt::CaseInsensitive) == 0;
    // Any name but "FTP" in any case, an empty one included, picks the graphics program's key.
    const QString &key = ftp ? Key::FTPClient : Key::ImageMapper;
    QString path = SettingsStore::get(Section::Apps, key, "");
    if (!path.isEmpty()) {
        StartConfiguredProgram(path, {}, false);
        return;
    }
    prompts().message(ftp ? "FTP Client statement not found in the settings.\r\n"
                            "Select the file/path of the FTP Client you wish to use."
                          : "Graphics program statement not found in the settings.\r\n"
                            "Select the file/path of the Graphics program you wish to use.");
    path = commonDialogs().openFile(ftp ? "Select FTP Client..." : "Select Graphics program...",
                                    settings().WorkingDirectory, "All Files (*);;Programs (*)", 1);
    // Cancel leaves the setting empty, so the next call asks again; focus goes back to the editor.
    if (path.isEmpty()) {
        focusActiveEditor();
        return;
    }
    // The path is saved before the start, so it is kept even when the start fails, and the next
    // call starts it without asking.
    SettingsStore::save(Section::Apps, key, path);
    StartConfiguredProgram(path, {}, false);
}

bool ShellOpenFile(QWidget *, const QString &target) {
    // The desktop opens pages and Web addresses in its browser; with no browser or no launcher
    // nothing would show, and the user would wait for a window that never comes.
    if (launcher().openWithDesktop(target))
        return true;
    offerSettingsAfterFailedStart(true);
    return false;
}

void ShowFileProperties(const QString &path, QWidget *owner) {
    const QFileInfo info(path);
    if (!info.exists())
        return;
    QDialog dlg(owner);
    dlg.setObjectName("frmFileProperties");
    dlg.setWindowTitle(info.fileName() + " Properties");
    auto *form = new QFormLayout;
    const QLocale c = QLocale::system();
    form->addRow("Name:", new QLabel(info.fileName()));
    form->addRow("Folder:", new QLabel(info.absolutePath()));
    form->addRow("Size:", new QLabel(c.toString(info.size()) + " bytes"));
    form->addRow("Modified:", new QLabel(c.toString(info.lastModified(), QLocale::LongFormat)));
    // The file counts as read-only when the current user may not write it.
    form->addRow("Read-only:", new QLabel((info.permissions() & QFileDevice::WriteUser) ? "No" : "Yes"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    // Building the layout on the dialog installs it there, so the form's labels and the buttons
    // become the dialog's children and are destroyed with it when it leaves scope.
    auto *layout = new QVBoxLayout(&dlg);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dlg.exec();
}
