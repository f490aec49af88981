/*
 * Builds and runs the background-sound wizard: a file box with Browse and Play buttons, and an
 * editable loop-count combo. Browsing writes a path relative to the active page into the box and
 * remembers the full path, so Play can still find the file. Typed names are resolved against the
 * page's folder instead. OK checks that a file was named and hands the generated script to
 * `handOverEffect`. The constructor clears the pending head and body HTML first.
 */
#include "effects/BGSound.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "effects/BackgroundSoundHtml.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/SoundPlayer.h"

namespace {
// The active page window's title, which the code below treats as the page's file path; empty when
// no page window is active.
QString activeCaption() {
    const QWidget *page = activeDocumentWindow();
    return page ? page->windowTitle() : QString();
}
}  // namespace

BGSound::BGSound(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BGSound"));
    setHelpTopic(this, 28);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Background Sound"),
                                    QStringLiteral("Insert a sound into your Web page.  The sound will be played when "
                                                   "someone visits your Web page!"),
                                    this);
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = lblHeadingBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));

    Text1 = named(new QLineEdit(this), "Text1");
    cmdBrowse = named(new QToolButton(this), "cmdBrowse");
    cmdBrowse->setText(QStringLiteral("..."));
    cmdPlay = named(new QToolButton(this), "cmdPlay");
    cmdPlay->setText(QStringLiteral("Play"));
    cmdPlay->setEnabled(false);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // With NoInsert a typed count never joins the list, but it remains `currentText`, which OK
    // passes on.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 10; ++i)
        Combo1->addItem(QString::number(i));
    Combo1->addItem(QStringLiteral("Infinite"));
    // The list holds eleven items, 1 to 10 then Infinite, and the box starts at 1.
    Combo1->setCurrentText(QStringLiteral("1"));

    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Background sound filename:"), this), 0, 0, 1, 3);
    fields->addWidget(Text1, 1, 0);
    fields->addWidget(cmdBrowse, 1, 1);
    fields->addWidget(cmdPlay, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Loop the sound:"), this), 2, 0, 1, 3);
    fields->addWidget(Combo1, 3, 0);
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);
    // The pixel size of the twip minimum is grown to fit the layout's hint, then fixed so the
    // dialog cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixelsX(6615), twipsToPixelsY(3165))));

    connect(cmdBrowse, &QToolButton::clicked, this, &BGSound::cmdBrowse_Click);
    connect(cmdPlay, &QToolButton::clicked, this, &BGSound::cmdPlay_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BGSound::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BGSound::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &BGSound::cmdHelp_Click);

    // Cleared at construction, so the hand-over starts from empty pending head and body HTML.
    services().PendingBodyHtml.clear();
    services().PendingHeadHtml.clear();
}

void BGSound::cmdBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::Sounds);
    // An empty filename means the browse was cancelled; the box keeps its text and still gets the
    // focus below.
    if (!file.Filename().isEmpty()) {
        // The prefix is the chosen file's folder as seen from the active page, so the page can
        // name the sound by a relative URL.
        const QString prefix = GetRelativeFolderUrl(activeCaption(), file.Path());
        Text1->setText(prefix + file.Filename());
        // Both the full path and the exact text written are kept; `soundFilePath` uses the full
        // path only while the box still shows that text.
        m_browsedPath = file.PathAndFilename();
        m_browsedText = Text1->text();
        // Play is enabled only for names ending in .wav in any case: SONG.WAV enables it, song.mid
        // disables it.
        cmdPlay->setEnabled(file.PathAndFilename().toLower().endsWith(QLatin1String(".wav")));
    }
    Text1->setFocus();
}

QString BGSound::soundFilePath() const {
    const QString typed = Text1->text();
    if (!m_browsedPath.isEmpty() && typed == m_browsedText)
        return m_browsedPath;
    // An absolute name needs no page folder, so it passes through unchanged, as does an empty one.
    if (typed.isEmpty() || QDir::isAbsolutePath(typed))
        return typed;
    // A relative name is seen from the page, as the browser will see it; an untitled page has no
    // folder yet, so the working folder stands in.
    const QString caption = activeCaption();
    // For example, caption C:/site/page.htm with typed sounds/a.wav gives C:/site/sounds/a.wav;
    // for an "Untitled" caption the working directory is used instead.
    const QString folder = caption.startsWith(QLatin1String("Untitled"), Qt::CaseInsensitive) || caption.isEmpty()
                               ? settings().WorkingDirectory
                               : QFileInfo(caption).absolutePath();
    // `cleanPath` folds . and .. segments: ../a.wav seen from C:/site/sub gives C:/site/a.wav.
    return QDir::cleanPath(QDir(folder).filePath(typed));
}

void BGSound::cmdPlay_Click() { soundPlayer().play(soundFilePath()); }

void BGSound::cmdOK_Click() {
    // Only the file box is checked; an empty loop count is turned into "1" by
    // `backgroundSoundHtml`.
    if (Text1->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter sound filename in the box below."));
        Text1->setFocus();
        return;
    }
    // The box's text as typed, not the resolved path, goes into the script, so the page names the
    // file exactly as the box shows it.
    handOverEffect(this, EffectBackgroundSound, QString(), backgroundSoundHtml(Text1->text(), Combo1->currentText()));
}

void BGSound::cmdCancel_Click() { reject(); }

void BGSound::cmdHelp_Click() { sendHelpKey(this); }
