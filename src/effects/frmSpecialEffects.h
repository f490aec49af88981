#pragma once
#include <QDialog>
#include <QList>

class HeadingBand;
class QLabel;
class QListWidget;
class QPushButton;

// The special-effects chooser: the seven built-in effects, then the custom effects of the
// fx*.dat files. Next opens the chosen effect's wizard (or a custom effect's dialog), and when it
// has ended the chooser closes and the editor has the focus again.
class frmSpecialEffects : public QDialog {
    Q_OBJECT
public:
    explicit frmSpecialEffects(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QListWidget *lstSpecialEffects = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;

    // A listed custom effect: its name and its file's full path, in list order.
    struct CustomEffectEntry {
        QString name;
        QString file;
    };
    QList<CustomEffectEntry> CustomEffects;

    // Lists the custom effect of a file; false (nothing listed) when the file cannot be read or
    // the list is full.
    bool AddCustomEffectToList(const QString &strFilename);
    void cmdNext_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
};
