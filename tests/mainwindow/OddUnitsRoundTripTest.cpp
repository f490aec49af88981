#include <QAction>
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "platform/FileText.h"
#include "support/PageFilesFixture.h"

// A page read from UTF-16 or UTF-32 may hold any unit at all: halves of surrogate pairs standing
// alone, U+FFFF, and beside them the characters the editor cannot hold as themselves (U+2029,
// U+FDD0, U+FDD1). Opened through File > Open and saved unchanged, it gives back its very bytes.
namespace {
class OddUnitsRoundTrip : public PageFilesFixture {};

using Unicode = TextFileFormat::Encoding;

int width(Unicode e) { return e == TextFileFormat::Utf16LE || e == TextFileFormat::Utf16BE ? 2 : 4; }

// The units as a file of that encoding holds them, its byte-order mark first. A pair of halves
// is one code point in UTF-32; a half alone stays a unit of its own.
QByteArray encoded(const QString &text, Unicode e) {
    auto put = [](QByteArray &out, char32_t v, int width, bool bigEndian) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            out.append(char((v >> shift) & 0xFF));
        }
    };
    const bool big = e == TextFileFormat::Utf16BE || e == TextFileFormat::Utf32BE;
    QByteArray out;
    put(out, 0xFEFF, width(e), big);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t v = text.at(i).unicode();
        if (width(e) == 4 && text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            v = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        put(out, v, width(e), big);
    }
    return out;
}

QString units(std::initializer_list<char16_t> list) {
    QString s;
    for (const char16_t u : list)
        s += QChar(u);
    return s;
}

TEST_F(OddUnitsRoundTrip, AnUneditedSaveGivesBackEveryUnitOfTheFile) {
    const struct {
        const char *name;
        QString inside;  // between <p> and </p>
    } cases[] = {
        {"high half before U+2029", units({0xD83D, 0x2029})},
        {"high half before U+2028", units({0xD83D, 0x2028})},
        {"high half before U+FDD0", units({0xD83D, 0xFDD0})},
        {"high half before U+FDD1", units({0xD83D, 0xFDD1})},
        {"U+2029 before a low half", units({0x2029, 0xDC29})},
        {"U+FDD0 before a low half", units({0xFDD0, 0xDCD0})},
        {"low halves alone", units({'a', 0xDC29, 'b', 0xDCD0, 0xDCD1})},
        {"low halves beside U+2029", units({0xDC29, 0x2029, 0xDC29})},
        {"a pair beside U+2029", units({0x2029, 0xD83D, 0xDC29, 0x2029})},
        {"U+FFFF beside U+2029 and U+FDD1", units({0xFFFF, 0x2029, 0xFFFF, 0xFDD1, 0xFFFF})},
        {"halves on both sides", units({0xDC00, 0xFDD0, 0xD800, 0x2028, 0xDBFF})},
    };
    const struct {
        const char *name;
        Unicode encoding;
    } encodings[] = {
        {"UTF-16 LE", TextFileFormat::Utf16LE},
        {"UTF-16 BE", TextFileFormat::Utf16BE},
        {"UTF-32 LE", TextFileFormat::Utf32LE},
        {"UTF-32 BE", TextFileFormat::Utf32BE},
    };
    QAction *open = frame->findChild<QAction *>("FileOpen");
    ASSERT_TRUE(open);
    int n = 0;
    for (const auto &e : encodings) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(e.name) + ", " + c.name);
            const QString text = "<p>" + c.inside + "</p>\r\n<p>two</p>";
            const QByteArray bytes = encoded(text + "\r\n", e.encoding);
            const QString file = path(QString("page%1.htm").arg(++n));
            writeBytes(file, bytes);
            prompts.shown.clear();
            dialogs.openAnswers << QStringList{file};
            open->trigger();
            ASSERT_TRUE(active());
            // A half alone is no character UTF-32 can hold: the reader may take such a file for
            // something else than UTF-32 (and the save then asks first); it still comes back as
            // it was. Read as written, the editor shows it unit for unit.
            TextFileFormat format;
            decodeText(bytes, format);
            const bool readAsUnicode = format.encoding == e.encoding;
            if (readAsUnicode)
                EXPECT_EQ(activeText(), text);
            QAction *save = active()->findChild<QAction *>("FileSave");
            ASSERT_TRUE(save);
            save->trigger();
            EXPECT_EQ(readBytes(file), bytes);
            // Saved under another name too, so the bytes are surely written from the editor.
            dialogs.saveAnswers << path(QString("copy%1.htm").arg(n));
            active()->findChild<QAction *>("FileSaveAs")->trigger();
            EXPECT_EQ(readBytes(path(QString("copy%1.htm").arg(n))), bytes);
            if (readAsUnicode)
                EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(" | ").toStdString();
            active()->close();
        }
    }
}
}  // namespace
