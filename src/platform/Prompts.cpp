#include "platform/Prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>

#include "platform/ProgramWindows.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"

namespace {
// A QPointer, so a destroyed parent reads as null and boxes fall back to the active window.
QPointer<QWidget> g_parent;
QList<QPointer<QWidget>> g_over;  // the windows of the PromptsOver alive, innermost last

// Walks from the innermost PromptsOver outward and skips windows already destroyed: with g_over
// holding a live site manager and then a gone window, the site manager is returned.
QWidget *boxParent() {
    for (qsizetype i = g_over.size() - 1; i >= 0; --i)
        if (g_over.at(i))
            return g_over.at(i);
    return g_parent ? g_parent.data() : QApplication::activeWindow();
}

// A box with a short text is narrower than its title, which the window manager then cuts
// ("Pelo…005"): make the box at least as wide as the title and the title bar's buttons.
void keepTitleReadable(QMessageBox &box) {
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int titleBarExtras = 120;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + titleBarExtras;
    // The spacer sits in a new row spanning every column and is 0 high, so it sets the box's least
    // width without adding height.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class MessageBoxPrompts : public Prompts {
public:
    Answer ask(const QString &text, Buttons buttons, Icon icon, const QString &title) override {
        QMessageBox box(boxParent());
        setWindowFrame(&box, WindowFrame::FixedDialog);
        box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
        box.setText(text);
        // Indexed by Icon, so its order must follow the enum from NoIcon to Critical.
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Question, QMessageBox::Warning,
                                                  QMessageBox::Critical};
        box.setIcon(icons[icon]);
        // Indexed by Answer. Later has no entry here, so every use below keeps Later away from
        // this array.
        static const QMessageBox::StandardButton standard[] = {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                                                               QMessageBox::No, QMessageBox::Retry};
        // Indexed by Buttons in the enum's order; YesNoDefaultNo gets the same buttons as YesNo
        // and only its default differs.
        static const QList<Answer> answersOf[] = {{Ok}, {Ok, Cancel}, {Yes, No}, {Yes, No, Cancel}, {Retry, Cancel},
                                                   {Yes, No, Later}, {Yes, No}};
        QList<QPair<QAbstractButton *, Answer>> shown;
        for (const Answer answer : answersOf[buttons]) {
            QAbstractButton *button = answer == Later ? box.addButton(QStringLiteral("Ask me later"), QMessageBox::RejectRole)
                                                      : box.addButton(standard[answer]);
            // Esc and the window's close button click this one.
            if (answer == escapeAnswer(buttons))
                box.setEscapeButton(button);
            // Return and the keyboard go to this one (else to the first).
            if (answer == No && buttons == YesNoDefaultNo)
                box.setDefaultButton(qobject_cast<QPushButton *>(button));
            shown.append({button, answer});
        }
        keepTitleReadable(box);
        const int result = box.exec();
        // The custom Later button gives exec() no standard value, so clickedButton is matched
        // first. If nothing matches, the box's escape answer is returned.
        for (const auto &[button, answer] : shown)
            if (box.clickedButton() == button || (answer != Later && result == standard[answer]))
                return answer;
        return escapeAnswer(buttons);
    }
    // On Cancel, `value` is left as the caller gave it.
    bool input(const QString &prompt, const QString &title, QString &value) override {
        bool ok = false;
        const QString v = QInputDialog::getText(boxParent(),
                                                title.isEmpty() ? kAppTitle : title, prompt,
                                                QLineEdit::Normal, value, &ok);
        if (ok)
            value = v;
        return ok;
    }
};

MessageBoxPrompts g_boxes;
Prompts *g_current = &g_boxes;

// Answers in place of a box that may not come up now (see WindowsRefused).
class RefusedPrompts : public Prompts {
public:
    // Notes the refusal so WindowsRefused::refused() reports it, then answers as Esc would:
    // YesNoLater gives Later, OkCancel gives Cancel.
    Answer ask(const QString &, Buttons buttons, Icon, const QString &) override {
        WindowsRefused::noteRefused();
        return escapeAnswer(buttons);
    }
    bool input(const QString &, const QString &, QString &) override {
        WindowsRefused::noteRefused();
        return false;
    }
};
RefusedPrompts g_refused;

// The settings store lies below the message boxes: a write of it that fails is told through them.
const bool g_settingsFailuresTold = [] {
    // The notice calls prompts() when a write fails, not now, so a failure met while windows are
    // refused, or under a test's prompts, goes through those.
    SettingsStore::setFailureNotice([](const QString &text) { prompts().message(text, Prompts::Warning); });
    return true;
}();
}

// Esc never gives Yes: OkOnly gives Ok, either YesNo gives No, YesNoLater gives Later, and the
// rest give Cancel.
Prompts::Answer escapeAnswer(Prompts::Buttons buttons) {
    switch (buttons) {
    case Prompts::OkOnly: return Prompts::Ok;
    case Prompts::YesNo:
    case Prompts::YesNoDefaultNo: return Prompts::No;
    case Prompts::YesNoLater: return Prompts::Later;
    case Prompts::OkCancel:
    case Prompts::YesNoCancel:
    case Prompts::RetryCancel: break;
    }
    return Prompts::Cancel;
}

// Chosen on each call, so an installed test Prompts is passed over while any WindowsRefused lives.
Prompts &prompts() { return WindowsRefused::active() ? g_refused : *g_current; }

void reportOfWork(const QString &text, Prompts::Icon icon, const QString &title) {
    const OwnWindows own;
    prompts().message(text, icon, title);
}
void setPrompts(Prompts *p) { g_current = p ? p : &g_boxes; }
void setPromptsParent(QWidget *parent) { g_parent = parent; }

// Each one pushes its window; the destructor pops the last, so PromptsOver objects must end in the
// reverse order of their making.
PromptsOver::PromptsOver(QWidget *window) { g_over.append(window); }
PromptsOver::~PromptsOver() { g_over.removeLast(); }
