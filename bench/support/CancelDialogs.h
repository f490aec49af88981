#pragma once
#include "platform/CommonDialogs.h"

// File, colour, font and folder dialogs for benchmarks: each is cancelled at once.
class CancelDialogs : public CommonDialogs {
public:
    QStringList openFiles(const QString &, const QString &, const QString &, bool, int) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, const QString &, int) override { return {}; }
    bool color(QColor &) override { return false; }
    bool font(QFont &) override { return false; }
    QString folder(const QString &, const QString &) override { return {}; }
};
