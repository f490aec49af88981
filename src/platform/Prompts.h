#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Message boxes go through this interface so tests can answer them by script.
// Texts are passed exactly as the program words them; an empty title shows "Pelorin 2005".
class Prompts {
public:
    // YesNoLater: Yes, No and "Ask me later", for a question whose No loses something.
    // YesNoDefaultNo: Yes and No with No the default, for a question whose Yes does harm that a
    // Return typed ahead must not do.
    enum Buttons { OkOnly, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoLater, YesNoDefaultNo };
    enum Icon { NoIcon, Information, Question, Warning, Critical };
    enum Answer { Ok, Cancel, Yes, No, Retry, Later };

    virtual ~Prompts() = default;
    virtual Answer ask(const QString &text, Buttons buttons = OkOnly, Icon icon = NoIcon,
                       const QString &title = QString()) = 0;
    // A one-line text input; returns false on Cancel.
    virtual bool input(const QString &prompt, const QString &title, QString &value) = 0;

    // Shorthand for a box with only an OK button.
    void message(const QString &text, Icon icon = NoIcon, const QString &title = QString()) {
        ask(text, OkOnly, icon, title);
    }
};

// What a box with `buttons` answers when the user presses Esc or closes it: never Yes, and Later
// where the box has it.
Prompts::Answer escapeAnswer(Prompts::Buttons buttons);

inline const QString kAppTitle = QStringLiteral("Pelorin 2005");

// The program's prompts; QMessageBox unless a test installed its own.
Prompts &prompts();
// A box that only reports what a load or a save found or met (mixed line ends, characters written
// as references, a failed write): the work puts it up, not the user, so keys typed before the
// user could have seen it act where they were typed, as under any window the user did not choose.
void reportOfWork(const QString &text, Prompts::Icon icon = Prompts::NoIcon, const QString &title = QString());
// Installs `p` (not owned) in place of the message boxes; nullptr restores them.
void setPrompts(Prompts *p);
// The window message boxes are centred on; set by the main window.
void setPromptsParent(QWidget *parent);

// While one lives, message boxes stand over `window` instead: a tool window of its own (the site
// manager) keeps its boxes, and so the user, in front of it rather than bringing the main window up.
class PromptsOver {
public:
    explicit PromptsOver(QWidget *window);
    ~PromptsOver();
    PromptsOver(const PromptsOver &) = delete;
    PromptsOver &operator=(const PromptsOver &) = delete;
};
