#pragma once
#include <array>

#include "dialogs/text/ListDialog.h"

class QRadioButton;

// The bulleted (unordered) list dialog.
class Bulleted : public ListDialog {
    Q_OBJECT
public:
    explicit Bulleted(QWidget *parent = nullptr);

    QPlainTextEdit *txtListItem = nullptr;
    // optBulletType(0) to (2): Disc, Circle, Square; none selected at first.
    std::array<QRadioButton *, 3> optBulletType{};
    QPushButton *cmdAddListItem = nullptr;

    void cmdAddListItem_Click();
    void cmdDone_Click();

    // Every way of closing clears EditTagMode.
    void done(int result) override;
};
