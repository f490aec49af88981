// Web Page Properties opened from the page's Insert menu on heads written by hand: what the dialog
// and its META Tags dialog show, and what OK leaves in the page.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <optional>

#include "mainwindow/ProgramWiring.h"
#include "styles/PageMetaTags.h"
#include "support/MenuWindowFixture.h"

namespace {

// What the two dialogs show for a page.
struct Shown {
    QString title, description, keywords, seconds, url;
    bool splash = false;
    bool operator==(const Shown &o) const {
        return title == o.title && description == o.description && keywords == o.keywords && seconds == o.seconds &&
               url == o.url && splash == o.splash;
    }
};
std::ostream &operator<<(std::ostream &out, const Shown &s) {
    return out << "title \"" << s.title.toStdString() << "\", description \"" << s.description.toStdString()
               << "\", keywords \"" << s.keywords.toStdString() << "\", splash " << s.splash << " \""
               << s.seconds.toStdString() << "\" \"" << s.url.toStdString() << "\"";
}

// The META Tags dialog's boxes, and what is typed into them before its OK. Seconds or an address
// tick the splash box first; `splash` ticks or unticks it.
struct MetaBoxes {
    std::optional<QString> description, keywords, seconds, url;
    std::optional<bool> splash;
};

// Opens the META Tags dialog from the " Meta Tags " tab; `use` reads or fills it and closes it.
void withMetaTags(QDialog &d, const std::function<void(QDialog &)> &use) {
    QTimer::singleShot(0, [use] {
        auto *m = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(m);
        ASSERT_EQ(m->objectName(), "Metatags");
        use(*m);
    });
    d.findChild<QPushButton *>("cmdMetaTags")->click();
}

Shown shownIn(QDialog &d) {
    Shown s;
    s.title = d.findChild<QLineEdit *>("Text5")->text();
    withMetaTags(d, [&s](QDialog &m) {
        s.description = m.findChild<QPlainTextEdit *>("Text1")->toPlainText();
        s.keywords = m.findChild<QPlainTextEdit *>("Text2")->toPlainText();
        s.splash = m.findChild<QCheckBox *>("Check1")->isChecked();
        s.seconds = m.findChild<QLineEdit *>("Text3")->text();
        s.url = m.findChild<QLineEdit *>("Text4")->text();
        m.findChild<QPushButton *>("Command2")->click();
    });
    return s;
}

// A refused OK is followed by Cancel, as the user would go on.
void typeMeta(QDialog &d, const MetaBoxes &typed) {
    withMetaTags(d, [typed](QDialog &m) {
        if (typed.description)
            m.findChild<QPlainTextEdit *>("Text1")->setPlainText(*typed.description);
        if (typed.keywords)
            m.findChild<QPlainTextEdit *>("Text2")->setPlainText(*typed.keywords);
        auto *splash = m.findChild<QCheckBox *>("Check1");
        const bool ticked = typed.splash.value_or(typed.seconds || typed.url || splash->isChecked());
        if (splash->isChecked() != ticked)
            splash->click();
        if (typed.seconds)
            m.findChild<QLineEdit *>("Text3")->setText(*typed.seconds);
        if (typed.url)
            m.findChild<QLineEdit *>("Text4")->setText(*typed.url);
        m.findChild<QPushButton *>("Command1")->click();
        if (m.isVisible())
            m.findChild<QPushButton *>("Command2")->click();
    });
}

void writeFile(const QString &path, const QString &text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text.toLatin1());
}
QString readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<unreadable>");
}

void typeTitle(QDialog &d, const QString &title) { d.findChild<QLineEdit *>("Text5")->setText(title); }
void clickOk(QDialog &d) { d.findChild<QPushButton *>("cmdOK")->click(); }

QString pageWithHead(const QString &head) {
    return "<html>\r\n<head>\r\n" + head + "\r\n</head>\r\n<body>\r\n<p>Hi</p>\r\n</body>\r\n</html>";
}

// A page's head, what is done in the dialogs, and the head OK leaves.
struct ChangeCase {
    const char *what;
    const char *head;
    std::function<void(QDialog &)> fill;
    const char *expected;
};

class PagePropertiesMenuTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
        resetMetaTagStringsForTest();
        settings().TagCaseUpper = 0;
    }

    // Opens Web Page Properties from the page's menu on `page`; `use` fills its boxes and closes it.
    // Gives the page's text afterwards.
    QString withDialog(const QString &page, const std::function<void(QDialog &)> &use) {
        Form2 *w = newPage(page);
        whenDialogShows(use);
        item(w, "mnuPageProps")->trigger();
        EXPECT_EQ(shown.takeLast(), "BGCOLOR");
        return w->RichTextBox1->Text();
    }

    void expectWritten(const ChangeCase &c) {
        const QString after = withDialog(pageWithHead(c.head), [&](QDialog &d) {
            c.fill(d);
            clickOk(d);
        });
        EXPECT_EQ(after, pageWithHead(c.expected)) << c.what;
    }
};

