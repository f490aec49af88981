#include "services/HtmlColorRuns.h"

#include <climits>

#include "services/Settings.h"

namespace {
// The scan reads its text through one of these. It moves forwards only: once it calls keep(p),
// nothing before p is read again.
class WholeText {
public:
    explicit WholeText(const QString &text) : t_(text) {}
    int size() const { return int(t_.size()); }
    QChar at(int p) const { return t_[p]; }
    int indexOf(QChar c, int from) const { return int(t_.indexOf(c, from)); }
    int indexOf(QLatin1String s, int from) const { return int(t_.indexOf(s, from)); }
    void keep(int) {}

private:
    const QString &t_;
};

// A text handed over a piece at a time, so that only a window of it is ever held (a page of
// many megabytes is not copied whole to be coloured). A piece starts at or before the position
// asked for and holds at least the window's characters past it where the text has them.
class PieceText {
public:
    PieceText(const TextPieces &pieces, int length, int window)
        : pieces_(pieces), n_(length), window_(qMax(1, window)) {}
    int size() const { return n_; }
    Q_ALWAYS_INLINE QChar at(int p) {
        const unsigned i = unsigned(p - start_);
        if (i < unsigned(buf_.size()))
            return buf_.constData()[i];
        extendTo(p);
        const unsigned j = unsigned(p - start_);
        return j < unsigned(buf_.size()) ? buf_.constData()[j] : QChar();  // out only if the text changed meanwhile
    }
    int indexOf(QChar c, int from) {
        for (;;) {
            if (from >= n_)
                return -1;
            at(from);
            const qsizetype found = QStringView(buf_).indexOf(c, qMax<qsizetype>(0, from - start_));
            if (found >= 0)
                return start_ + int(found);
            const int end = start_ + int(buf_.size());
            if (end <= from)
                return -1;  // the text ran out early (it changed while being read)
            keep(end);  // nothing up to here is wanted
            from = end;
        }
    }
    // Searches on without keeping what it reads, so the window stays where the scan is.
    int indexOf(QLatin1String s, int from) {
        if (from >= n_)
            return -1;
        int start = 0;
        QString piece;
        const int window = start_ + int(buf_.size());
        const int inWindow = from >= start_ && from < window ? int(QStringView(buf_).indexOf(s, from - start_)) : -1;
        if (inWindow >= 0)
            return start_ + inWindow;
        // Pieces from a little before the window's end, so a match across its edge is found.
        for (int at = qMax(from, window - int(s.size()) + 1); at < n_;) {
            piece = pieces_(at, qMax(window_, int(s.size())), &start);  // room for a whole match
            const qsizetype found = QStringView(piece).indexOf(s, qMax(0, at - start));
            if (found >= 0)
                return start + int(found);
            const int end = start + int(piece.size());
            if (end <= at)
                return -1;
            at = qMax(at + 1, end - int(s.size()) + 1);
        }
        return -1;
    }
    void keep(int p) { keepFrom_ = p; }

private:
    // The window is read afresh from the kept position on: a piece is the editor's own new
    // string, so nothing is copied here (moving the kept tail to the front would copy the piece).
    Q_NEVER_INLINE void extendTo(int p) {
        const int from = qBound(0, qMin(p, keepFrom_), p);
        int start = 0;
        buf_ = pieces_(from, p - from + window_, &start);
        start_ = start;
    }
    const TextPieces &pieces_;
    const int n_;
    const int window_;
    QString buf_;
    int start_ = 0;
    int keepFrom_ = 0;
};

// Whether text at pos starts with the upper-case ASCII word, ignoring the letters' case.
template <class Text>
Q_ALWAYS_INLINE bool startsWithWord(Text &text, int pos, const char *word) {
    for (; *word; ++word, ++pos) {
        if (pos >= text.size())
            return false;
        const char16_t c = text.at(pos).unicode();
        if ((c >= 'a' && c <= 'z' ? c - 32 : c) != char16_t(*word))
            return false;
    }
    return true;
}

// The names after "<" that take the table colour: TABLE, TD, TH and TR, opening or closing.
template <class Text>
Q_ALWAYS_INLINE bool isTableTag(Text &text, int lt) {
    const int name = lt + 1 < text.size() && text.at(lt + 1) == '/' ? lt + 2 : lt + 1;
    if (!startsWithWord(text, name, "T"))
        return false;
    if (startsWithWord(text, name + 1, "ABLE"))
        return true;
    for (const char *second : {"D", "H", "R"})
        if (startsWithWord(text, name + 1, second))
            return true;
    return false;
}

template <class Text>
class HtmlScan {
public:
    HtmlScan(Text &text, const TagColors &colors, const std::function<bool()> &cancelled)
        : t_(text), n_(text.size()), c_(colors), cancelled_(cancelled) {
        const SettingVariables &s = settings();
        comments_ = s.CommentColorTagsOn == 1;
        tables_ = s.TableColorTagsOn == 1;
        asp_ = s.ASPColorTagsOn == 1;
        quotes_ = s.QuoteColorTagsOn == 1;
    }

