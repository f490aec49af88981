#pragma once
#include <QObject>
#include <QString>

class QKeyEvent;
class QContextMenuEvent;
class RichTextBox;

// The number of single and double quotes in a text.
qint16 CountQuotesInString(const QString &strTextToSearch);

// The help a page editor gives to people who type markup by hand: Tab and Shift+Tab indent and
// outdent selected lines, Ctrl+Space types "&nbsp;", Ctrl+comma and Ctrl+"<" a server block, "<",
// quotes inside a tag and ">" switch the colour of what is typed next, Enter repeats the previous
// line's leading tabs (when auto-tab is on), and every key shows the caret's line in the status
// bar. Keys are told apart by the character they type and by Qt key, never by a layout's key
// codes. None of it acts while the main window's find box has the focus.
class TypingAids : public QObject {
    Q_OBJECT
public:
    explicit TypingAids(RichTextBox *editor);

    // -1 after a quote that closes a quoted value went down, until that key comes up again.
    qint16 ClosingQuotePending = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Returns true when the key is swallowed.
    bool RichTextBox1_KeyDown(QKeyEvent *event);
    void RichTextBox1_KeyUp(QKeyEvent *event);
    bool RichTextBox1_ContextMenu(QContextMenuEvent *event);
    void RichTextBox1_MouseMove();

    // A key that went down and whose release finishes its work.
    struct HeldKey {
        int key = 0;
        quint32 scanCode = 0;
        bool held = false;
    };
    static HeldKey heldKeyOf(const QKeyEvent *event);
    static bool releases(const HeldKey &held, const QKeyEvent *event);

    RichTextBox *editor;
    HeldKey greaterKey;  // the key that typed ">"
    HeldKey quoteKey;    // the key that typed the last quote
};

// Installs the typing aids on a page editor once; a second call returns the same aids.
TypingAids *installTypingAids(RichTextBox *editor);
