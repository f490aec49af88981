/*
 * Formats a date and time by a pattern in two passes. tokenize splits the pattern into runs of
 * literal characters and runs of one code letter, and then turns a one- or two-letter month that
 * follows an hour or precedes seconds into minutes. formatDateTime writes each token in turn. It
 * uses the 12-hour clock when any half-of-day token appears anywhere in the pattern. While
 * g_fixedClock is valid, currentDateTime returns it in place of the system clock.
 */
#include "platform/DateFormat.h"

#include <QLocale>

namespace {
QDateTime g_fixedClock;

enum Kind { Literal, Day, Month, Year, Hour, Minute, Second, HalfOfDay };
struct Token {
    Kind kind = Literal;
    int width = 0;   // how many letters (dd = 2)
    QString text;    // the literal, or the AM/PM form as written
};

bool startsWithAt(const QString &s, int i, const char *word) {
    return s.mid(i, int(qstrlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QList<Token> tokenize(const QString &pattern) {
    QList<Token> tokens;
    int i = 0;
    while (i < pattern.size()) {
        // Both forms match in any case; "AM/PM" is tested first so that its leading "A" is never
        // taken for "A/P".
        if (startsWithAt(pattern, i, "AM/PM") || startsWithAt(pattern, i, "A/P")) {
            const int len = startsWithAt(pattern, i, "AM/PM") ? 5 : 3;
            tokens.append({HalfOfDay, len, pattern.mid(i, len)});
            i += len;
            continue;
        }
        const QChar c = pattern[i].toLower();
        Kind kind = Literal;
        switch (c.unicode()) {
        case 'd': kind = Day; break;
        case 'm': kind = Month; break;
        case 'y': kind = Year; break;
        case 'h': kind = Hour; break;
        case 'n': kind = Minute; break;
        case 's': kind = Second; break;
        default: break;
        }
        if (kind == Literal) {
            // Consecutive literal characters join one token, so "/" or ", " is copied as a single
            // piece of text.
            if (!tokens.isEmpty() && tokens.last().kind == Literal)
                tokens.last().text += pattern[i];
            else
                tokens.append({Literal, 0, QString(pattern[i])});
            ++i;
            continue;
        }
        int len = 1;
        // Repeats are counted case-insensitively, so "Dd" is a day of width 2.
        while (i + len < pattern.size() && pattern[i + len].toLower() == c)
            ++len;
        tokens.append({kind, len, QString()});
        i += len;
    }
    // A month code of one or two letters beside an hour or seconds is the minutes.
    for (int t = 0; t < tokens.size(); ++t) {
        // Three or more m's are a month name and never minutes.
        if (tokens[t].kind != Month || tokens[t].width > 2)
            continue;
        int prev = t - 1;
        while (prev >= 0 && tokens[prev].kind == Literal)
            --prev;
        int next = t + 1;
        while (next < tokens.size() && tokens[next].kind == Literal)
            ++next;
        // Literals are skipped in both directions: in "h:mm" the ":" is passed over to reach the
        // hour, so mm becomes minutes, and in "mm:ss" the seconds after it do the same; in
        // "dd/mm/yy" it stays the month.
        if ((prev >= 0 && tokens[prev].kind == Hour) || (next < tokens.size() && tokens[next].kind == Second))
            tokens[t].kind = Minute;
    }
    return tokens;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }
// Width 1 has no padding (5 gives "5"); any width of 2 or more gives exactly two digits, so "nnn"
// writes "05".
QString number(int n, int width) { return width >= 2 ? twoDigits(n) : QString::number(n); }

QString halfOfDay(const QString &written, bool pm) {
    // "AM/PM" -> "AM" or "PM" in the case of the letters written; "A/P" -> one letter.
    const int slash = written.indexOf(QLatin1Char('/'));
    // "AM/PM" has its slash at 2 and yields "AM" or "PM"; "a/p" yields "a" or "p".
    return pm ? written.mid(slash + 1) : written.left(slash);
}
}

QString formatDateTime(const QDateTime &when, const QString &pattern) {
    const QList<Token> tokens = tokenize(pattern);
    bool twelveHour = false;
    for (const Token &t : tokens)
        twelveHour = twelveHour || t.kind == HalfOfDay;
    const QDate d = when.date();
    const QTime tm = when.time();
    const QLocale locale;
    QString out;
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Literal: out += t.text; break;
        case Day:
            // Width 3 gives the short weekday name, and 4 or more gives the full name.
            if (t.width <= 2)
                out += number(d.day(), t.width);
            else
                out += locale.dayName(d.dayOfWeek(), t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Month:
            if (t.width <= 2)
                out += number(d.month(), t.width);
            else
                out += locale.monthName(d.month(), t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        // "y" and "yy" give the last two digits (2024 gives "24"); three or more y's give the full
        // year.
        case Year: out += t.width <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year()); break;
        case Hour: {
            int h = tm.hour();
            if (twelveHour) {
                // Hours 0 and 12 become 12, and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += number(h, t.width);
            break;
        }
        case Minute: out += number(tm.minute(), t.width); break;
        case Second: out += number(tm.second(), t.width); break;
        case HalfOfDay: out += halfOfDay(t.text, tm.hour() >= 12); break;
        }
    }
    return out;
}

QDateTime currentDateTime() { return g_fixedClock.isValid() ? g_fixedClock : QDateTime::currentDateTime(); }
void setClockForTest(const QDateTime &fixed) { g_fixedClock = fixed; }
