#include "document/NewPages.h"

#include <QPointer>
#include <QStringList>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/RecentListsMenus.h"
#include "platform/DateFormat.h"
#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"
#include "services/CrLf.h"
#include "services/DocumentFilesHooks.h"
#include "services/RunHook.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
NewPageState &g_state = newPageState();

const QString kTab = QStringLiteral("\t");
const QChar kQuote = QLatin1Char('"');

QString quoted(const QString &s) { return kQuote + s + kQuote; }
QString lines(const QStringList &l) { return l.join(kCrLf); }

// The tail of the skeletons that have one: the break after the BODY tag, three empty lines, the ends.
QString closingPart(const QString &body, const QString &html) {
    return kCrLf + lines({QString(), QString(), QString(), body, html});
}

const int kBodyCaretFromEnd = 22;  // the first empty line after the BODY tag
const int kXslCaretFromEnd = 37;   // the first empty line inside the template element
const QString kCharsetMeta = kTab + QStringLiteral("<META http-equiv=") + quoted("Content-Type") +
                             QStringLiteral(" content=") + quoted("text/html; charset=iso-8859-1") + ">";
}

int newPageKindFromName(const QString &name) {
    static const struct { const char *name; NewPageKind kind; } kinds[] = {
        {"HTML", NewPageHtml}, {"HTMLTemplate", NewPageHtmlTemplate}, {"ASP", NewPageAsp},
        {"XML", NewPageXml},   {"XSL", NewPageXsl},                   {"CSS", NewPageCss},
    };
    for (const auto &k : kinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return NewPageOther;
}

QString makerSiteUrl() { return QStringLiteral("http://www.pelorin.example.org"); }
QString defaultPageTitle() { return QStringLiteral("Create exciting Web pages - ") + makerSiteUrl(); }
QString creationStampDate(const QDateTime &when) { return formatDateTime(when, QStringLiteral("mmmm dd, yyyy ")); }
QString creationStampTime(const QDateTime &when) { return formatDateTime(when, QStringLiteral("hh:mm AM/PM")); }

PageSkeleton htmlSkeleton(const QString &title, const QDateTime &created, bool upperCase) {
    const QString doctype = QStringLiteral("<!DOCTYPE HTML PUBLIC ") +
                            quoted("-//W3C//DTD HTML 4.0 Transitional//EN") + ">";
    const QString titleLine = kTab + "<TITLE>" + title + "</TITLE>";
    const QString generator = kTab + "<META Name=" + quoted("Generator") + " content=" +
                              quoted("Pelorin for Windows - " + makerSiteUrl()) + ">";
    const QString date = creationStampDate(created);
    const QString time = creationStampTime(created);
    PageSkeleton s;
    s.caretFromEnd = kBodyCaretFromEnd;
    if (upperCase) {
        s.head = lines({doctype, QString(), "<HTML>", QString(), "<HEAD>", titleLine, generator, kCharsetMeta,
                        "</HEAD>", QString(), QString(), "<!-- Created on " + date + " at " + time + " -->",
                        QString(), "<BODY>"});
        s.tail = closingPart("</BODY>", "</HTML>");
    } else {
        // Everything but the DOCTYPE goes to lower case, the title and the stamp included;
        // this form has no empty line between HTML and HEAD and one blank before "at".
        s.head = doctype + kCrLf +
                 lines({QString(), "<HTML>", "<HEAD>", titleLine, generator, kCharsetMeta, "</HEAD>", QString(),
                        QString(), "<!-- Created on " + date + "at " + time + " -->", QString(), "<BODY>"})
                     .toLower();
        s.tail = closingPart("</BODY>", "</HTML>").toLower();
    }
    return s;
}

PageSkeleton aspSkeleton() {
    PageSkeleton s;
    s.head = lines({"<%@ Language=VBScript %>", "<html>", "<head>",
                    kTab + kTab + "<meta name=" + quoted("generator") + " Content=" +
                        quoted("Pelorin created by Dastrel Software") + ">",
                    kCharsetMeta, "</head>", QString(), "<body>"});
    s.tail = closingPart("</body>", "</html>");
    s.caretFromEnd = kBodyCaretFromEnd;
    return s;
}

PageSkeleton xslSkeleton() {
    PageSkeleton s;
    s.head = lines({"<?xml version=" + quoted("1.0") + " ?>",
                    "<xsl:stylesheet xmlns:xsl=" + quoted("http://www.w3.org/1999/XSL/Transform") + ">", QString(),
                    "<xsl:template match=" + quoted("/") + ">", QString(), QString(), "</xsl:template>",
                    "</xsl:stylesheet>"});
    s.caretFromEnd = kXslCaretFromEnd;
    return s;
}

PageSkeleton framesetSkeleton(const QString &title, const QDateTime &created) {
    PageSkeleton s;
    s.head = lines({"<!DOCTYPE HTML PUBLIC " + quoted("-//W3C//DTD HTML 4.0 Frameset//EN") + ">", QString(), "<HTML>",
                    "<HEAD>", "<TITLE>" + title + "</TITLE>", "</HEAD>", QString(),
                    "<!-- Created on " + creationStampDate(created) + " at " + creationStampTime(created) + " -->",
                    QString(), QString(), QString(), QString(), "</HTML>"});
    s.caretFromEnd = 15;  // the first empty line after the comment
    return s;
}

namespace {
// Moves the caret `by` characters on, or back for a negative count; a move before the start of
// the text is refused and the caret stays, a move past the end stops there.
void moveCaret(RichTextBox *editor, int by) {
    const qint64 to = qint64(editor->SelStart()) + by;
    if (to < 0)
        return;
    editor->setSelStart(int(qMin<qint64>(to, editor->textLength())));
}

void writeSkeleton(RichTextBox *editor, const PageSkeleton &s) {
    editor->setText(s.head);
    if (!s.tail.isEmpty()) {
        moveCaret(editor, 5000);
        editor->setSelText(s.tail);
    }
}

void colorize(RichTextBox *editor) {
    ColorizeEditor(editor, settings().HTMLTagColor, settings().CommentTagColor, settings().TableTagColor,
                   settings().ASPTagColor, settings().QuoteTagColor);
}

void callHook(const std::function<void()> &hook) {
    if (hook)
        hook();
}
}

void NewDocumentOfKind(int kind) {
    if (Form2 *active = activeForm2())
        active->setFocus();
    g_state.CreatingNewDocument = 1;
    g_state.PageBodyTag.clear();
    NewUntitledDocument();
    // The colouring lets the event loop run: the user may close the page meanwhile.
    QPointer<Form2> window = documentWindow(documentTable().NewDocumentIndex);
    if (!window) {
        g_state.CreatingNewDocument = 0;
        return;
    }
    RichTextBox *editor = window->RichTextBox1;
    editor->setFocus();
    g_state.PageTitle = defaultPageTitle();
    int caretFromEnd = 0;
    switch (kind) {
    case NewPageHtml:
    case NewPageHtmlTemplate:
        if (settings().BlankNewDocumentOn != 1)
            writeSkeleton(editor, htmlSkeleton(g_state.PageTitle, currentDateTime(), settings().TagCaseUpper == 1));
        caretFromEnd = kBodyCaretFromEnd;
        break;
    case NewPageAsp:
        writeSkeleton(editor, aspSkeleton());
        caretFromEnd = kBodyCaretFromEnd;
        break;
    case NewPageXml:
        callHook(documentFilesHooks().xmlDocumentDialog);
        caretFromEnd = 1;
        break;
    case NewPageXsl:
        writeSkeleton(editor, xslSkeleton());
        caretFromEnd = kXslCaretFromEnd;
        break;
    case NewPageCss:
        callHook(documentFilesHooks().newStyleSheetManager);
        break;
    default:
        break;
    }
    if (settings().ColorTagsOn == 1)
        colorize(editor);
    if (!window) {
        g_state.CreatingNewDocument = 0;
        return;
    }
    window->setEdited(false);
    moveCaret(editor, 5000);
    // On an empty page the move back is refused and the caret stays at the start.
    if (editor->SelStart() >= caretFromEnd)
        moveCaret(editor, -caretFromEnd);
    g_state.CreatingNewDocument = 0;
    LoadRecentFileMenus();
    LoadRecentProjectMenus();
}

void NewFramesetDocument() {
    if (Form2 *active = activeForm2())
        active->setFocus();
    g_state.CreatingNewDocument = 1;
    NewUntitledDocument();
    // The colouring lets the event loop run: the user may close the page meanwhile.
    QPointer<Form2> window = documentWindow(documentTable().NewDocumentIndex);
    if (!window) {
        g_state.CreatingNewDocument = 0;
        return;
    }
    window->showMaximized();
    RichTextBox *editor = window->RichTextBox1;
    editor->setFocus();
    const PageSkeleton s = framesetSkeleton(g_state.PageTitle, currentDateTime());
    editor->setText(s.text());
    colorize(editor);
    if (!window) {
        g_state.CreatingNewDocument = 0;
        return;
    }
    // Nothing to save yet, but Save stays usable for the new frameset.
    window->setEdited(false, true);
    moveCaret(editor, 1000);
    moveCaret(editor, -s.caretFromEnd);
    g_state.CreatingNewDocument = 0;
    // The frame chooser is the wizard the item is named after: while it is missing, say so.
    runHook(documentFilesHooks().framesDialog);
}