    // Hands the runs found to take whenever batch of them are waiting (see htmlColorRuns).
    void handOver(const std::function<bool(const QList<ColorRun> &)> *take, int batch) {
        take_ = take;
        batch_ = batch;
        runs_.reserve(batch);
    }

    QList<ColorRun> run() {
        int i = 0;
        while (i < n_ && !stopped_) {
            i = t_.indexOf(QLatin1Char('<'), i);
            if (i < 0 || stopAt(i))
                break;
            t_.keep(i);
            if (comments_ && startsWithWord(t_, i + 1, "!--")) {
                const int j = commentEndFrom(i + 1);
                if (j >= 0) {
                    add(i, j + 2, c_.comment);
                    i = j + 3;
                } else {
                    ++i;  // an unclosed comment start stays black; what follows is scanned as usual
                }
                continue;
            }
            const int next = tagScan(i);
            if (next < 0)
                break;  // the text ended inside a tag
            i = next;
        }
        if (stopped_)
            runs_.clear();  // the taker wanted no more
        return runs_;
    }

private:
    // The first "-->" at or after from. The answer is kept, as the scan only moves forwards: a
    // page of comment starts that never close searches its rest once, not once per start.
    int commentEndFrom(int from) {
        if (commentEnd_ == INT_MIN || (commentEnd_ >= 0 && commentEnd_ < from))
            commentEnd_ = t_.indexOf(QLatin1String("-->"), from);
        return commentEnd_;
    }

    // Whether the caller wants the scan stopped; asked once every 64 K characters.
    bool stopAt(int pos) {
        if (!cancelled_ || pos < nextCheck_)
            return false;
        nextCheck_ = pos + 65536;
        return cancelled_();
    }

    void add(int from, int through, qint32 color) {
        if (through < from)
            return;
        runs_.append(ColorRun{from, through - from + 1, color, false});
        if (take_ && runs_.size() >= batch_ && !stopped_) {
            stopped_ = !(*take_)(runs_);
            runs_.clear();  // keeps its room for the next batch
        }
    }

    // Colours the tag starting at lt; returns where the outer scan goes on, or -1 at the text's end.
    int tagScan(int lt) {
        qint32 color = tables_ && isTableTag(t_, lt) ? c_.tableTag : c_.tag;
        bool server = false;
        if (asp_ && lt + 1 < n_ && t_.at(lt + 1) == '%') {
            color = c_.asp;
            server = true;
        }
        int runStart = lt;
        int p = lt;
        for (;;) {
            t_.keep(p);  // what the tag ran over is not read again
            if (server ? (t_.at(p) == '%' && p + 1 < n_ && t_.at(p + 1) == '>') : t_.at(p) == '>') {
                add(runStart, p + (server ? 1 : 0), color);
                return p + 1;  // after "%>" the ">" is passed over as an ordinary character
            }
            if (p == n_ - 1)
                return -1;  // open at the end: what is not yet coloured stays black
            ++p;
            if (t_.at(p) == '"' && quotes_) {
                add(runStart, p - 1, color);  // the opening quote takes the quote colour below
                const int q = p;
                ++p;
                // A ">" ends an ordinary tag's value, though not straight after the opening quote;
                // in a server block only a closing quote does.
                for (;;) {
                    if (p >= n_) {
                        add(q, n_ - 1, c_.quote);
                        return -1;
                    }
                    t_.keep(p);
                    if (t_.at(p) == '"')
                        break;
                    ++p;
                    if (p < n_ && !server && t_.at(p) == '>')
                        break;
                }
                add(q, p, c_.quote);
                runStart = p + 1;
            }
        }
    }

    Text &t_;
    const int n_;
    const TagColors c_;
    const std::function<bool()> &cancelled_;
    bool comments_ = false, tables_ = false, asp_ = false, quotes_ = false;
    int commentEnd_ = INT_MIN;  // not searched yet
    int nextCheck_ = 65536;
    QList<ColorRun> runs_;
    const std::function<bool(const QList<ColorRun> &)> *take_ = nullptr;
    qsizetype batch_ = 0;
    bool stopped_ = false;
};

template <class Text>
void scanInBatches(Text &text, const TagColors &colors, const std::function<bool()> &cancelled,
                   const std::function<bool(const QList<ColorRun> &)> &take, int batch) {
    HtmlScan<Text> scan(text, colors, cancelled);
    scan.handOver(&take, qMax(1, batch));
    const QList<ColorRun> rest = scan.run();
    if (!rest.isEmpty())
        take(rest);
}
}

QList<ColorRun> htmlColorRuns(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled) {
    WholeText whole(text);
    return HtmlScan<WholeText>(whole, colors, cancelled).run();
}

void htmlColorRuns(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled,
                   const std::function<bool(const QList<ColorRun> &)> &take, int batch) {
    WholeText whole(text);
    scanInBatches(whole, colors, cancelled, take, batch);
}

void htmlColorRuns(const TextPieces &pieces, int length, const TagColors &colors,
                   const std::function<bool()> &cancelled, const std::function<bool(const QList<ColorRun> &)> &take,
                   int batch, int window) {
    PieceText text(pieces, length, window);
    scanInBatches(text, colors, cancelled, take, batch);
}
