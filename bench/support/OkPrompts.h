#pragma once
#include <QStringList>

#include "platform/Prompts.h"

// Message boxes for benchmarks: none may wait for a click. Every box is answered Ok (input boxes
// Cancel) and its text kept, so a benchmark can tell that something went wrong.
class OkPrompts : public Prompts {
public:
    Answer ask(const QString &text, Buttons, Icon, const QString &) override {
        shown.append(text);
        return Ok;
    }
    bool input(const QString &, const QString &, QString &) override { return false; }
    QStringList shown;
};

// The prompts the benchmarks' main installs for the whole run (with dialogs that cancel).
OkPrompts &benchPrompts();
