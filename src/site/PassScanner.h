#pragma once
#include <QString>
#include <QStringView>

// The passes of the link checks over one page, in the order they run. Each looks for its start
// pattern, letter case ignored, and takes the text up to its end delimiter.
enum class LinkPass { Title, FrameSource, Link, Background, Image };
inline constexpr LinkPass kLinkPasses[] = {LinkPass::Title, LinkPass::FrameSource, LinkPass::Link,
                                           LinkPass::Background, LinkPass::Image};

QString passStartPattern(LinkPass pass);   // "<TITLE>", "FRAME SRC=\"", "HREF=\"", ...
QString passEndDelimiter(LinkPass pass);   // "</TITLE>" or a double quote
inline bool isPicturePass(LinkPass pass) { return pass == LinkPass::Background || pass == LinkPass::Image; }

// One pass over a page text: each call to next() takes the following value. The text is searched
// in place, without upper-cased copies, at any length. After a value the search goes on from the
// third character after the start of its end delimiter. A start pattern without an end delimiter
// after it ends the pass, so a pass always ends and never reports a value twice.
class PassScanner {
public:
    PassScanner(QStringView text, LinkPass pass);
    bool next();
    // The value as the page writes it, between the pattern and the delimiter (not trimmed).
    QString value() const { return Value; }
    // The 1-based position of the value's end delimiter in the text.
    qsizetype endPosition() const { return EndPosition; }

private:
    QStringView Text;
    QString Start;
    QString End;
    qsizetype From = 0;
    QString Value;
    qsizetype EndPosition = 0;
};
