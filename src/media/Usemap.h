#pragma once
#include <QDialog>
#include <QStringList>
#include <array>

class MapPicture;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class QToolButton;

// The image-map wizard: a picture and a map name, then hotspots outlined on the picture and
// linked one by one. Done leaves the MAP element and its IMG tag in PendingBodyHtml.
class Usemap : public QDialog {
    Q_OBJECT
public:
    explicit Usemap(QWidget *parent = nullptr);

    std::array<QWidget *, 2> Picture2{};  // the two pages
    QLabel *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QLineEdit *Text8 = nullptr;
    QToolButton *Command7 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Picture5 = nullptr;
    QPushButton *Command4 = nullptr;  // Next
    QPushButton *cmdCancel = nullptr;
    QWidget *Picture3 = nullptr;      // the tool column
    QLabel *Label4 = nullptr;
    std::array<QLabel *, 3> Picture4{};
    std::array<QLabel *, 3> Label3{};
    QPushButton *Command5 = nullptr;  // Undo
    QPushButton *Command2 = nullptr;  // Done
    QPushButton *Command1 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help
    QLabel *Label7 = nullptr;         // the prompt
    MapPicture *Picture1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Panel1 = nullptr;         // the status bar's coordinate read-out

    QStringList List1;                // the area lines, oldest first
    QString strImagePath;
    qint16 intVertexIndex = 0;

    void SelectFieldType(int fieldIndex);
    void UsemapShapes();
    void UsemapParse();
    void Command7_Click();
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();
    void cmdCancel_Click();
    void Command1_Click();
    void Command8_Click();
    void Picture1_MouseDown(double x, double y);
    void Picture1_MouseMove(double x, double y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void chooseShapeClicked(int index);
    void showBorders(int hovered);
    QStackedLayout *m_stack = nullptr;
};
