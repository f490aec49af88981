/*
 * Fills the QuickList page's tree from a reference file chosen in the combo and shows each clicked
 * entry in the description pane. Choosing a type runs cboQuickList_Click, which makes a fresh
 * collection, reads that type's file from the program folder and hands the text to BuildTreeView.
 * ReadObjectItems fills the collection, then AddTopLevelTreeNode and AddTreeSubNodes build the
 * nodes. Each node is tagged with its collection key and listed in the nodes hash under that key
 * in lower case. A click looks the key up in the collection shown and keeps the entry's insertion
 * text, which a double-click then inserts into the active page.
 */
#include "mainwindow/QuickList.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mainwindow/CEncrypt.h"
#include "mainwindow/QuickListText.h"
#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"

namespace {
// Item data role holding each node's collection key: the object's name for a top-level node and
// entry.key() for a member. A click reads it back to find the entry.
constexpr int kKeyRole = Qt::UserRole;

// Node order: alphabetical by text, letter case ignored.
class QuickListNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Used by sortItems and sortChildren, so names differing only in letter case count as equal
    // and mixed-case nodes sort as one alphabet.
    bool operator<(const QTreeWidgetItem &other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

// The pictures of the node kinds: a box for objects, a square for properties, a diamond for
// methods and a flash for events.
QIcon nodeIcon(const QString &key) {
    // Each picture is drawn once per key and kept for the program's life. A key other than the
    // three named ones gets the property square and is cached under its own name.
    static QHash<QString, QIcon> icons;
    if (icons.contains(key))
        return icons.value(key);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (key == QLatin1String("imgObject")) {
        p.setBrush(QColor(0xF0, 0xC0, 0x40));
        p.drawRect(2, 4, 12, 9);
        p.drawLine(2, 7, 14, 7);
    } else if (key == QLatin1String("imgMethod")) {
        p.setBrush(QColor(0xB0, 0x40, 0xD0));
        p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 8), QPoint(8, 14), QPoint(2, 8)}));
    } else if (key == QLatin1String("imgEvent")) {
        p.setBrush(QColor(0xF0, 0xE0, 0x20));
        p.drawPolygon(QPolygon({QPoint(9, 1), QPoint(3, 9), QPoint(7, 9), QPoint(5, 15), QPoint(13, 6),
                                QPoint(9, 6), QPoint(11, 1)}));
    } else {
        p.setBrush(QColor(0x40, 0xA0, 0x60));
        p.drawRect(4, 4, 8, 8);
    }
    p.end();
    return icons[key] = QIcon(pixmap);
}

// Maps an entry's type to an icon key; any type but object, method or event, unknown numbers
// included, shows as a property.
QString pictureOfType(qint16 type) {
    switch (type) {
    case QuickListObject: return QStringLiteral("imgObject");
    case QuickListMethod: return QStringLiteral("imgMethod");
    case QuickListEvent: return QStringLiteral("imgEvent");
    default: return QStringLiteral("imgProperty");
    }
}

// Reference text goes into the pane's RTF as text, not as control words.
QString rtfText(const QString &text) {
    QString s = text;
    // Backslashes must be doubled before the braces are escaped, or the backslash put before each
    // brace would itself be doubled.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('{'), QLatin1String("\\{"));
    s.replace(QLatin1Char('}'), QLatin1String("\\}"));
    return s;
}

struct ReferenceType {
    const char *name;
    const char *file;
    const char *paneText;
};
// Each entry pairs a combo text, matched without regard to case, with its data file in the program
// folder. It also holds the plain text shown in the pane as soon as that type starts loading.
const ReferenceType kTypes[] = {
    {"ASP", "xasp.dat",
     "This ASP Tree lists the major ASP objects as well as their properties, methods and events.  Click on an item "
     "for a description.  Double-click an item to insert it into your Web page."},
    {"JavaScript", "xjs.dat",
     "This JavaScript Tree lists the major JavaScript objects as well as their properties, methods and events.  "
     "Click on an item for a description.  Double-click an item to insert it into your Web page."},
    {"XML", "xxml.dat",
     "This XML Tree lists XML, XSL, XPath and other related items.  Double-click an item to insert it into your Web "
     "page."},
};

bool isType(const QString &text, const char *name) { return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
}  // namespace

