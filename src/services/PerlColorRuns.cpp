#include "services/PerlColorRuns.h"

#include "platform/ColorRuns.h"

QList<ColorRun> perlColorRuns(const QString &text) {
    QList<ColorRun> runs;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        i = text.indexOf('#', i);
        if (i < 0)
            break;
        const int lf = text.indexOf('\n', i + 1);
        if (i + 1 < n && text[i + 1] == '!') {
            if (lf < 0) {
                ++i;  // a "#!" line without a line feed stays as it is
                continue;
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
