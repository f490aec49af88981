#pragma once
#include <QObject>
#include <QHash>
#include <memory>

#include "mainwindow/CObjectItems.h"

class QComboBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class RichTextBox;

// The side panel's QuickList page: the reference type in cboQuickList, the tree of objects with
// their properties, methods and events, and the description pane. A double-click inserts the
// entry's text at the caret of the active page.
class QuickList : public QObject {
    Q_OBJECT
public:
    // Puts the tree and the pane on `page` below the combo; loads only while `tabs` shows `page`.
    QuickList(QComboBox *cboQuickList, QTabWidget *tabs, QWidget *page);

    QTreeWidget *tvwQuickList = nullptr;
    RichTextBox *rtfDescription = nullptr;
    // The last text given to the pane as its RTF.
    QString descriptionRtf;
    QString strInsertStartText;
    QString strInsertEndText;
    std::unique_ptr<CASPObjectItems> colASPObjectItems;
    std::unique_ptr<CJSObjectItems> colJSObjectItems;
    std::unique_ptr<CXMLObjectItems> colXMLObjectItems;

    // Loads the reference type the combo shows, while the QuickList page is the one shown.
    void cboQuickList_Click();
    void tvwQuickList_NodeClick(QTreeWidgetItem *node);
    void tvwQuickList_DblClick();

    // Unscrambles `text` in place, fills the collection and adds the tree nodes.
    void BuildTreeView(QString &text, CObjectItems &collection);
    // Adds an object node; false when its key is taken.
    bool AddTopLevelTreeNode(const QString &strNodeName, const QString &strPrevNodeName);
    // Adds the entry nodes of one object; stops at the first that cannot be added.
    bool AddTreeSubNodes(const QString &strParentName, const CObjectItems &collection);

private:
    void setDescriptionRtf(const QString &rtf);
    const CObjectItems *shownCollection() const;

    QComboBox *cboQuickList;
    QTabWidget *tabs;
    QWidget *page;
    QHash<QString, QTreeWidgetItem *> nodes;  // lower-case key -> node
};