struct HeadCase {
    const char *what;
    const char *head;
    Shown shown;
};
const HeadCase kHeadCases[] = {
    // Only the tags a browser reads: none inside a comment, a script, a style or a title.
    {"a commented title and META", "<!-- <title>commented</title> <meta name=\"description\" content=\"c\"> -->\r\n<title>Real</title>",
     {"Real"}},
    {"a script that writes a title and META",
     "<script>document.write('<title>s</title><meta name=\"keywords\" content=\"s\">');</script>\r\n<title>Real</title>", {"Real"}},
    {"a style that names them", "<style>/* <title>s</title> <meta name=\"description\" content=\"s\"> */</style>\r\n<title>Real</title>",
     {"Real"}},
    {"a META written as the title's text", "<title>Use <meta name=\"description\" content=\"t\"></title>",
     {"Use <meta name=\"description\" content=\"t\">"}},
    // A comment ends where a browser ends it, at "--!>" too, and "<!-->" and "<!--->" end at once.
    {"a comment ended by --!>", "<!-- <title>c</title> --!>\r\n<title>Real</title>\r\n<!-- end -->", {"Real"}},
    {"an empty comment <!-->", "<!-->\r\n<title>Real</title>\r\n<!-- <meta name=\"description\" content=\"c\"> -->", {"Real"}},
    {"an empty comment <!--->", "<!--->\r\n<title>Real</title>\r\n<!-- <meta name=\"description\" content=\"c\"> -->", {"Real"}},
    // TEXTAREA, XMP and NOEMBED hold text up to their end tag, PLAINTEXT the rest of the page.
    {"a TEXTAREA that names them",
     "<textarea><title>t</title><meta name=\"description\" content=\"t\"></textarea>\r\n<title>Real</title>", {"Real"}},
    {"an XMP that names them", "<xmp><title>x</title><meta name=\"keywords\" content=\"x\"></xmp>\r\n<title>Real</title>",
     {"Real"}},
    {"a NOEMBED that names them",
     "<noembed><title>n</title><meta name=\"description\" content=\"n\"></noembed>\r\n<title>Real</title>", {"Real"}},
    {"a PLAINTEXT that names them", "<title>Real</title>\r\n<plaintext><meta name=\"description\" content=\"p\">", {"Real"}},
    // META tags as people write them.
    {"single quotes", "<title>T</title>\r\n<meta name='description' content='Single quoted'>", {"T", "Single quoted"}},
    {"bare values", "<title>T</title>\r\n<meta name=keywords content=bare,words>", {"T", "", "bare,words"}},
    {"content before name", "<title>T</title>\r\n<meta content=\"First\" name=\"description\">", {"T", "First"}},
    {"blanks around =", "<title>T</title>\r\n<meta name = \"description\" content = \"Spaced\">", {"T", "Spaced"}},
    {"line breaks between attributes", "<title>T</title>\r\n<meta\r\n\tname=\"keywords\"\r\n\tcontent=\"a, b\"\r\n>",
     {"T", "", "a, b"}},
    {"names and values in upper case", "<TITLE>T</TITLE>\r\n<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">",
     {"T", "Upper desc"}},
    {"the program's own form", "<title>T</title>\r\n<meta name=\"description\" Content=\"Own\">", {"T", "Own"}},
    {"a refresh written the common way", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5; URL=next.htm\">",
     {"T", "", "", "5", "next.htm", true}},
    {"a refresh in upper case, bare", "<title>T</title>\r\n<META HTTP-EQUIV=REFRESH CONTENT=\"10;url=b.htm\">",
     {"T", "", "", "10", "b.htm", true}},
    // A refresh as a browser reads it: the address after ";", "," or blanks, with or without
    // "url=", without its quotes; the delay's fraction dropped.
    {"a refresh whose address is quoted", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;url='a.htm'\">",
     {"T", "", "", "5", "a.htm", true}},
    {"a refresh with a comma", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5, url=a.htm\">",
     {"T", "", "", "5", "a.htm", true}},
    {"a refresh with a blank", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5 a.htm\">",
     {"T", "", "", "5", "a.htm", true}},
    {"a refresh without url=", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content='5;a.htm'>",
     {"T", "", "", "5", "a.htm", true}},
    {"a refresh with a fraction", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"2.5; URL='a.htm'\">",
     {"T", "", "", "2", "a.htm", true}},
    // Its blanks are HTML's: a no-break space is no blank, so one before the delay makes no refresh
    // and one after the address is part of it.
    {"a no-break space before the delay", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"\u00A05;url=a\">",
     {"T", "", "", "\u00A05", "a", true}},
    {"a no-break space after the address", "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;a\u00A0\">",
     {"T", "", "", "5", "a\u00A0", true}},
    {"all three, each its own way",
     "<TITLE>T</TITLE>\r\n<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">\r\n<meta content='a,b' name=keywords>\r\n"
     "<meta http-equiv=\"Refresh\" content=\"5; URL=next.htm\">",
     {"T", "Upper desc", "a,b", "5", "next.htm", true}},
};

TEST_F(PagePropertiesMenuTest, ShowsTheTagsABrowserReadsAndOkWithoutAChangeKeepsEveryByte) {
    for (const HeadCase &c : kHeadCases) {
        const QString page = pageWithHead(c.head);
        Shown shown;
        const QString after = withDialog(page, [&](QDialog &d) {
            shown = shownIn(d);
            clickOk(d);
        });
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(after, page) << c.what;
    }
}

