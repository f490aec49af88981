#include "services/HtmlColorRuns.h"

#include <climits>

#include "services/Settings.h"

namespace {
// Whether text at pos starts with the upper-case ASCII word, ignoring the letters' case.
bool startsWithWord(const QString &text, int pos, const char *word) {
    for (; *word; ++word, ++pos) {
        if (pos >= text.size())
            return false;
        const char16_t c = text[pos].unicode();
        if ((c >= 'a' && c <= 'z' ? c - 32 : c) != char16_t(*word))
            return false;
    }
    return true;
}

// The names after "<" that take the table colour: TABLE, TD, TH and TR, opening or closing.
bool isTableTag(const QString &text, int lt) {
    const int name = lt + 1 < text.size() && text[lt + 1] == '/' ? lt + 2 : lt + 1;
    if (startsWithWord(text, name, "TABLE"))
        return true;
    for (const char *two : {"TD", "TH", "TR"})
        if (startsWithWord(text, name, two))
            return true;
    return false;
}

class HtmlScan {
public:
    HtmlScan(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled)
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
            i = t_.indexOf('<', i);
            if (i < 0 || stopAt(i))
                break;
            if (comments_ && QStringView(t_).mid(i + 1, 3) == QLatin1String("!--")) {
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
        if (asp_ && lt + 1 < n_ && t_[lt + 1] == '%') {
            color = c_.asp;
            server = true;
        }
        int runStart = lt;
        int p = lt;
        for (;;) {
            if (server ? (t_[p] == '%' && p + 1 < n_ && t_[p + 1] == '>') : t_[p] == '>') {
                add(runStart, p + (server ? 1 : 0), color);
                return p + 1;  // after "%>" the ">" is passed over as an ordinary character
            }
            if (p == n_ - 1)
                return -1;  // open at the end: what is not yet coloured stays black
            ++p;
            if (t_[p] == '"' && quotes_) {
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
                    if (t_[p] == '"')
                        break;
                    ++p;
                    if (p < n_ && !server && t_[p] == '>')
                        break;
                }
                add(q, p, c_.quote);
                runStart = p + 1;
            }
        }
    }

    const QString &t_;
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
}

QList<ColorRun> htmlColorRuns(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled) {
    return HtmlScan(text, colors, cancelled).run();
}

void htmlColorRuns(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled,
                   const std::function<bool(const QList<ColorRun> &)> &take, int batch) {
    HtmlScan scan(text, colors, cancelled);
    scan.handOver(&take, qMax(1, batch));
    const QList<ColorRun> rest = scan.run();
    if (!rest.isEmpty())
        take(rest);
}
