#pragma once
#include <QList>

class HeadingBand;
class QDialog;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

// The frame of a wizard with pages: the white heading band across the top, the pages on one spot
// with one in front, and Help, "<< &Previous", "&Next >>" (the default) and "&Cancel" below.
struct WizardPages {
    HeadingBand *band = nullptr;
    QStackedWidget *stack = nullptr;
    QList<QWidget *> pages;
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
    QPushButton *cancel = nullptr;
    QToolButton *help = nullptr;
};

// Lays the frame out on `dialog` with `count` empty pages named `pageName` and their index,
// "picPage(0)" and so on; Previous starts disabled.
WizardPages makeWizardPages(QDialog *dialog, int count, const char *pageName);
