#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "support/MenuWindowFixture.h"
#include "support/UserKeys.h"

// Edit Tag over tags as people write them, through the Edit menu of a page in the main window:
// OK without a change leaves the page byte for byte as it was, and one changed box changes that
// one value in the tag and nothing else.

namespace {

struct HandWrittenCase {
    const char *page;     // "|" marks the caret
    const char *dialog;   // the dialog Edit Tag opens
    const char *ok;       // its OK button
    const char *box;      // the box changed in the second round; a check box is clicked
    const char *typed;    // what is typed into it
    const char *changed;  // the page after that change
};

#define IN_BODY(x) "<BODY>\r\n" x "\r\n</BODY>"
#define IN_PAGE(x) "<HTML>\r\n<HEAD>\r\n<TITLE>Mine</TITLE>\r\n</HEAD>\r\n" x "\r\nx\r\n</body>\r\n</HTML>"

const HandWrittenCase kCases[] = {
    // Pictures: quotes of either kind, bare values, unknown attributes, blanks around "=".
    {IN_BODY("<IM|G SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>"), "frmImage", "LgraphOK", "Text1", "20",
     IN_BODY("<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=20>")},
    {IN_BODY("<im|g src=\"pic.gif\" alt=\"A &amp; B\" ismap\tborder=0>"), "frmImage", "LgraphOK", "Alt", "C",
     IN_BODY("<img src=\"pic.gif\" alt=\"C\" ismap\tborder=0>")},
    {IN_BODY("x<i|mg\r\n  src=x.gif\r\n  HEIGHT = \"5\"\r\n>y"), "frmImage", "LgraphOK", "Text2", "6",
     IN_BODY("x<img\r\n  src=x.gif\r\n  HEIGHT = \"6\"\r\n>y")},
    {IN_BODY("<im|g src=a.gif alt=\"a > b\" usemap=\"#m\">"), "frmImage", "LgraphOK", "GraphText", "b c.gif",
     IN_BODY("<img src=\"b c.gif\" alt=\"a > b\" usemap=\"#m\">")},
    {IN_BODY("<im|g src=a.gif alt='x'>"), "frmImage", "LgraphOK", "Check3", "",
     IN_BODY("<img src=a.gif alt='x' ismap>")},
    // The program's own picture, identifier, border and closing slash included.
    {IN_BODY("<im|g src=\"a.gif\" name=\"img1\" id=\"img1\" alt=\"\" border=\"0\" />"), "frmImage", "LgraphOK", "Text3", "2",
     IN_BODY("<img src=\"a.gif\" name=\"img1\" id=\"img1\" alt=\"\" border=\"2\" />")},
    // Applets and their parameters.
    {IN_BODY("<app|let code=Clock.class width=200 height='50' mayscript>\r\n<param name=a value=1>\r\n</applet>"), "Applet",
     "Command1", "Text3", "300",
     IN_BODY("<applet code=Clock.class width=300 height='50' mayscript>\r\n<param name=a value=1>\r\n</applet>")},
    {IN_BODY("<AP|PLET\tCODE=\"A.class\"\r\nALIGN=middle archive=\"a.jar\">\r\n</APPLET>"), "Applet", "Command1", "Text4", "x",
     IN_BODY("<APPLET\tCODE=\"A.class\"\r\nALIGN=middle archive=\"a.jar\" alt=\"x\">\r\n</APPLET>")},
    {IN_BODY("<APPLET CODE=A.class>\r\n<pa|ram name=speed value='5'>\r\n</APPLET>"), "Parametr", "Command1", "Text2", "it's",
     IN_BODY("<APPLET CODE=A.class>\r\n<param name=speed value='it&#39;s'>\r\n</APPLET>")},
    {IN_BODY("<APPLET CODE=A.class>\r\n<PA|RAM NAME=\"msg\" VALUE=\"say &quot;hi&quot;\" type=text>\r\n</APPLET>"), "Parametr",
     "Command1", "Text1", "note",
     IN_BODY("<APPLET CODE=A.class>\r\n<PARAM NAME=\"note\" VALUE=\"say &quot;hi&quot;\" type=text>\r\n</APPLET>")},
    // Links: the address a bare value gives, the link text with markup inside it.
    {IN_BODY("<a h|ref=page.html target=_top>Home</a>"), "frmHyperlink", "LtextOK", "Combo1", "_blank",
     IN_BODY("<a href=page.html target=_blank>Home</a>")},
    {IN_BODY("<A H|REF=\"x.htm\" TITLE='t' class=nav>Click <b>here</b></A>"), "frmHyperlink", "LtextOK", "LText1", "Go",
     IN_BODY("<A HREF=\"x.htm\" TITLE='t' class=nav>Go</A>")},
    {IN_BODY("<a h|ref = 'a b.htm'\r\nonclick=\"go()\">x</a>"), "frmHyperlink", "LtextOK", "httpsite", "c.htm",
     IN_BODY("<a href = 'c.htm'\r\nonclick=\"go()\">x</a>")},
    // Fonts.
    {IN_BODY("<fo|nt face='Arial, Helvetica' size=+1 color=navy>x</font>"), "FormatChar", "Command3", "Combo1", "+2",
     IN_BODY("<font face='Arial, Helvetica' size=\"+2\" color=navy>x</font>")},
    {IN_BODY("<FO|NT COLOR=\"#FF0000\" class=warn>x</FONT>"), "FormatChar", "Command3", "Text1", "00FF00",
     IN_BODY("<FONT COLOR=\"#00FF00\" class=warn>x</FONT>")},
    // Rules: flags, the colour a dialog-made rule carries, line breaks inside the tag.
    {IN_BODY("<h|r noshade size=3 class=\"sep\" color=\"red\">"), "frmHorizLine", "Command1", "Text1", "4",
     IN_BODY("<hr noshade size=4 class=\"sep\" color=\"red\">")},
    {IN_BODY("<h|r size=\"2\" style=\"color:#00ff00\" color=\"#00ff00\" />"), "frmHorizLine", "Command1", "Text2", "50%",
     IN_BODY("<hr size=\"2\" style=\"color:#00ff00\" color=\"#00ff00\" width=\"50%\" />")},
    {IN_BODY("<H|R\r\nWIDTH=50%>"), "frmHorizLine", "Command1", "Check1", "", IN_BODY("<HR\r\nWIDTH=50% noshade>")},
    // Page bodies.
    {IN_PAGE("<bo|dy bgcolor=white text='#000000' onload=\"init()\" class=main>"), "BGCOLOR", "cmdOK", "cmbBGColor", "FFFF00",
     IN_PAGE("<body bgcolor=#FFFF00 text='#000000' onload=\"init()\" class=main>")},
    {IN_PAGE("<BO|DY BGCOLOR = \"#FFFFFF\"\r\n TEXT=#000000 >"), "BGCOLOR", "cmdOK", "Text12", "5",
     IN_PAGE("<BODY BGCOLOR = \"#FFFFFF\"\r\n TEXT=#000000 leftmargin=\"5\" marginwidth=\"5\" >")},
    // Names match by ASCII letter case only: a browser takes "\u017Frc" (long s) for no SRC.
    {IN_BODY("<im|g \u017Frc=\"evil.gif\" src=\"good.gif\">"), "frmImage", "LgraphOK", "GraphText", "new.gif",
     IN_BODY("<img \u017Frc=\"evil.gif\" src=\"new.gif\">")},
    // A quote inside a bare value opens nothing: the tag ends after class=y.
    {IN_BODY("<a h|ref=x=\" title=\">\" class=y>Go</a>"), "frmHyperlink", "LtextOK", "Combo1", "_blank",
     IN_BODY("<a href=x=\" title=\">\" class=y target=\"_blank\">Go</a>")},
};

class EditTagHandWrittenTest : public MenuWindowTest {
protected:
    // Edit Tag from the Edit menu on `page`; `change` may alter the dialog before OK is clicked.
    QString editAndOk(const HandWrittenCase &c, const std::function<void(QDialog &)> &change) {
        Form2 *w = newPage(QString::fromUtf8(c.page));
        bool closed = false;
        whenDialogShows([&](QDialog &d) {
            EXPECT_EQ(d.objectName().toStdString(), c.dialog);
            change(d);
            auto *ok = d.findChild<QAbstractButton *>(QLatin1String(c.ok));
            ASSERT_NE(ok, nullptr) << c.ok;
            ok->click();
            closed = !d.isVisible();
            if (!closed)
                d.reject();
        });
        item(w, QStringLiteral("mnuEditTag"))->trigger();
        EXPECT_TRUE(closed) << "OK refused: " << messages.shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(services().EditTagMode, 0);
        const QString text = w->RichTextBox1->Text();
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
        return text;
    }
};

TEST_F(EditTagHandWrittenTest, OkWithoutAChangeLeavesThePageAsWritten) {
    for (const qint16 upper : {qint16(0), qint16(1)}) {
        for (const HandWrittenCase &c : kCases) {
            settings().TagCaseUpper = upper;
            const QString page = QString::fromUtf8(c.page).remove(QLatin1Char('|'));
            EXPECT_EQ(editAndOk(c, [](QDialog &) {}).toStdString(), page.toStdString()) << "upper " << upper;
        }
    }
}

TEST_F(EditTagHandWrittenTest, OneChangedBoxChangesThatValueAlone) {
    for (const HandWrittenCase &c : kCases) {
        const QString written = editAndOk(c, [&c](QDialog &d) {
            QWidget *box = d.findChild<QWidget *>(QLatin1String(c.box));
            ASSERT_NE(box, nullptr) << c.box;
            if (auto *line = qobject_cast<QLineEdit *>(box))
                line->setText(QString::fromUtf8(c.typed));
            else if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setEditText(QString::fromUtf8(c.typed));
            else if (auto *check = qobject_cast<QCheckBox *>(box))
                check->click();
        });
        EXPECT_EQ(written.toStdString(), c.changed) << c.page;
    }
}

// Edit Tag's boxes show an attribute's value as a browser reads it, character references and all.
TEST_F(EditTagHandWrittenTest, BoxesShowValuesAsABrowserReadsThem) {
    const std::pair<const char *, const char *> cases[] = {
        {"&eacute;t&eacute;", "\u00e9t\u00e9"},
        {"&copy 2004", "\u00a9 2004"},
        {"&#233 &#39", "\u00e9 '"},
        {"&#128;&apos;&nbsp;&#0;", "\u20ac'\u00a0\ufffd"},
        {"&#+39; &# 39;", "&#+39; &# 39;"},
        {"&#x0x27;", "\ufffdx27;"},
        {"?x=1&copy=2&notit", "?x=1&copy=2&notit"},  // a bare old name before "=" or a letter stays
        {"&NotEqualTilde;", "\u2242\u0338"},
    };
    for (const auto &c : cases) {
        const QString page = QStringLiteral("<BODY>\r\n<im|g src=\"a.gif\" alt=\"%1\">\r\n</BODY>").arg(QString::fromUtf8(c.first));
        Form2 *w = newPage(page);
        QString shown;
        whenDialogShows([&](QDialog &d) {
            if (auto *alt = d.findChild<QLineEdit *>(QStringLiteral("Alt")))
                shown = alt->text();
            if (auto *ok = d.findChild<QAbstractButton *>(QStringLiteral("LgraphOK")))
                ok->click();
            if (d.isVisible())
                d.reject();
        });
        item(w, QStringLiteral("mnuEditTag"))->trigger();
        EXPECT_EQ(shown, QString::fromUtf8(c.second)) << c.first;
        EXPECT_EQ(w->RichTextBox1->Text(), QString(page).remove(QLatin1Char('|'))) << c.first;  // OK without a change
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
    }
}

// The address box has the keyboard as the dialog opens, its text selected. Enter there, from the
// main keyboard or the keypad, presses OK as in any other box: the dialog closes, asks nothing and
// writes the link back as it was.
TEST_F(EditTagHandWrittenTest, EnterInTheAddressBoxPressesOkAndKeepsTheLink) {
    const QString page = QStringLiteral(IN_BODY("<a href=\"x.html\" title=\"t\">r|2</a>"));
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "keypad Enter");
        messages.shown.clear();
        Form2 *w = newPage(page);
        QString focus, selected, after;
        bool closed = false;
        whenDialogShows([&](QDialog &d) {
            EXPECT_TRUE(waitUntilActive(&d));
            focus = keyReceiver()->objectName();
            auto *box = d.findChild<QComboBox *>(QStringLiteral("httpsite"));
            ASSERT_TRUE(box && box->lineEdit());
            selected = box->lineEdit()->selectedText();
            typeKey(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            closed = !d.isVisible();
            after = box->currentText();
            if (!closed)
                d.reject();
        });
        item(w, QStringLiteral("mnuEditTag"))->trigger();
        EXPECT_EQ(focus, QLatin1String("httpsite"));
        EXPECT_EQ(selected, QLatin1String("x.html"));
        EXPECT_TRUE(closed) << "the box holds " << after.toStdString();
        EXPECT_EQ(after, QLatin1String("x.html"));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->RichTextBox1->Text(), QString(page).remove(QLatin1Char('|')));
        EXPECT_EQ(services().EditTagMode, 0);
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
    }
}

}  // namespace

// The next test file of the program may compile after this one in the same unit.
#undef IN_BODY
#undef IN_PAGE
