#pragma once
#include <QList>
#include <QStringList>

#include "platform/Prompts.h"

// Answers message boxes from a script and records every text shown. Installed for the
// lifetime of the object. With no scripted answer left, a box answers its default button, as
// Return does: the first, or No where No is the default.
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() : previous(&prompts()) { setPrompts(this); }
    ~ScriptedPrompts() override { setPrompts(previous); }
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    QList<Answer> answers;      // consumed in order
    QStringList inputs;         // answers for input(); an empty script cancels
    QStringList shown;          // every message text, in order
    QStringList titles;

    Prompts *previous;

    Answer ask(const QString &text, Buttons buttons, Icon, const QString &title) override {
        shown << text;
        titles << (title.isEmpty() ? kAppTitle : title);
        if (!answers.isEmpty())
            return answers.takeFirst();
        switch (buttons) {
        case YesNo:
        case YesNoCancel:
        case YesNoLater: return Yes;
        case YesNoDefaultNo: return No;
        case RetryCancel: return Retry;
        default: return Ok;
        }
    }
    bool input(const QString &prompt, const QString &, QString &value) override {
        shown << prompt;
        if (inputs.isEmpty())
            return false;
        value = inputs.takeFirst();
        return true;
    }
};
