#pragma once
#include <QWidget>

class QTextBrowser;

// The program's help: our own HTML pages, one per topic number (help/topicN.html in the
// program folder), shown in one help window that stays open beside the program. Topic 0 is the
// contents. The F1 key in any window shows the topic of the nearest window around the focus
// that carries a "HelpContextID" property, or the contents.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the help window (made on first use) at a topic and brings it forward.
    static HelpWindow *showTopic(int topic);
    // The window while it is open, else nullptr.
    static HelpWindow *instance();
    // The page of a topic in the program folder.
    static QString topicFile(int topic);

    int topic() const { return Topic; }
    QTextBrowser *txtHelp = nullptr;

private:
    explicit HelpWindow(QWidget *parent = nullptr);
    void loadTopic(int topic);
    // Belongs to the modal dialog on show, if any, until it closes: a window outside a modal
    // dialog takes no clicks or keys while the dialog is open.
    void followModalDialog();
    // On first show: beside the dialog or window that asked, title bar and all on the screen.
    void placeBesideOwner();
    int Topic = 0;
};

// The help topic a key press in `widget` asks for: the "HelpContextID" of the widget or the
// nearest window around it that has one, else 0.
int helpTopicFor(const QWidget *widget);
// Makes F1 (without modifiers) open the help window in every window of the program. Call once;
// later calls do nothing.
void installHelpKey();
