#pragma once
#include <QDialog>
#include <QPointer>

class Form2;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// File > New: lists the page templates (*.plt) of the program folder and opens the chosen one
// as a new untitled page; OK with nothing chosen makes the built-in HTML page.
class Templates : public QDialog {
    Q_OBJECT
public:
    explicit Templates(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QListWidget *File1 = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel

    void Command1_Click();
    void File1_DblClick(QListWidgetItem *item);

    // The page the dialog opened, if any.
    QPointer<Form2> OpenedPage;

private:
    void openTemplate(const QString &fileName);
};

// The template file names in `folder` ("*.plt", any case), sorted as the file list shows them.
QStringList templateFileNames(const QString &folder);
// A template's full path: the folder, a "/" unless the folder already ends in one (the root),
// and the file name.
QString templatePath(const QString &folder, const QString &fileName);
// Shows the dialog modally over `parent`; returns when it has closed.
void showTemplatesDialog(QWidget *parent);