// OK without a change leaves an opened page as it was, unchanged too: File > Close asks nothing.
TEST_F(PagePropertiesMenuTest, OkWithoutAChangeLeavesAnOpenedPageUnchanged) {
    const QString pages[] = {
        pageWithHead("<title>T</title>\r\n<meta name=\"description\" content=\"D\">"),
        QString(pageWithHead("<TITLE>Caf&eacute;</TITLE>")).replace("<body>", "<body BGCOLOR = 'fff' text=\"&#114;ed\">"),
    };
    int n = 0;
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString file = dir.filePath(QStringLiteral("same%1.htm").arg(++n));
        writeFile(file, page);
        dialogs.openAnswers << QStringList{file};
        item(frame, "FileOpen")->trigger();
        QPointer<Form2> w = activeForm2();
        ASSERT_TRUE(w);
        whenDialogShows([](QDialog &d) { clickOk(d); });
        item(w, "mnuPageProps")->trigger();
        EXPECT_EQ(w->RichTextBox1->Text(), page);
        messages.shown.clear();
        item(w, "FileClose")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(" | ").toStdString();
        EXPECT_FALSE(w);
        EXPECT_EQ(readFile(file), page);
    }
}

// A changed value replaces the page's own tag, in the program's form, where it stands.
TEST_F(PagePropertiesMenuTest, AChangedDescriptionReplacesThePagesOwnTag) {
    const char *const written[] = {
        "<meta name='description' content='Single quoted'>",   "<meta name=description content=bare>",
        "<meta content=\"First\" name=\"description\">",       "<meta name = \"description\" content = \"Spaced\">",
        "<meta\r\n\tname=\"description\"\r\n\tcontent=\"x\"\r\n>", "<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">",
    };
    for (const char *tag : written) {
        const QString head = QStringLiteral("<title>T</title>\r\n") + tag + "\r\n<meta name=\"keywords\" content=\"a, b\">";
        const QString after = withDialog(pageWithHead(head), [](QDialog &d) {
            typeMeta(d, {QStringLiteral("New")});
            clickOk(d);
        });
        EXPECT_EQ(after, pageWithHead("<title>T</title>\r\n<meta name=\"description\" Content=\"New\">\r\n"
                                      "<meta name=\"keywords\" content=\"a, b\">"))
            << tag;
    }
}

const ChangeCase kChangeCases[] = {
    {"a new title changes the title a browser shows, never the commented one",
     "<!-- <title>commented</title> <meta name=\"description\" content=\"c\"> -->\r\n<title>Real</title>",
     [](QDialog &d) { typeTitle(d, "New"); },
     "<!-- <title>commented</title> <meta name=\"description\" content=\"c\"> -->\r\n<title>New</title>"},
    {"a new description goes after the HEAD start tag, not into the comment",
     "<!-- <title>commented</title> <meta name=\"description\" content=\"c\"> -->\r\n<title>Real</title>",
     [](QDialog &d) { typeMeta(d, {QStringLiteral("D")}); },
     "\t<meta name=\"description\" Content=\"D\">\r\n<!-- <title>commented</title> <meta name=\"description\" content=\"c\"> -->\r\n"
     "<title>Real</title>"},
    {"a new title is not written into a TEXTAREA", "<textarea><title>t</title></textarea>\r\n<title>Real</title>",
     [](QDialog &d) { typeTitle(d, "New"); }, "<textarea><title>t</title></textarea>\r\n<title>New</title>"},
    {"a new title is not written into a comment ended by --!>", "<!-- <title>c</title> --!>\r\n<title>Real</title>",
     [](QDialog &d) { typeTitle(d, "New"); }, "<!-- <title>c</title> --!>\r\n<title>New</title>"},
    {"a new title is not written into a script",
     "<script>document.write('<title>s</title>');</script>\r\n<title>Real</title>",
     [](QDialog &d) { typeTitle(d, "New"); },
     "<script>document.write('<title>s</title>');</script>\r\n<title>New</title>"},
    {"changed keywords leave the unchanged description as written",
     "<TITLE>T</TITLE>\r\n<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">\r\n<meta name=keywords content=a>",
     [](QDialog &d) { typeMeta(d, {std::nullopt, QStringLiteral("a, b")}); },
     "<TITLE>T</TITLE>\r\n<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">\r\n<meta name=\"keywords\" Content=\"a, b\">"},
    {"an emptied description deletes the tag",
     "<title>T</title>\r\n<META NAME=\"DESCRIPTION\" CONTENT=\"Upper desc\">",
     [](QDialog &d) { typeMeta(d, {QString()}); }, "<title>T</title>"},
    {"a deleted tag takes its line, with the tab before it",
     "<title>T</title>\r\n\t<meta name=\"keywords\" content=\"a\">\r\n\t<meta name=\"description\" content=\"D\">",
     [](QDialog &d) { typeMeta(d, {std::nullopt, QString()}); }, "<title>T</title>\r\n\t<meta name=\"description\" content=\"D\">"},
    {"a tag deleted beside another leaves that one as it was",
     "<title>T</title><meta name=\"description\" content=\"D\"> <meta name=\"keywords\" content=\"a\">",
     [](QDialog &d) { typeMeta(d, {QString()}); }, "<title>T</title> <meta name=\"keywords\" content=\"a\">"},
    {"a changed delay keeps the address read without its quotes",
     "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;url='a.htm'\">",
     [](QDialog &d) { typeMeta(d, {std::nullopt, std::nullopt, QStringLiteral("10")}); },
     "<title>T</title>\r\n<meta http-equiv=\"Refresh\" Content=\"10;URL=a.htm\">"},
    {"a changed delay keeps a no-break space that ends the address",
     "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;a\u00A0\">",
     [](QDialog &d) { typeMeta(d, {std::nullopt, std::nullopt, QStringLiteral("10")}); },
     "<title>T</title>\r\n<meta http-equiv=\"Refresh\" Content=\"10;URL=a\u00A0\">"},
    {"a changed delay keeps the address after a blank",
     "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5 a.htm\">",
     [](QDialog &d) { typeMeta(d, {std::nullopt, std::nullopt, QStringLiteral("10")}); },
     "<title>T</title>\r\n<meta http-equiv=\"Refresh\" Content=\"10;URL=a.htm\">"},
};

