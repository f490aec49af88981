#pragma once
#include <QDialog>

class HeadingBand;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The frame the validator and the publish wizard share: a white band with a bold heading and an
// explanation, page panels stacked in one place with one in front, and Previous, Next, Cancel
// and (when asked) Help below a rule. Next raises CurrentPage and Previous lowers it, then the
// wizard shows the step CurrentPage names.
class WizardFrame : public QDialog {
    Q_OBJECT
public:
    WizardFrame(const char *name, bool withHelp, QWidget *parent = nullptr);

    qint16 CurrentPage = 1;

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QStackedWidget *pages = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;  // null when the wizard has no help

protected:
    // A new page panel, named `name`, stacked with the others.
    QWidget *addPage(const QString &name);
    void bringToFront(QWidget *page);
    void setHeadings(const QString &heading, const QString &explanation);
    // Shows the step CurrentPage names; may step CurrentPage back when the step refuses.
    virtual void showCurrentStep() = 0;
    // Whether Previous may lower the counter from its value now.
    virtual bool mayGoBack() const { return true; }

private:
    void cmdNext_Click();
    void cmdPrevious_Click();
};

// A label that wraps its text, named `name`: the site tools' explanations.
QLabel *wrappedLabel(QWidget *parent, const char *name, const QString &text);
