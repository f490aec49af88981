#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <map>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/NewPageState.h"
#include "services/Settings.h"
#include "styles/BGCOLOR.h"
#include "styles/PageFileStatistics.h"
#include "styles/PageMetaTags.h"
#include "styles/StyleManagerText.h"
#include "styles/StyleState.h"
#include "styles/StyleWizardText.h"
#include "styles/frmCSSManager.h"
#include "support/BenchPages.h"

namespace {

// A rule of about 100 characters with a selector of its own.
QString rule(int n) {
    return QStringLiteral(".rule%1\r\n{\r\n\tfont-family:Arial;\r\n\tfont-size:12pt;\r\n\tcolor:#336699;\r\n\tmargin:0 4px;\r\n}\r\n")
        .arg(n, 5, 10, QLatin1Char('0'));
}

QString styleSheet(int rules, int bytes) {
    QString text;
    for (int n = 0; n < rules; ++n)
        text += rule(n);
    // Comment lines bring the sheet to its size without adding rules.
    while (text.size() < bytes)
        text += QStringLiteral("/* a line that fills the sheet to its size */\r\n");
    return text;
}

// A page of `bytes` characters whose STYLE block holds `rules` rules, then a long body.
QString pageWithRules(int rules, int bytes) {
    QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n<STYLE type=\"text/css\">\r\n");
    for (int n = 0; n < rules; ++n)
        page += rule(n);
    page += QStringLiteral("</STYLE>\r\n</HEAD>\r\n<BODY>\r\n");
    for (int n = 0; page.size() < bytes - 20; ++n)
        page += QStringLiteral("<p class=\"rule%1\">A paragraph of text on the page.</p>\r\n").arg(n % rules);
    return page + QStringLiteral("</BODY>\r\n</HTML>");
}

// An editor shown as the active document under `caption`.
struct Document {
    explicit Document(const QString &caption) {
        resetSettingsForTest();
        window.setWindowTitle(caption);
        editor = new RichTextBox(&window);
        QWidget *w = &window;
        RichTextBox *e = editor;
        setActiveDocumentProvider([w] { return w; }, [e] { return e; });
    }
    ~Document() { setActiveDocumentProvider(nullptr, nullptr); }
    QWidget window;
    RichTextBox *editor = nullptr;
};

// The style manager reading a 1 MB style sheet of 10,000 rules until its window shows them.
void BM_StyleManagerReadsASheet(benchmark::State &state) {
    Document doc(QStringLiteral("/site/big.css"));
    doc.editor->setText(styleSheet(10000, 1 << 20));
    for (auto _ : state) {
        frmCSSManager manager;
        manager.SetCSSmode(1);
        QTimer::singleShot(0, &manager, [&manager] {
            if (manager.lstStyles->count() != 10000)
                QApplication::exit(1);
            manager.reject();
        });
        manager.ProcessStyleInformation();
    }
}
BENCHMARK(BM_StyleManagerReadsASheet)->Unit(benchmark::kMillisecond);

// Marks `count` rules of PageStyles changed, as edits in the wizard do.
void changeRules(int count) {
    int n = 0;
    for (const CSSStyleCollection::Rule &r : *styleState().PageStyles) {
        if (n++ == count)
            break;
        StyleChoices c = styleChoicesOf(*r);
        c.bold = true;
        storeStyleChoices(*r, c);
    }
}

