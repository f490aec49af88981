#pragma once
#include <QLabel>

class QDialog;
class QLayout;
struct ButtonRow;

// The white band across the top of the anchor, e-mail link and horizontal line dialogs, which
// have no caption text: a bold heading over a sub-heading. The band itself is `lblHeadingBkg`.
class HeadingBand : public QLabel {
    Q_OBJECT
public:
    HeadingBand(const QString &heading, const QString &subHeading, QWidget *parent = nullptr);

    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
};

// Lays out such a dialog: the band across the top, the fields below it and the row of Help, OK
// and Cancel at the bottom.
void layOutBandedDialog(QDialog *dialog, HeadingBand *band, QLayout *fields, const ButtonRow &buttons);
