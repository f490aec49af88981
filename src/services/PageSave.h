#pragma once
#include <QString>
#include <functional>

#include "platform/FileText.h"
#include "services/HtmlColorRuns.h"
#include "services/PageSaveState.h"

// A page's text read where it stands a piece at a time, for counting it without a copy: the
// piece from `pos` on (which starts there), whole lines of at least `atLeast` characters, handed
// to `run` as RichTextBox::readPiece hands it (stretches of text, in the document's form where
// `documentForm` says so: each U+2029 a line break); *start gets where the piece starts, and the
// piece's end is returned.
using TextRuns = std::function<int(int pos, int atLeast, int *start,
                                   const std::function<void(QStringView text, bool documentForm)> &run)>;

// How a save of a page's text went.
struct PageSaveResult {
    bool written = false;
    // Nothing was written and the save goes no further: the user said No (to writing NUL bytes,
    // or over another program's change), or the file refused the write for access (told).
    bool stopped = false;
    FileError error;      // why the write failed, when it did
    WrittenReferences references;  // characters written as numeric character references
};

// Saves a page's text over `path` in `format`, for File > Save and Quick View alike. A text with
// NUL bytes (no text at all) is written only after the user agreed, once per page; a file that is
// no text gets back the very bytes it was read from while its text is still as shown; a file
// another program changed since it was read or last saved is written over only when the user
// says so, and a text whose bytes are more than Pelorin reads of a file only once the user agreed
// (asked again for another path). `shown` is the text as shown, `text` what goes into the file. `page` is brought up to
// date with what the write made of the file, whole or cut short.
// The user is told what a save tells: why a write failed, and, once per page, that characters
// the page's encoding has no place for were written as references. `atWork` is called with true
// before each write and false after it, so the caller shows that the program is busy only while
// it is, never over a question.
PageSaveResult savePageText(const QString &path, QStringView shown, const QString &text,
                            const TextFileFormat &format, PageSaveState &page,
                            const std::function<void(bool atWork)> &atWork);

// The question savePageText asks first of a page whose bytes would be more than Pelorin reads of a
// file, asked before the caller makes the page's text whole: its bytes are counted from `runs`
// (a page of `length` characters, see TextRuns) and `ending` after them, so that the question
// of a page of hundreds of megabytes waits for no copy of it. Yes holds for the save that follows;
// false when the user said No: nothing is to be written. The question is left to savePageText
// where it asks another first (of NUL bytes) or decides by the whole text (a file that is no
// text). `atWork` as savePageText's.
bool agreedToSaveBeyondReadLimit(const QString &path, const TextRuns &runs, int length, QStringView ending,
                                 const TextFileFormat &format, PageSaveState &page,
                                 const std::function<void(bool atWork)> &atWork);

// The bytes a page's text would be written as in a format, counted where it stands a piece at a
// time (see TextRuns), so that no copy of a page of hundreds of megabytes is made to learn its
// size. A counter may be left between pieces (the
// event loop turning meanwhile) and goes on from where it stopped.
class PageBytesCount {
public:
    PageBytesCount(const TextFileFormat &format, bool lookForNuls);
    // False for a charset whose bytes only its encoder tells: nothing is counted then.
    bool countable() const { return count_.size() >= 0; }
    // Counts the next piece of a page of `length` characters; false once the page was counted
    // whole (or a NUL was found, when looked for).
    bool countPiece(const TextRuns &runs, int length);
    bool sawNul() const { return nuls_; }
    // The bytes of the page with `ending` after it.
    qint64 size(QStringView ending) const;

private:
    EncodedSizeCount count_;
    bool lookForNuls_;
    bool nuls_ = false;
    int pos_ = 0;
};

// True when a page of `length` characters read from `runs`, with `ending` after it, would be more
// than Pelorin reads of a file once written in `format`: counted where it stands when it is long
// enough to be (see tooShortToPassReadLimit), never copied. False for a charset whose bytes only
// its encoder tells, which the write itself refuses.
bool pagePassesReadLimit(const TextRuns &runs, int length, QStringView ending, const TextFileFormat &format);

// Tells the user, the first time for `page`, that characters were written as numeric character
// references in `format`, how many and why, and names the first few of them.
void tellOfCharacterReferences(const WrittenReferences &references, const TextFileFormat &format,
                               PageSaveState &page);
