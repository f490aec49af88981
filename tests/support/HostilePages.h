#pragma once
#include <QString>

// Texts on which a reader could go over the same characters again and again, each made at about
// any size: `page(chars)` holds at least `chars` characters, most of them the piece that makes it
// hostile.
struct HostileShape {
    const char *what;
    QString (*page)(int chars);
};

namespace hostilePages {
// `piece` written until the text holds `chars` characters; a "%1" in it is numbered from 0.
inline QString filled(const char *piece, int chars) {
    const QString p = QString::fromLatin1(piece);
    const bool numbered = p.contains(QLatin1String("%1"));
    QString out;
    out.reserve(chars + 2 * p.size() + 16);
    for (int i = 0; out.size() < chars; ++i)
        out += numbered ? p.arg(i) : p;
    return out;
}

inline QString headAnd(const QString &rest) {
    return QStringLiteral("<html><head><title>t</title></head>\r\n<body>\r\n") + rest;
}

// A line of prose and tags this long, ended by CR LF.
inline QString longLine(int length) {
    return filled("Some <b>words</b> of a <a href=\"x.htm\">page</a> and more ", length) + QStringLiteral("\r\n");
}
}  // namespace hostilePages

// The pages: every kind of markup a reader of pages goes through, each written so that it is
// many pieces, or one piece that never ends, in the head and in the body.
inline const HostileShape kHostilePages[] = {
    {"one tag of many attributes",
     [](int n) { return hostilePages::headAnd("<a" + hostilePages::filled(" d%1=\"v\"", n) + " href=\"x.htm\">x</a></body></html>"); }},
    {"one META of many attributes",
     [](int n) {
         return "<html><head><meta" + hostilePages::filled(" d%1=v", n) +
                " name=\"description\" content=\"c\"><title>t</title></head></html>";
     }},
    {"one BODY tag of many attributes",
     [](int n) {
         return "<html><head><title>t</title></head><body" + hostilePages::filled(" d%1='v'", n) +
                " bgcolor=\"white\">x</body></html>";
     }},
    {"one attribute written many times",
     [](int n) { return hostilePages::headAnd("<a href=\"x.htm\"" + hostilePages::filled(" HREF=\"y.htm\"", n) + ">x</a>"); }},
    {"a tag of many attributes that never closes", [](int n) { return hostilePages::headAnd("<a" + hostilePages::filled(" d%1", n)); }},
    {"many tags", [](int n) { return hostilePages::headAnd(hostilePages::filled("<p class=\"c\"><a href=\"x.htm\">x</a></p>\r\n", n)); }},
    {"many METAs",
     [](int n) {
         return "<html><head>" + hostilePages::filled("<meta name=\"d%1\" content=\"c\">\r\n", n) +
                "<title>t</title></head><body>x</body></html>";
     }},
    {"many tags left open", [](int n) { return hostilePages::headAnd(hostilePages::filled("<p <b ", n) + ">"); }},
    {"many end tags", [](int n) { return hostilePages::headAnd(hostilePages::filled("</p class=\"c\"></b x>", n)); }},
    {"many declarations", [](int n) { return hostilePages::headAnd(hostilePages::filled("<!x><?y></ z>", n)); }},
    {"many comments", [](int n) { return hostilePages::headAnd(hostilePages::filled("<!-- <a href=\"x.htm\"> -->", n)); }},
    {"a comment that never ends", [](int n) { return "<html><head>" + hostilePages::filled("<!-- <a href=\"x.htm\"> -- ", n); }},
    {"a script that never ends", [](int n) { return "<html><head>" + hostilePages::filled("<script>a<b; <!--<script></script>-->", n); }},
    {"a title that never ends", [](int n) { return "<html><head>" + hostilePages::filled("<title></titles><meta name=keywords>", n); }},
    {"a long quoted value", [](int n) { return hostilePages::headAnd("<a title=\"" + hostilePages::filled("<a ", n) + "\" href=\"x.htm\">x</a>"); }},
    {"a quoted value that never ends, of tag starts", [](int n) { return hostilePages::headAnd(hostilePages::filled("<a title=\"x ", n)); }},
    {"a META's value that never ends",
     [](int n) { return "<html><head><meta name=\"description\" content=\"" + hostilePages::filled("x <b> ", n); }},
    {"long lines",
     [](int n) {
         const QString line = hostilePages::longLine(4000);
         QString rest;
         while (rest.size() < n)
             rest += line;
         return hostilePages::headAnd(rest + "</body></html>");
     }},
    {"one long line",
     [](int n) { return hostilePages::headAnd(hostilePages::filled("Some <b>words</b> of a <a href=\"x.htm\">page</a> and more ", n)); }},
    // Empty, so that even the small page holds thousands of them: a reader that goes back over
    // earlier blocks at each one shows that on the large page however little each look costs.
    {"many server blocks", [](int n) { return hostilePages::headAnd(hostilePages::filled("<%%>", n)); }},
    {"many server blocks that never close", [](int n) { return hostilePages::headAnd(hostilePages::filled("<% x = \"<a>\" ", n)); }},
    {"many distinct link targets",
     [](int n) { return hostilePages::headAnd(hostilePages::filled("<a href=\"p%1.htm#n%1\" name=\"n%1\">x</a>\r\n", n)); }},
    {"lines ended by lone CRs", [](int n) { return hostilePages::headAnd(hostilePages::filled("<p>a <b>line</b>\r", n)); }},
    {"one very long tag name", [](int n) { return hostilePages::headAnd("<a" + hostilePages::filled("bcdefghij", n) + " href=\"x.htm\">x</a>"); }},
};

// The shape of that name, or null when the table has none.
inline const HostileShape *hostileShapeNamed(const char *what) {
    for (const HostileShape &shape : kHostilePages)
        if (qstrcmp(shape.what, what) == 0)
            return &shape;
    return nullptr;
}
