#include "services/PerlColorRuns.h"

#include "platform/ColorRuns.h"

QList<ColorRun> perlColorRuns(const QString &text, const std::function<bool()> &cancelled) {
    QList<ColorRun> runs;
    const int n = text.size();
    int i = 0;
    int nextCheck = 65536;
    // The line feed found last: the scan only moves forwards, so one that lies ahead still
    // answers the next search, and a text without one is searched once.
    int lf = -2;
    while (i < n) {
        i = text.indexOf('#', i);
        if (i < 0)
            break;
        if (cancelled && i >= nextCheck) {
            nextCheck = i + 65536;
            if (cancelled())
                break;
        }
        if (lf == -2 || (lf >= 0 && lf <= i))
            lf = text.indexOf('\n', i + 1);
        if (i + 1 < n && text[i + 1] == '!') {
            if (lf < 0) {
                // A "#!" line without a line feed stays as it is, and so does every later one:
                // only a comment further on colours anything (to the end of the text).
                const QChar *t = text.constData();
                int k = i + 2;
                while (k < n && !(t[k] == '#' && (k + 1 == n || t[k + 1] != '!')))
                    ++k;
                if (k < n)
                    runs.append(ColorRun{k, n - k, kPerlCommentColor, false});
                break;
            }
            runs.append(ColorRun{i, lf - i + 1, kDefaultTextColor, true});
        } else {
            const int end = lf < 0 ? n - 1 : lf;
            runs.append(ColorRun{i, end - i + 1, kPerlCommentColor, false});
        }
        if (lf < 0)
            break;
        i = lf + 1;
    }
    return runs;
}
