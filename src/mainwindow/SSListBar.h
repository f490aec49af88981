#pragma once
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;

// A list bar: a stack of group headers of which one group is open, the open group showing its
// items as a column of icons with captions (large icons above the caption, small ones beside it).
// Groups and items are numbered from 1. Calls with a number out of range do nothing.
class SSListBar : public QWidget {
    Q_OBJECT
public:
    explicit SSListBar(QWidget *parent = nullptr);

    // Groups
    void addGroup(int position, const QString &key, const QString &caption);
    void removeGroup(int position);
    int groupCount() const { return int(Groups.size()); }
    QString groupKey(int group) const;
    QString groupCaption(int group) const;
    void setGroupLargeIcons(int group, bool large);
    bool groupLargeIcons(int group) const;

    // Items of a group
    void addItem(int group, int position, const QString &key, const QString &caption);
    void clearItems(int group);
    int itemCount(int group) const;
    QString itemKey(int group, int item) const;
    QString itemCaption(int group, int item) const;
    void setItemLargeIcon(int group, int item, const QString &iconKey);
    void setItemSmallIcon(int group, int item, const QString &iconKey);
    QString itemLargeIcon(int group, int item) const;
    QString itemSmallIcon(int group, int item) const;

    // The open group: set by number, read back as its number (0 while there is no group).
    void setCurrentGroup(int group);
    int currentGroup() const { return Current; }
    QString currentGroupCaption() const { return groupCaption(Current); }

    // The pictures behind the icon keys.
    void setIconSource(std::function<QIcon(const QString &key)> source);

    // As a click on the open group's item does.
    void clickItem(int item);
    QListWidget *itemList() const { return List; }
    QToolButton *groupHeader(int group) const;

signals:
    void ItemClick(const QString &key);
    void MouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item {
        QString key, caption, largeIcon, smallIcon;
    };
    struct Group {
        QString key, caption;
        bool largeIcons = false;
        QList<Item> items;
        QToolButton *header = nullptr;
    };
    bool validGroup(int group) const { return group >= 1 && group <= Groups.size(); }
    bool validItem(int group, int item) const;
    void relayout();
    void showOpenGroup();
    void fitGrid();

    QList<Group> Groups;
    int Current = 0;
    QVBoxLayout *Column = nullptr;
    QListWidget *List = nullptr;
    std::function<QIcon(const QString &)> IconSource;
};
