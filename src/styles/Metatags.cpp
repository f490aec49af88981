/*
 * Builds the META Tags dialog over the shared MetaTagStrings record. The constructor copies that
 * record into the description, keywords and splash boxes and keeps it as shownAtLoad. Check1_Click
 * shows or hides the splash rows and refits the window; the constructor calls it once so the
 * starting state matches the check box. Command1_Click checks the splash entries, then replaces
 * the whole record with what was typed and accepts. Every way the dialog closes passes through
 * done, which clears services().EditTagMode.
 */
#include "styles/Metatags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FileText.h"
#include "platform/Prompts.h"
#include "platform/TypedText.h"
#include "platform/UpDown.h"
#include "platform/WindowFrame.h"
#include "services/ServiceState.h"
#include "styles/PageMetaTags.h"

namespace {
// A multi-line box three text lines tall plus 10 pixels, with its vertical scroll bar always
// shown; Tab moves focus to the next control instead of typing a tab into the text.
QPlainTextEdit *textBox(const char *name, const char *tip, QWidget *parent) {
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(QLatin1String(tip));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 10);
    return box;
}

// A label that wraps, so the long explanations in each group box break to the group's width.
QLabel *wrappedLabel(const char *name, const char *text, QWidget *parent) {
    auto *label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}
}  // namespace