QuickList::QuickList(QComboBox *combo, QTabWidget *tabs, QWidget *page)
    : QObject(page), cboQuickList(combo), tabs(tabs), page(page) {
    // The tree above the description pane, the user free to move the border between them. The
    // pair shares the panel's height and never makes the window taller.
    auto *split = new QSplitter(Qt::Vertical, page);
    split->setObjectName(QStringLiteral("splQuickList"));
    split->setChildrenCollapsible(false);
    // The Ignored vertical policy lets the splitter take whatever height the column gives it
    // instead of asking for the tree's and pane's preferred heights.
    split->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    tvwQuickList = new QTreeWidget(split);
    tvwQuickList->setObjectName(QStringLiteral("tvwQuickList"));
    tvwQuickList->setHeaderHidden(true);
    tvwQuickList->setColumnCount(1);
    tvwQuickList->setExpandsOnDoubleClick(false);
    rtfDescription = new RichTextBox(split);
    rtfDescription->setObjectName(QStringLiteral("rtfDescription"));
    rtfDescription->setReadOnly(true);
    rtfDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    split->addWidget(tvwQuickList);
    split->addWidget(rtfDescription);
    // The tree gets three parts of any extra height for every one the pane gets.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setContentsMargins(0, 4, 0, 0);  // in place of the layout's spacing, which counts in its height
    // The splitter joins the page only when the page's layout is a QVBoxLayout, and it takes all
    // of that column's stretch.
    if (auto *column = qobject_cast<QVBoxLayout *>(page->layout())) {
        column->setSpacing(0);
        column->addWidget(split, 1);
    }
    connect(cboQuickList, &QComboBox::currentIndexChanged, this, &QuickList::cboQuickList_Click);
    // The lambda drops the column argument that itemClicked also passes.
    connect(tvwQuickList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwQuickList_NodeClick(node); });
    connect(tvwQuickList, &QTreeWidget::itemDoubleClicked, this, &QuickList::tvwQuickList_DblClick);
}

void QuickList::setDescriptionRtf(const QString &rtf) {
    descriptionRtf = rtf;
    // Emptying first makes setSelRTF fill the whole content rather than insert beside old text.
    // Text that does not start as RTF goes in as plain text.
    rtfDescription->setText(QString());
    if (rtf.startsWith(QLatin1String("{\\rtf")))
        rtfDescription->setSelRTF(rtf);
    else
        rtfDescription->setText(rtf);
    // Puts the caret at the top so a long description opens at its start.
    rtfDescription->setSelStart(0);
}

// The collection of the type in the combo, or null for any other text or for a type whose
// collection has not been loaded yet.
const CObjectItems *QuickList::shownCollection() const {
    const QString type = cboQuickList->currentText();
    if (isType(type, "ASP"))
        return colASPObjectItems.get();
    if (isType(type, "JavaScript"))
        return colJSObjectItems.get();
    if (isType(type, "XML"))
        return colXMLObjectItems.get();
    return nullptr;
}