TEST_F(PagePropertiesMenuTest, OkWritesOnlyTheTagsABrowserReads) {
    for (const ChangeCase &c : kChangeCases)
        expectWritten(c);
}

// A browser takes the first description, and the next once it is gone: an emptied description,
// keywords or refresh leaves the page with none of its kind.
TEST_F(PagePropertiesMenuTest, AnEmptiedValueLeavesThePageWithNoneOfItsKind) {
    const ChangeCase cases[] = {
        {"two descriptions",
         "<title>T</title>\r\n<meta name=\"description\" content=\"One\">\r\n<meta name=\"keywords\" content=\"k\">\r\n"
         "<META NAME=Description CONTENT=Two>",
         [](QDialog &d) { typeMeta(d, {QString()}); }, "<title>T</title>\r\n<meta name=\"keywords\" content=\"k\">"},
        {"two keywords", "<meta name=\"keywords\" content=\"a\">\r\n<title>T</title>\r\n\t<meta name='keywords' content='b'>",
         [](QDialog &d) { typeMeta(d, {std::nullopt, QString()}); }, "<title>T</title>"},
        {"two refreshes",
         "<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;URL=a.htm\">\r\n<meta http-equiv=\"refresh\" content=\"9\">",
         [](QDialog &d) { typeMeta(d, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false}); }, "<title>T</title>"},
    };
    for (const ChangeCase &c : cases)
        expectWritten(c);
}

// A delay without an address is a refresh that reloads the page: the META Tags dialog takes it.
TEST_F(PagePropertiesMenuTest, ADelayWithoutAnAddressIsARefreshThatReloadsThePage) {
    const QString reloads = "<title>T</title>\r\n<meta name=\"description\" content=\"Old\">\r\n"
                            "<meta http-equiv=\"refresh\" content=\"30\">";
    EXPECT_EQ(withDialog(pageWithHead(reloads),
                         [](QDialog &d) {
                             typeMeta(d, {QStringLiteral("New")});
                             clickOk(d);
                         }),
              pageWithHead("<title>T</title>\r\n<meta name=\"description\" Content=\"New\">\r\n"
                           "<meta http-equiv=\"refresh\" content=\"30\">"));
    EXPECT_EQ(withDialog(pageWithHead("<title>T</title>"),
                         [](QDialog &d) {
                             typeMeta(d, {std::nullopt, std::nullopt, QStringLiteral("10"), QString()});
                             clickOk(d);
                         }),
              pageWithHead("\t<meta http-equiv=\"Refresh\" Content=\"10\">\r\n<title>T</title>"));
    EXPECT_TRUE(messages.shown.isEmpty());
    // A ticked splash box still needs its seconds.
    EXPECT_EQ(withDialog(pageWithHead(reloads),
                         [](QDialog &d) {
                             typeMeta(d, {QStringLiteral("New"), std::nullopt, QString(), QStringLiteral("a.htm")});
                             clickOk(d);
                         }),
              pageWithHead(reloads));
    EXPECT_EQ(messages.shown, QStringList{"Please enter the number of seconds and the Web page URL for the splash screen."});
}

// A refresh a browser takes for none (its delay missing or not a number) shows as the META Tags
// dialog can show it; OK there without a change to the splash boxes, then OK and File > Save,
// leave its tag as written, also when the description is changed beside it.
TEST_F(PagePropertiesMenuTest, ARefreshTheDialogCannotReadKeepsItsTagThroughOkAndSave) {
    const char *const contents[] = {";url=a.htm", "", "x", "url=a.htm", ";"};
    const struct {
        const char *what;
        MetaBoxes typed;
        const char *description;  // as the page holds it afterwards
    } changes[] = {
        {"nothing changed", {}, "<meta name=\"description\" content=\"Old\">"},
        {"the description changed", {QStringLiteral("New")}, "<meta name=\"description\" Content=\"New\">"},
    };
    int n = 0;
    for (const char *content : contents)
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string("content \"") + content + "\", " + change.what);
            const QString refresh = QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1\">").arg(content);
            const QString file = dir.filePath(QStringLiteral("page%1.htm").arg(++n));
            writeFile(file, pageWithHead("<title>T</title>\r\n<meta name=\"description\" content=\"Old\">\r\n" + refresh));
            dialogs.openAnswers << QStringList{file};
            item(frame, "FileOpen")->trigger();
            Form2 *w = activeForm2();
            ASSERT_TRUE(w);
            whenDialogShows([&change](QDialog &d) {
                typeMeta(d, change.typed);
                clickOk(d);
            });
            item(w, "mnuPageProps")->trigger();
            item(w, "FileSave")->trigger();
            EXPECT_EQ(readFile(file),
                      pageWithHead(QStringLiteral("<title>T</title>\r\n") + change.description + "\r\n" + refresh));
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(" | ").toStdString();
            w->close();
        }
}