// Writing back 200 changed rules into a 500 KB page, in the editor as the manager's OK does.
void BM_StyleManagerWritesBack(benchmark::State &state) {
    Document doc(QStringLiteral("/site/page.htm"));
    const QString page = pageWithRules(400, 500 << 10);
    for (auto _ : state) {
        state.PauseTiming();
        doc.editor->setText(page);
        frmCSSManager manager;  // makes the collection the rules are read into
        loadStyleRules(styleSheetTextOf(page, false));
        changeRules(200);
        state.ResumeTiming();
        manager.UpdateStylesInPage();
        state.PauseTiming();
        if (doc.editor->Text().count(QLatin1String("font-weight:bold;")) != 200)
            state.SkipWithError("the rules were not written back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StyleManagerWritesBack)->Unit(benchmark::kMillisecond);

// The same changes worked out on the text alone.
void BM_StyleWriteBackEdits(benchmark::State &state) {
    const QString page = pageWithRules(400, 500 << 10);
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    loadStyleRules(styleSheetTextOf(page, false));
    changeRules(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(styleWriteBackEdits(page, *styleState().PageStyles, true));
}
BENCHMARK(BM_StyleWriteBackEdits)->Unit(benchmark::kMillisecond);

// The File Properties scan of a 5 MB page naming 5,000 images (50 files beside it, some missing).
void BM_PageFileFacts(benchmark::State &state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("img"));
    for (int n = 0; n < 40; ++n) {
        QFile f(dir.path() + QStringLiteral("/img/p%1.gif").arg(n));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(1000 + n, 'x'));
    }
    QByteArray html = "<HTML><HEAD><TITLE>Pictures</TITLE></HEAD><BODY BACKGROUND=\"img/p0.gif\">\r\n";
    for (int n = 0; n < 5000; ++n)
        html += QStringLiteral("<p>Picture %1 <IMG SRC=\"img/p%2.gif\" WIDTH=\"10\"><!-- a note --></p>\r\n").arg(n).arg(n % 50).toLatin1();
    while (html.size() < (5 << 20))
        html += "<p>Text that fills the page to its size, with no picture in it at all.</p>\r\n";
    html += "</BODY></HTML>\r\n";
    const QString path = dir.path() + QStringLiteral("/pictures.htm");
    QFile page(path);
    page.open(QIODevice::WriteOnly);
    page.write(html);
    page.close();
    for (auto _ : state) {
        const PageFileFacts facts = pageFileFacts(path);
        if (!facts.title.endsWith(QLatin1String("Pictures")))
            state.SkipWithError("the page was not read");
        benchmark::DoNotOptimize(facts);
    }
}
BENCHMARK(BM_PageFileFacts)->Unit(benchmark::kMillisecond);

// Web Page Properties' reading of the tags it rewrites, which ends a tag left open where the next
// begins: a page whose description META carries `count` attributes of different names before its
// NAME (`d1=v d2=v ...`). The cost per attribute should not grow with the tag.
void BM_ReadHeadTagsWithManyAttributes(benchmark::State &state) {
    const int count = int(state.range(0));
    QString page = QStringLiteral("<html><head><title>t</title><meta");
    for (int i = 0; i < count; ++i)
        page += QStringLiteral(" d%1=v").arg(i);
    page += QStringLiteral(" name=\"description\" content=\"x\"></head><body></body></html>");
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeadTags(page));
    state.SetComplexityN(count);
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
}
BENCHMARK(BM_ReadHeadTagsWithManyAttributes)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// The same reading of the generated 10 MB page.
void BM_ReadHeadTags10MB(benchmark::State &state) {
    const QString &page = cachedHtmlPage(10 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeadTags(page));
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
}
BENCHMARK(BM_ReadHeadTags10MB)->Unit(benchmark::kMillisecond);

// The page dialogs' reading of a page a piece at a time (readPageHead) on pages of `chars` million
// characters (16, 64, 128): /0 has no BODY tag, /1 a comment left open before its BODY tag, so
// that the reading goes on to the page's end; /2 is the generated 10 MB page over and over, whose
// HTML, TITLE and BODY tags come again every 10 MB, so that the page is skimmed past its first
// BODY tag to its end. One pass over the page however large it is.
const QString &pageToReadWhole(int millions, int shape) {
    static std::map<std::pair<int, int>, QString> pages;
    QString &page = pages[{millions, shape}];
    if (page.isEmpty() && shape == 2) {
        const QString &part = cachedHtmlPage(k10M);
        page.reserve((qsizetype(millions) << 20) + part.size());
        while (page.size() < qsizetype(millions) << 20)
            page += part;
    } else if (page.isEmpty()) {
        const qsizetype chars = qsizetype(millions) << 20;
        page = QStringLiteral("<html><head><title>t</title>") + (shape == 1 ? QStringLiteral("<!-- ") : QString()) +
               QStringLiteral("</head>\r\n");
        const QString line = QStringLiteral("<p>Some <b>words</b> of a <a href=\"x.htm\">page</a>.</p>\r\n");
        page.reserve(chars + line.size());
        while (page.size() < chars)
            page += line;
    }
    return page;
}

void BM_ReadPageHead(benchmark::State &state) {
    const QString &page = pageToReadWhole(int(state.range(0)), int(state.range(1)));
    // Pieces of just the characters asked for, as the editor hands them out on a page of short lines.
    const TextPieces pieces = [&page](int pos, int atLeast, int *start) {
        *start = pos;
        return page.mid(pos, qMax(1, atLeast));
    };
    for (auto _ : state) {
        auto head = readPageHead(pieces, int(page.size()));
        benchmark::DoNotOptimize(head);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
}
BENCHMARK(BM_ReadPageHead)->ArgsProduct({{16, 64, 128}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// An ordinary 1 MB page: a HEAD with its title, description, keywords and a script, then a long
// table in the BODY.
QString ordinaryPage() {
    QString page = htmlPage(1 << 20);
    page.replace(QStringLiteral("<SCRIPT>"),
                 QStringLiteral("<META NAME=\"description\" CONTENT=\"A page of many rows\">\r\n"
                                "<META NAME=\"keywords\" CONTENT=\"rows, cells, links\">\r\n<SCRIPT>"));
    return page;
}

// Web Page Properties opened on the active page and confirmed with OK, its boxes as it filled
// them. Kept out of line so that an instruction count can be taken of it alone
// (valgrind --tool=callgrind --toggle-collect='*webPagePropertiesOpenAndOk*').
Q_NEVER_INLINE bool webPagePropertiesOpenAndOk() {
    BGCOLOR dialog;
    bool accepted = false;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { accepted = true; });
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    return accepted;
}

// Web Page Properties' open and OK on an ordinary 1 MB page in the editor.
void BM_WebPagePropertiesOpenAndOk(benchmark::State &state) {
    Document doc(QStringLiteral("/site/page.htm"));
    const QString page = ordinaryPage();
    for (auto _ : state) {
        state.PauseTiming();
        doc.editor->setText(page);
        resetNewPageStateForTest();
        resetMetaTagStringsForTest();
        state.ResumeTiming();
        if (!webPagePropertiesOpenAndOk())
            state.SkipWithError("OK did not close the dialog");
        state.PauseTiming();
        if (doc.editor->Text().size() != page.size())
            state.SkipWithError("OK changed the page");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WebPagePropertiesOpenAndOk)->Unit(benchmark::kMillisecond);

}  // namespace