Metatags::Metatags(QWidget *parent) : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("Metatags"));
    setWindowTitle(QStringLiteral("META Tags"));
    setHelpTopic(this, 35);

    auto *frame1 = new QGroupBox(QStringLiteral("Web page description"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    Text1 = textBox("Text1", "This text is a description of the Web page (for search engine use)", frame1);
    auto *f1 = new QVBoxLayout(frame1);
    f1->addWidget(wrappedLabel("Label1", "Type a description (250 characters) of your Web page for search engines to use.", frame1));
    f1->addWidget(Text1);

    auto *frame2 = new QGroupBox(QStringLiteral("Web page keywords"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    Text2 = textBox("Text2", "This text represents keywords for the Web page (for search engine use)", frame2);
    auto *f2 = new QVBoxLayout(frame2);
    f2->addWidget(wrappedLabel("Label2",
                               "Type key words or phrases (separated by commas) that are related to your Web page.  "
                               "Search engines will use these keywords to index your Web page.",
                               frame2));
    f2->addWidget(Text2);

    auto *frame3 = new QGroupBox(QStringLiteral("Make this Web page into a Splash Screen"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    Check1 = new QCheckBox(QStringLiteral("Make this page a splash screen."), frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Select this to make the current Web page into a splash page"));
    lblSplashSeconds = new QLabel(QStringLiteral("Number of seconds to wait before loading second page:"), frame3);
    lblSplashSeconds->setObjectName(QStringLiteral("lblSplashSeconds"));
    Text3 = new QLineEdit(frame3);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("This is the number of seconds to pause before the 2nd Web page is displayed"));
    UpDown1 = new UpDown(Text3, 0, 60, frame3);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    lblSplashURL = new QLabel(QStringLiteral("URL of second Web page:"), frame3);
    lblSplashURL->setObjectName(QStringLiteral("lblSplashURL"));
    Text4 = new QLineEdit(frame3);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setToolTip(QStringLiteral("This is the URL (address) of the Web page to load after the splash screen Web page has expired"));
    auto *f3 = new QGridLayout(frame3);
    f3->addWidget(wrappedLabel("Label3",
                               "Splash screens are Web pages that display for a certain period of time.  When the time "
                               "limit has expired, a different Web page loads in the browser.",
                               frame3),
                  0, 0, 1, 3);
    f3->addWidget(Check1, 1, 0, 1, 3);
    f3->addWidget(lblSplashSeconds, 2, 0);
    f3->addWidget(Text3, 2, 1);
    f3->addWidget(UpDown1, 2, 2);
    f3->addWidget(lblSplashURL, 3, 0);
    f3->addWidget(Text4, 3, 1, 1, 2);

    // The row's OK, Cancel and help buttons, kept under the names the rest of the dialog uses.
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command8", kHelpTip);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command8 = buttons.help;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(frame2);
    layout->addWidget(frame3);
    layout->addLayout(buttons.line());

    // Connected to clicked, not toggled, so setChecked during the load below fires nothing and
    // Check1_Click is called by hand.
    connect(Check1, &QCheckBox::clicked, this, &Metatags::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &Metatags::Command1_Click);
    // Cancel goes straight to reject and leaves metaTagStrings untouched; reject ends in done
    // below.
    connect(Command2, &QPushButton::clicked, this, &Metatags::reject);
    connect(Command8, &QToolButton::clicked, this, [this] { sendHelpKey(this); });

    // Load: the strings (the boxes break lines with LF alone, the page with CR LF) as they stand; the splash part only when a delay is set.
    Text3->setEnabled(false);
    // Both splash boxes start disabled; Check1_Click enables them again when a delay was loaded.
    Text4->setEnabled(false);
    // Past a line edit's default 32,767 characters a page's address would be cut.
    for (QLineEdit *edit : {Text3, Text4})
        edit->setMaxLength(std::numeric_limits<int>::max());
    const MetaTagStrings &s = metaTagStrings();
    // Kept so OK can tell whether the splash values were changed, and accept a delay from the page
    // that it would otherwise refuse.
    shownAtLoad = s;
    Text1->setPlainText(fromCrLf(s.MetaDescription, TextFileFormat::Lf));
    Text2->setPlainText(fromCrLf(s.MetaKeywords, TextFileFormat::Lf));
    // A page without a delay shows empty splash boxes with Check1 cleared, even if it holds a
    // splash address.
    if (!s.SplashSeconds.isEmpty()) {
        Text3->setText(s.SplashSeconds);
        Text4->setText(s.SplashURL);
        Check1->setChecked(true);
    }
    // Run once here so the splash rows are hidden and disabled when Check1 is clear, and the
    // window is sized for whichever rows show.
    Check1_Click();
}

void Metatags::Check1_Click() {
    const bool splash = Check1->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(lblSplashSeconds), static_cast<QWidget *>(Text3),
                       static_cast<QWidget *>(UpDown1), static_cast<QWidget *>(lblSplashURL), static_cast<QWidget *>(Text4)})
        w->setVisible(splash);
    Text3->setEnabled(splash);
    Text4->setEnabled(splash);
    // The splash rows come and go: the window is sized again, or its explanation is squeezed.
    fitDialogSize(this, QSize(480, 0));
    // isVisible is false while the constructor runs, so only a click by the user moves focus to
    // the seconds box.
    if (splash && isVisible())
        Text3->setFocus();
}

void Metatags::Command1_Click() {
    // A refused OK changes nothing, so a Cancel after it leaves the page's tags as they were. A
    // delay without an address is a refresh too, one that reloads the page.
    if (Check1->isChecked() && Text3->text().isEmpty()) {
        // Only an empty seconds box is refused here; the address may stay empty.
        prompts().message(QStringLiteral("Please enter the number of seconds and the Web page URL for the splash screen."));
        Text3->setFocus();
        return;
    }
    // Starts empty, so with Check1 clear both splash fields are written back empty.
    MetaTagStrings typed;
    // Converted back to CR LF line breaks, the reverse of what the constructor did on load.
    typed.MetaDescription = toCrLf(typedText(Text1));
    typed.MetaKeywords = toCrLf(typedText(Text2));
    if (Check1->isChecked()) {
        typed.SplashSeconds = Text3->text();
        typed.SplashURL = Text4->text();
    }
    // A delay that is not a number makes a refresh a browser never follows. One the page holds is
    // taken while the splash boxes stay as they were, since the page's tag then stays as written.
    if (Check1->isChecked() && !sameSplash(typed, shownAtLoad) && !isRefreshDelay(typed.SplashSeconds)) {
        prompts().message(QStringLiteral("Please enter the number of seconds for the splash screen in digits, such as 5 or 2.5."));
        Text3->setFocus();
        return;
    }
    // Replaces every field of the shared record at once, and only after both checks have passed.
    metaTagStrings() = typed;
    accept();
}

void Metatags::done(int result) {
    // Cleared on OK, Cancel and window close alike, since each ends in done.
    services().EditTagMode = 0;
    QDialog::done(result);
}