// The delay box takes a number, digits with or without a fraction: OK with anything else tells
// the user, as an empty box does, puts the caret in the box and writes nothing.
TEST_F(PagePropertiesMenuTest, TheDelayBoxTakesANumberOrSaysWhy) {
    const QString page = pageWithHead("<title>T</title>\r\n<meta http-equiv=\"refresh\" content=\"5;url=a.htm\">");
    const struct {
        const char *typed;
        const char *written;  // the refresh's content; none when OK refuses it
    } cases[] = {
        {"7'", nullptr},  {"5x", nullptr},    {"soon", nullptr}, {"7</title>", nullptr}, {"-1", nullptr},
        {"1 2", nullptr}, {".", nullptr},     {"1.2.3", nullptr}, {"\u00A05", nullptr},  {"10", "10;URL=a.htm"},
        {"2.5", "2.5;URL=a.htm"}, {" 7 ", "7;URL=a.htm"}, {"2.", "2.;URL=a.htm"}, {".5", ".5;URL=a.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        bool caretInDelay = false;
        const QString after = withDialog(page, [&](QDialog &d) {
            withMetaTags(d, [&](QDialog &m) {
                auto *delay = m.findChild<QLineEdit *>("Text3");
                delay->setText(c.typed);
                m.findChild<QPlainTextEdit *>("Text1")->setFocus();
                m.findChild<QPushButton *>("Command1")->click();
                if (m.isVisible()) {
                    caretInDelay = m.focusWidget() == delay;
                    m.findChild<QPushButton *>("Command2")->click();
                }
            });
            clickOk(d);
        });
        if (c.written) {
            EXPECT_EQ(after, pageWithHead(QStringLiteral("<title>T</title>\r\n<meta http-equiv=\"Refresh\" Content=\"%1\">")
                                              .arg(c.written)));
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(" | ").toStdString();
        } else {
            EXPECT_EQ(after, page);
            EXPECT_EQ(messages.shown,
                      QStringList{"Please enter the number of seconds for the splash screen in digits, such as 5 or 2.5."});
            EXPECT_TRUE(caretInDelay);
        }
    }
}

// A delay the page holds is shown as written, and kept while the splash boxes are not changed.
TEST_F(PagePropertiesMenuTest, ADelayThatIsNoNumberIsKeptWhileNotChanged) {
    for (const char *content : {"-1;url=a.htm", "soon", "7'"}) {
        const QString refresh = QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1\">").arg(content);
        messages.shown.clear();
        QString shownDelay;
        const QString after = withDialog(pageWithHead("<title>T</title>\r\n" + refresh), [&](QDialog &d) {
            shownDelay = shownIn(d).seconds;
            typeMeta(d, {QStringLiteral("New")});
            clickOk(d);
        });
        EXPECT_EQ(shownDelay, QString(content).section(';', 0, 0)) << content;
        EXPECT_EQ(after, pageWithHead("\t<meta name=\"description\" Content=\"New\">\r\n<title>T</title>\r\n" + refresh)) << content;
        EXPECT_TRUE(messages.shown.isEmpty()) << content;
    }
}

// A TITLE that is not closed has no end to write a title up to: a typed title is not written, and
// the user is told why; the rest of OK is written.
TEST_F(PagePropertiesMenuTest, ATitleThatIsNotClosedIsNotRewrittenWithoutAWord) {
    const char *const heads[] = {
        "<title>Old",  // a browser reads the rest of the page as the title
        "<title\r\n<meta name=\"keywords\" content=\"k\">Old</title>",
    };
    for (const char *head : heads) {
        const QString page = pageWithHead(head);
        messages.shown.clear();
        const QString after = withDialog(page, [](QDialog &d) {
            typeTitle(d, "New");
            typeMeta(d, {QStringLiteral("About")});
            clickOk(d);
        });
        EXPECT_EQ(after, pageWithHead(QStringLiteral("\t<meta name=\"description\" Content=\"About\">\r\n") + head)) << head;
        EXPECT_EQ(messages.shown, QStringList{"The title was not written because the page's TITLE is not closed.  "
                                              "Please close it in the page, then type the title again."})
            << head;
        // The box left as it was shown: nothing to tell.
        messages.shown.clear();
        EXPECT_EQ(withDialog(page, [](QDialog &d) { clickOk(d); }), page) << head;
        EXPECT_TRUE(messages.shown.isEmpty()) << head;
    }
}

