#pragma once
#include <QStringView>
#include <functional>

#include "platform/charsets/TextCoding.h"

class RichTextBox;

// Counts the bytes the editor's page and `ending` after it would be written as in `format`, a
// piece at a time with the event loop turning between slices of the count, then calls `counted`
// with the size (-1 for a charset whose bytes only its encoder tells). The keys typed meanwhile
// are answered at once, and the page is never copied whole. A page unchanged since its last
// count is not counted again: `counted` is called at once with that size. Nothing is called when
// the editor goes away or its page starts going in again; false, with nothing started, while
// another count of the editor's page is under way.
bool countPageBytesThen(RichTextBox *editor, const TextFileFormat &format, QStringView ending,
                        std::function<void(qint64 size)> counted);

// How many times the editor's page changed (its text, or its colours) since this was first asked
// of it: work done on the page a slice at a time knows by it that the page changed meanwhile.
quint64 pageChangesOf(RichTextBox *editor);
