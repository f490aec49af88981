#include "dialogs/text/Vowels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <functional>

#include "dialogs/text/CharacterGridTable.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"

namespace {
QPointer<Vowels> g_instance;

// One page's character picture: the glyphs drawn in their cells, black on white, and a release
// of any mouse button hit-tested against the page's table.
class CharacterPicture : public QWidget {
public:
    CharacterPicture(int page, std::function<void(const QString &)> onRelease, QWidget *parent)
        : QWidget(parent), m_page(page), m_onRelease(std::move(onRelease)) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        QFont f = font();
        f.setPixelSize(m_page == VowelsPage ? 18 : 16);
        painter.setFont(f);
        for (const SpecialCharacterCell &cell : specialCharacterCells(m_page))
            painter.drawText(cell.area, Qt::AlignCenter, cell.glyph);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        const QPointF at = e->position();
        m_onRelease(specialCharacterAt(m_page, at.x(), at.y()));
    }

private:
    int m_page;
    std::function<void(const QString &)> m_onRelease;
};

// Puts the character in at the active page's caret and confirms it.
void insertCharacter(const QString &character) {
    QPointer<RichTextBox> ed = activeEditor();
    if (!ed)
        return;  // no page to insert into, so nothing to confirm either
    // The confirmation only follows a real insertion (a cancelled colouring inserts nothing).
    bool inserted = false;
    const auto watch = QObject::connect(ed, &RichTextBox::Change, ed, [&inserted] { inserted = true; });
    EmptyUndoBuffer();
    InsertHtmlAtCaret(character, true);
    QObject::disconnect(watch);
    if (!inserted)
        return;
    prompts().message("The special character was inserted successfully.");
    if (RichTextBox *e = activeEditor())
        e->setFocus();
}
}

Vowels *Vowels::instance() { return g_instance.data(); }

Vowels *Vowels::showWindow(QWidget *owner) {
    if (!g_instance) {
        g_instance = new Vowels(owner);
        centreOnScreen(g_instance);
    }
    g_instance->show();
    g_instance->raise();
    g_instance->activateWindow();
    return g_instance;
}

Vowels::Vowels(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Vowels");
    setAttribute(Qt::WA_DeleteOnClose);  // closing releases the window; the next opening starts afresh
    setWindowTitle("Special Characters");
    setHelpTopic(this, 65);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(" Vowels ");
    TabStrip1->addTab(" Various ");
    TabStrip1->addTab(" Math ");
    QWidget **pictures[3] = {&Picture1, &Picture2, &Picture3};
    for (int i = 0; i < 3; ++i) {
        Picture4[i] = new QWidget(this);
        Picture4[i]->setObjectName(QStringLiteral("Picture4(%1)").arg(i));
        *pictures[i] = new CharacterPicture(i, [this](const QString &text) { CharEnter(text); }, Picture4[i]);
        (*pictures[i])->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        (*pictures[i])->setGeometry(twipsToPixelsX(120), twipsToPixelsY(120), twipsToPixelsX(6420),
                                    twipsToPixelsY(2550));
    }
    connect(TabStrip1, &QTabBar::currentChanged, this, &Vowels::TabStrip1_Click);
    Form_Load();
}

void Vowels::Form_Load() {
    setFixedSize(twipsToPixelsX(7065), twipsToPixelsY(3570));
    TabStrip1->setGeometry(0, 0, width(), TabStrip1->sizeHint().height());
    const QRect client(0, TabStrip1->height(), width(), height() - TabStrip1->height());
    for (QWidget *page : Picture4)
        page->setGeometry(client);
    Picture4[0]->raise();
}

void Vowels::TabStrip1_Click(int index) {
    if (index >= 0 && index < 3)
        Picture4[index]->raise();
}

void Vowels::CharEnter(const QString &istrChar) {
    if (istrChar.isEmpty())
        return;
    // A click while the page in front still goes in or is worked on waits for it, as the Insert
    // menu does; each click is one character.
    onActivePage(QString(), QStringLiteral("Special Characters"), [istrChar] { insertCharacter(istrChar); });
}

void Vowels::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
