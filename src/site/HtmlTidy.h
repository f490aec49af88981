#pragma once
#include <QString>
#include <optional>

// HTML Tidy for the validator: validating a page's text into an error list, and writing a
// cleaned copy of a page file. Tidy runs in the program (libtidy); its messages are collected
// from its error buffer.

// The settings put on Tidy. An unset one stays at Tidy's default; a set one stays for every
// later run of the same HtmlTidy, as the validator's wizard relies on.
struct TidySettings {
    QString errorFile;                  // where a validation's messages go (emptied first)
    std::optional<QString> altText;     // alt-text
    std::optional<bool> makeClean;      // clean: FONT tags become style rules
    std::optional<bool> upperCaseTags;  // uppercase-tags
    std::optional<bool> breakBeforeBr;  // break-before-br
    std::optional<bool> dropParagraphs; // drop-empty-paras
    std::optional<bool> xhtml;          // output-xhtml
    std::optional<int> indentMode;      // indent: 0 no, 1 yes, 2 auto
    std::optional<int> indentSpaces;    // indent-spaces
    std::optional<bool> wrapAttributes; // wrap-attributes
    std::optional<int> wrapMargin;      // wrap, 0 = no wrapping
};

// What the clean-up page shows.
struct CleanChoices {
    bool altText = false;
    QString altTextValue;
    bool fontToCss = false;
    bool upperCase = false;
    bool breakBeforeBr = false;
    bool dropParagraphs = false;
    bool xhtml = false;
    bool indent = false;
    QString indentSpaces;
    bool wrapAttributes = false;
    bool wrap = false;
    QString wrapChars;
};

// Puts the clean-up choices on the settings in the wizard's order. A cleared box leaves its
// setting as it was, except P-to-BR and the indentation mode, which follow their box either way,
// and the wrap margin, which is 0 unless wrapping is asked for with a number. Number boxes are
// read by their leading number, rounded half to even (an empty indent box gives 2). False, with
// nothing after the failing number applied, when a number does not fit a 32-bit integer.
bool applyCleanChoices(TidySettings &settings, const CleanChoices &choices);

class HtmlTidy {
public:
    TidySettings settings;

    // Runs Tidy over a page's text and returns its errors and warnings, one a line. They are also
    // written to settings.errorFile, which is emptied first. False when Tidy could not run or the
    // file could not be written; `error` says why.
    bool validateText(const QString &pageText, QString &messages, QString *error = nullptr);
    // Reads the page file `source`, tidies it (output is written even when the page has errors)
    // and writes the result safely to `destination` in the source's encoding and line ends.
    // False with the reason in `error` when the source cannot be read, Tidy gives nothing, or the
    // destination cannot be written.
    bool cleanFile(const QString &source, const QString &destination, QString *error = nullptr);

    // The messages of the last run, as Tidy wrote them.
    QString lastMessages() const { return m_messages; }

private:
    QString m_messages;
};

// The validator's error file: tidyerrors.txt in the user's data folder.
QString tidyErrorFilePath();