// OK without a change on a page without TITLE writes the title box's design text as its title,
// in a HEAD made for it when the page has none.
TEST_F(PagePropertiesMenuTest, APageWithoutTitleGetsOneAndAHeadForIt) {
    const QString page = "<html>\r\n<body>\r\n<p>Hi</p>\r\n</body>\r\n</html>";
    EXPECT_EQ(withDialog(page, [](QDialog &d) { clickOk(d); }),
              "<html>\r\n<HEAD>\r\n<title>Document Title should be typed here</title>\r\n\r\n</HEAD>\r\n<body>\r\n<p>Hi</p>\r\n"
              "</body>\r\n</html>");
}

// A page with a HEAD start tag and no HEAD end tag gets its TITLE inside that HEAD, not a second one.
TEST_F(PagePropertiesMenuTest, APageWhoseHeadIsNotClosedGetsItsTitleInThatHead) {
    const QString page = "<html>\r\n<head>\r\n<meta name=\"description\" content=\"D\">\r\n<body>\r\n<p>Hi</p>\r\n</body>\r\n</html>";
    EXPECT_EQ(withDialog(page, [](QDialog &d) { clickOk(d); }),
              "<html>\r\n<head>\r\n\t<title>Document Title should be typed here</title>\r\n<meta name=\"description\" "
              "content=\"D\">\r\n<body>\r\n<p>Hi</p>\r\n</body>\r\n</html>");
}

// Pages whose head alone does not tell what a browser shows: the dialog shows the browser's title
// and colours, and OK (Return) without a change keeps every byte.
TEST_F(PagePropertiesMenuTest, ShowsWhatABrowserShowsOfThePageAndOkWithoutAChangeKeepsEveryByte) {
    const struct {
        const char *what;
        QString page, title, bgColor;
    } cases[] = {
        {"a TITLE after the BODY tag and a thousand lines",
         "<html>\r\n<head>\r\n</head>\r\n<body>\r\n" + QStringLiteral("<p>A line of the page.</p>\r\n").repeated(1000) +
             "<title>Late title</title>\r\n</body>\r\n</html>",
         "Late title", ""},
        {"a second BODY tag's colour", "<html><head><title>T</title></head>\r\n<body>\r\n<body bgcolor=\"red\">\r\nx</body></html>",
         "T", "red"},
        {"a BODY tag in the head's NOSCRIPT",
         "<html><head><noscript><body bgcolor=red></noscript><title>T</title></head>\r\n<body>\r\nx</body></html>", "T", ""},
        {"a BODY tag and a TITLE in the head's TEMPLATE",
         "<html><head><template><body bgcolor=red><title>X</title></template><title>T</title></head>\r\n<body>x</body></html>",
         "T", ""},
        {"a title of 40,000 characters",
         "<html><head><title>" + QString(40000, QLatin1Char('a')) + "</title></head>\r\n<body>x</body></html>",
         QString(40000, QLatin1Char('a')), ""},
        {"no HEAD end tag", "<html><head><title>T</title>\r\n<body bgcolor=navy>\r\nx", "T", "navy"},
    };
    for (const auto &c : cases) {
        QString title, colour;
        const QString after = withDialog(c.page, [&](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>("Text5");
            title = box->text();
            colour = d.findChild<QComboBox *>("cmbBGColor")->currentText();
            QTest::keyClick(box, Qt::Key_Return);
            if (d.isVisible())
                d.reject();
        });
        EXPECT_EQ(title, c.title) << c.what;
        EXPECT_EQ(colour, c.bgColor) << c.what;
        EXPECT_TRUE(after == c.page) << c.what;
    }
}

// A colour the body takes from a later BODY tag is changed where it is written; a colour no tag
// has goes into the first.
TEST_F(PagePropertiesMenuTest, AColourFromALaterBodyTagIsChangedInThatTag) {
    const QString page = "<html><head><title>T</title></head>\r\n<body>\r\n<body bgcolor=\"red\">\r\nx</body></html>";
    const QString after = withDialog(page, [](QDialog &d) {
        d.findChild<QComboBox *>("cmbBGColor")->setEditText("blue");
        d.findChild<QComboBox *>("cmbColor(0)")->setEditText("navy");
        clickOk(d);
    });
    EXPECT_EQ(after, "<html><head><title>T</title></head>\r\n<body text=\"navy\">\r\n<body bgcolor=\"blue\">\r\nx</body></html>");
}

// The BODY start tag is the one a browser reads too: one written in a comment, a script or the
// title's text is not the page's.
TEST_F(PagePropertiesMenuTest, TheBodyTagIsTheOneABrowserReads) {
    const char *const heads[] = {
        "<!-- <body bgcolor=white> -->\r\n<title>T</title>",
        "<script>document.write('<body bgcolor=white>');</script>\r\n<title>T</title>",
        "<title>Styling the <body bgcolor=white> tag</title>",
    };
    for (const char *head : heads) {
        QString shownColour;
        const QString after = withDialog(pageWithHead(head), [&](QDialog &d) {
            auto *colour = d.findChild<QComboBox *>("cmbBGColor");
            shownColour = colour->currentText();
            colour->setEditText("red");
            clickOk(d);
        });
        EXPECT_EQ(shownColour, "") << head;
        EXPECT_EQ(after, QString(pageWithHead(head)).replace("<body>", "<body bgcolor=\"red\">")) << head;
    }
}