void QuickList::cboQuickList_Click() {
    // A change made while another tab is shown loads nothing and leaves the tree as it was.
    if (tabs->currentWidget() != page)
        return;
    setDescriptionRtf(QString());
    // Lets the emptied pane repaint before the file is read, without acting on clicks or keys in
    // the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Sorting stays off while nodes go in so the positions given to insertTopLevelItem hold. The
    // whole tree is sorted once at the end.
    tvwQuickList->setSortingEnabled(false);
    tvwQuickList->clear();
    nodes.clear();
    const QString type = cboQuickList->currentText();
    for (const ReferenceType &t : kTypes) {
        if (!isType(type, t.name))
            continue;
        setDescriptionRtf(QLatin1String(t.paneText));
        // Each load makes a new collection in place of the type's old one, so the keys stored in
        // the new nodes match what shownCollection returns. The last branch is XML, the only name
        // left in kTypes.
        CObjectItems *collection = nullptr;
        if (isType(type, "ASP"))
            collection = (colASPObjectItems = std::make_unique<CASPObjectItems>()).get();
        else if (isType(type, "JavaScript"))
            collection = (colJSObjectItems = std::make_unique<CJSObjectItems>()).get();
        else
            collection = (colXMLObjectItems = std::make_unique<CXMLObjectItems>()).get();
        // A missing or unreadable file leaves the tree empty.
        QByteArray bytes;
        QString text;
        if (readFileBytes(programFolder() + QLatin1Char('/') + QLatin1String(t.file), bytes))
            text = decodeWindows1252(bytes);
        BuildTreeView(text, *collection);
    }
    tvwQuickList->setSortingEnabled(true);
    tvwQuickList->sortItems(0, Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
}

void QuickList::BuildTreeView(QString &text, CObjectItems &collection) {
    // The files keep their line breaks as single LFs; the editor's are CR LF.
    text = toCrLf(CEncrypt().ScrambleText(text));
    QString previous;
    for (const QString &name : ReadObjectItems(text, collection)) {
        // Members are added only under an object seen for the first time; a repeated object name
        // adds nothing. The previous name advances even then, so the next new object goes in after
        // that name's existing node.
        if (AddTopLevelTreeNode(name, previous))
            AddTreeSubNodes(name, collection);
        previous = name;
    }
}

bool QuickList::AddTopLevelTreeNode(const QString &strNodeName, const QString &strPrevNodeName) {
    // Keys compare in lower case, so a second "Document" after "document" is refused. The hash
    // also holds member keys, so an object name can clash with an earlier member's key.
    if (nodes.contains(strNodeName.toLower()))
        return false;
    QTreeWidgetItem *previous = nodes.value(strPrevNodeName.toLower());
    auto *node = new QuickListNode;
    // With no previous name, or one not in the tree, the node goes to the end; otherwise it goes
    // right after the previous node, keeping file order until the tree is sorted.
    if (!strPrevNodeName.isEmpty() && previous)
        tvwQuickList->insertTopLevelItem(tvwQuickList->indexOfTopLevelItem(previous) + 1, node);
    else
        tvwQuickList->addTopLevelItem(node);
    node->setText(0, strNodeName);
    node->setData(0, kKeyRole, strNodeName);
    node->setIcon(0, nodeIcon(QStringLiteral("imgObject")));
    nodes.insert(strNodeName.toLower(), node);
    return true;
}

bool QuickList::AddTreeSubNodes(const QString &strParentName, const CObjectItems &collection) {
    QTreeWidgetItem *parent = nodes.value(strParentName.toLower());
    // Walks the whole collection and takes only the entries whose parent object matches, ignoring
    // letter case.
    for (const CObjectItem &entry : collection.NewEnum()) {
        if (entry.strParentObject.compare(strParentName, Qt::CaseInsensitive) != 0)
            continue;
        const QString key = entry.key();
        // Returns at the first entry that has no parent node or whose key is already in the tree;
        // the entries added before it stay.
        if (!parent || nodes.contains(key.toLower()))
            return false;
        auto *node = new QuickListNode(parent);
        node->setText(0, entry.strName);
        node->setData(0, kKeyRole, key);
        node->setIcon(0, nodeIcon(pictureOfType(entry.intType)));
        nodes.insert(key.toLower(), node);
    }
    if (parent)
        parent->sortChildren(0, Qt::AscendingOrder);
    return true;
}

void QuickList::tvwQuickList_NodeClick(QTreeWidgetItem *node) {
    if (!node)
        return;
    const CObjectItems *collection = shownCollection();
    const CObjectItem *entry = collection ? collection->Item(node->data(0, kKeyRole).toString()) : nullptr;
    QString title;
    // An entry is found only when the shown collection holds the node's key. Otherwise title,
    // syntax and description stay empty and the insertion text of the last entry found is kept.
    if (entry) {
        // XML entries insert their start and end tags, and an ASP or JavaScript object has no
        // parent and inserts nothing. A member inserts its qualified name and syntax: parent
        // "Response", name "Write" and syntax "(text)" give "Response.Write(text)".
        if (isType(cboQuickList->currentText(), "XML")) {
            title = entry->strName;
            strInsertStartText = entry->strStartTag;
            strInsertEndText = entry->strEndTag;
        } else if (entry->strParentObject.isEmpty()) {
            title = entry->strName;
            strInsertStartText.clear();
            strInsertEndText.clear();
        } else {
            title = entry->strParentObject + QLatin1Char('.') + entry->strName;
            strInsertStartText = title + entry->strSyntax;
            strInsertEndText.clear();
        }
    }
    const QString syntax = entry ? entry->strSyntax : QString();
    const QString description = entry ? entry->strDescription : QString();
    // Title in bold, then the syntax, a blank line and the description. All three are escaped so
    // braces and backslashes in the reference text show as typed.
    setDescriptionRtf(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                                     "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss MS Sans Serif;}}") +
                      QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}") +
                      QStringLiteral("\\deflang1033\\pard\\plain\\f3\\fs10\\b ") + rtfText(title) +
                      QStringLiteral("\\plain\\f3\\fs10 \\plain\\f3\\fs10 ") + rtfText(syntax) +
                      QStringLiteral("\\plain\\f3\\fs10 ") + QStringLiteral("\\par\\par ") + rtfText(description) +
                      QStringLiteral("\\plain\\f2\\fs10 \\par }"));
}

void QuickList::tvwQuickList_DblClick() {
    // What the item inserts is taken now: another item may be clicked while the page goes in.
    onActivePage(QString(), QStringLiteral("Quick List"), [start = strInsertStartText, end = strInsertEndText] { InsertTagPair(start, end, true); });
}