// "Another Web Page" reads the other page's BODY tag as a browser does too.
TEST_F(PagePropertiesMenuTest, AnotherWebPagesColoursAreReadAsABrowserReadsThem) {
    QFile other(dir.filePath("other.htm"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><!-- <body bgcolor=black> -->\r\n<body text = \"navy\" bgcolor='#FFFFCC'\r\n link=blue onload=\"a>b\" alink=red>");
    other.close();
    dialogs.openAnswers << QStringList{other.fileName()};
    QStringList shownColours;
    withDialog(pageWithHead("<title>T</title>"), [&](QDialog &d) {
        d.findChild<QPushButton *>("cmdGetColors")->click();
        for (const char *box : {"cmbBGColor", "cmbColor(0)", "cmbColor(1)", "cmbColor(3)"})
            shownColours << d.findChild<QComboBox *>(box)->currentText();
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    EXPECT_EQ(shownColours, QStringList({"FFFFCC", "navy", "blue", "red"}));
}

// A page's "#rgb" colours show in their boxes as a "#rrggbb" colour does, without the "#", and in
// their swatches and the preview as a browser shows them; OK keeps them as written, whatever else
// changed.
TEST_F(PagePropertiesMenuTest, ThreeDigitColoursShowAsABrowserShowsThemAndStayAsWritten) {
    const QString body = "<body bgcolor=\"#fff\" text=\"#0f0\">";
    const QString page = QString(pageWithHead("<title>T</title>")).replace("<body>", body);
    // What is changed, and the text of the page that changes with it.
    const struct {
        const char *what;
        std::function<void(QDialog &)> change;
        QString was, now;
    } cases[] = {
        {"nothing changed", [](QDialog &) {}, body, body},
        {"the title changed", [](QDialog &d) { typeTitle(d, "New"); }, "<title>T</title>", "<title>New</title>"},
        {"the link colour typed", [](QDialog &d) { d.findChild<QComboBox *>("cmbColor(1)")->setEditText("00f"); }, body,
         "<body bgcolor=\"#fff\" text=\"#0f0\" link=\"#00f\">"},
        {"the text colour typed", [](QDialog &d) { d.findChild<QComboBox *>("cmbColor(0)")->setEditText("navy"); }, body,
         "<body bgcolor=\"#fff\" text=\"navy\">"},
    };
    for (const auto &c : cases) {
        QStringList boxes;
        QStringList shown;
        const QString after = withDialog(page, [&](QDialog &d) {
            boxes << d.findChild<QComboBox *>("cmbBGColor")->currentText()
                  << d.findChild<QComboBox *>("cmbColor(0)")->currentText();
            shown << d.findChild<QLabel *>("Label9")->palette().color(QPalette::Window).name()
                  << d.findChild<QLabel *>("lblPreviewBkg")->palette().color(QPalette::Window).name()
                  << d.findChild<QLabel *>("lblSelectColor(0)")->palette().color(QPalette::Window).name()
                  << d.findChild<QLabel *>("lblPreviewColor(0)")->palette().color(QPalette::WindowText).name();
            c.change(d);
            clickOk(d);
        });
        EXPECT_EQ(boxes, QStringList({"fff", "0f0"})) << c.what;
        EXPECT_EQ(shown, QStringList({"#ffffff", "#ffffff", "#00ff00", "#00ff00"})) << c.what;
        EXPECT_EQ(after, QString(page).replace(c.was, c.now)) << c.what;
    }
}

// A colour typed into one of the dialog's boxes.
std::function<void(QDialog &)> typeInto(const char *box, const char *text) {
    return [box, text](QDialog &d) { d.findChild<QComboBox *>(box)->setEditText(text); };
}

// What is changed; the colours previewed then (which, each test says); the BODY tag after OK.
struct ColourCase {
    const char *what;
    std::function<void(QDialog &)> change;
    QStringList shown;
    QString bodyAfter;
};

// The page's colours preview as a browser shows the values in the page (the HTML rules for a
// legacy colour value), in the swatches and in the preview alike; OK keeps each as written, and a
// colour typed previews as the value OK writes for it.
TEST_F(PagePropertiesMenuTest, ColoursPreviewAsABrowserShowsThemAndStayAsWritten) {
    const QString body = "<body bgcolor=\"fff\" text=\"rgb(1,2,3)\" link=\"rebeccapurple\" vlink=\"transparent\" alink=\"#ab\">";
    const QString page = QString(pageWithHead("<title>T</title>")).replace("<body>", body);
    // The colours of the background, text, link, visited and active link.
    const ColourCase cases[] = {
        // "transparent" is ignored, as no value: light grey, as an empty box.
        {"nothing changed", [](QDialog &) {}, {"#0f0f0f", "#001030", "#663399", "#c0c0c0", "#0a0b00"}, body},
        {"the background typed as it was", typeInto("cmbBGColor", "fff"),
         {"#0f0f0f", "#001030", "#663399", "#c0c0c0", "#0a0b00"}, body},
        {"a background typed", typeInto("cmbBGColor", "abc"), {"#aabbcc", "#001030", "#663399", "#c0c0c0", "#0a0b00"},
         QString(body).replace("\"fff\"", "\"#abc\"")},
        {"a text colour typed", typeInto("cmbColor(0)", "chucknorris"),
         {"#0f0f0f", "#c00000", "#663399", "#c0c0c0", "#0a0b00"}, QString(body).replace("rgb(1,2,3)", "chucknorris")},
        {"an active link colour typed", typeInto("cmbColor(3)", "1234567"),
         {"#0f0f0f", "#001030", "#663399", "#c0c0c0", "#124570"}, QString(body).replace("\"#ab\"", "\"#1234567\"")},
    };
    for (const auto &c : cases) {
        QStringList boxes, swatches, preview;
        const QString after = withDialog(page, [&](QDialog &d) {
            for (const char *box : {"cmbBGColor", "cmbColor(0)", "cmbColor(1)", "cmbColor(2)", "cmbColor(3)"})
                boxes << d.findChild<QComboBox *>(box)->currentText();
            c.change(d);
            for (const char *swatch : {"Label9", "lblSelectColor(0)", "lblSelectColor(1)", "lblSelectColor(2)", "lblSelectColor(3)"})
                swatches << d.findChild<QLabel *>(swatch)->palette().color(QPalette::Window).name();
            preview << d.findChild<QLabel *>("lblPreviewBkg")->palette().color(QPalette::Window).name();
            for (int i = 0; i < 4; ++i)
                preview << d.findChild<QLabel *>(QStringLiteral("lblPreviewColor(%1)").arg(i))->palette().color(QPalette::WindowText).name();
            clickOk(d);
        });
        EXPECT_EQ(boxes, QStringList({"fff", "rgb(1,2,3)", "rebeccapurple", "transparent", "ab"})) << c.what;
        EXPECT_EQ(swatches, c.shown) << c.what;
        EXPECT_EQ(preview, c.shown) << c.what;
        EXPECT_EQ(after, QString(page).replace(body, c.bodyAfter)) << c.what;
    }
}

// A colour is previewed as a browser reads the attribute: its character references decoded and
// each CR LF read as one LF, whether the page holds it or it is typed.
TEST_F(PagePropertiesMenuTest, ColoursPreviewAsTheBrowsersTokenizerReadsTheirValues) {
    const QString body = "<body bgcolor=\"&#98;lue\" text=\"#1\r\n2\">";
    const QString page = QString(pageWithHead("<title>T</title>")).replace("<body>", body);
    // The colours of the background and the text.
    const ColourCase cases[] = {
        {"nothing changed", [](QDialog &) {}, {"#0000ff", "#010002"}, body},  // "1\n2": 1 0 2
        {"a reference typed", typeInto("cmbBGColor", "&#114;ed"), {"#ff0000", "#010002"},
         QString(body).replace("&#98;lue", "&#114;ed")},
        {"an ampersand typed as a reference", typeInto("cmbBGColor", "&amp;"), {"#000000", "#010002"},
         QString(body).replace("&#98;lue", "&amp;")},
        // A CR LF written as references stays two characters: "1\r\n2" is 10 02 00.
        {"a line break typed as references", typeInto("cmbColor(0)", "#1&#13;&#10;2"), {"#0000ff", "#100200"},
         QString(body).replace("#1\r\n2", "#1&#13;&#10;2")},
    };
    for (const auto &c : cases) {
        QStringList swatches, preview;
        const QString after = withDialog(page, [&](QDialog &d) {
            c.change(d);
            for (const char *swatch : {"Label9", "lblSelectColor(0)"})
                swatches << d.findChild<QLabel *>(swatch)->palette().color(QPalette::Window).name();
            preview << d.findChild<QLabel *>("lblPreviewBkg")->palette().color(QPalette::Window).name()
                    << d.findChild<QLabel *>("lblPreviewColor(0)")->palette().color(QPalette::WindowText).name();
            clickOk(d);
        });
        EXPECT_EQ(swatches, c.shown) << c.what;
        EXPECT_EQ(preview, c.shown) << c.what;
        EXPECT_EQ(after, QString(page).replace(body, c.bodyAfter)) << c.what;
    }
}

// A BODY start tag left open before a META tag runs to the next ">", over the META tag. The two
// overlap: the first one found, the BODY tag, is rewritten, and the META tag is left as it stands
// rather than both written over each other.
TEST_F(PagePropertiesMenuTest, OfTwoTagsThatOverlapTheFirstFoundIsRewritten) {
    const QString page = "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body bgcolor=white\r\n"
                         "<meta name=\"description\" content=\"Old\">\r\n<p>Hi</p>\r\n</body>\r\n</html>";
    const QString after = withDialog(page, [](QDialog &d) {
        d.findChild<QComboBox *>("cmbBGColor")->setEditText("red");
        typeMeta(d, {QStringLiteral("A longer description")});
        clickOk(d);
    });
    EXPECT_EQ(after, QString(page).replace("bgcolor=white", "bgcolor=red"));
}

}  // namespace
