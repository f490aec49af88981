/*
 * Implements a shortcut bar of stacked group headers with one shared list that shows the items of
 * the open group. Groups and their items are kept in Groups and addressed by 1-based positions,
 * with Current holding the open group's number; addGroup and removeGroup keep it at least 1 while
 * any group exists. Adding, removing or opening a group calls relayout, which reorders the column
 * and refills the list through showOpenGroup. Item and icon changes refill the list only when they
 * touch the open group. Clicking a row emits ItemClick with the item's key, and mouse moves over
 * the list or the headers emit MouseMove.
 */
#include "mainwindow/SSListBar.h"

#include <QEvent>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kLargeRowHeight = 72;
}

SSListBar::SSListBar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSListBar1"));
    setMouseTracking(true);
    Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(1);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("SSListBar1_Items"));
    List->setMovement(QListView::Static);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    List->setFocusPolicy(Qt::NoFocus);
    List->setWordWrap(true);
    List->setMouseTracking(true);
    List->viewport()->setMouseTracking(true);
    // The filter sits on the viewport, which receives the list's resizes and mouse moves.
    List->viewport()->installEventFilter(this);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows carry the item key in Qt::UserRole, set by showOpenGroup.
    connect(List, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        emit ItemClick(item->data(Qt::UserRole).toString());
    });
    Column->addWidget(List, 1);
}

bool SSListBar::validItem(int group, int item) const {
    // Item positions run from 1 to the group's item count; 0 or one past the end is refused.
    return validGroup(group) && item >= 1 && item <= Groups[group - 1].items.size();
}

void SSListBar::addGroup(int position, const QString &key, const QString &caption) {
    // Positions 1 to count+1 are accepted, the last one appending; any other position adds
    // nothing.
    if (position < 1 || position > Groups.size() + 1)
        return;
    Group g;
    g.key = key;
    g.caption = caption;
    g.header = new QToolButton(this);
    g.header->setText(caption);
    g.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.header->setMinimumHeight(24);
    g.header->setMouseTracking(true);
    g.header->installEventFilter(this);
    QToolButton *header = g.header;
    // The header is found by pointer at click time, since later inserts and removals change its
    // position.
    connect(header, &QToolButton::clicked, this, [this, header] {
        for (int i = 0; i < Groups.size(); ++i)
            if (Groups[i].header == header)
                setCurrentGroup(i + 1);
    });
    Groups.insert(position - 1, g);
    if (Current >= position)
        ++Current;  // the open group stays open
    // The first group added becomes the open one.
    if (Current == 0)
        Current = 1;
    relayout();
}

void SSListBar::removeGroup(int position) {
    if (!validGroup(position))
        return;
    delete Groups[position - 1].header;
    Groups.removeAt(position - 1);
    // Removing a group above the open one shifts the open number down. Removing the open group
    // keeps its number, so the next group opens, unless it was the last: with three groups and the
    // third open, removing it opens the second.
    if (Current > position || Current > Groups.size())
        --Current;
    if (Current == 0 && !Groups.isEmpty())
        Current = 1;
    relayout();
}

QString SSListBar::groupKey(int group) const { return validGroup(group) ? Groups[group - 1].key : QString(); }
QString SSListBar::groupCaption(int group) const { return validGroup(group) ? Groups[group - 1].caption : QString(); }
QToolButton *SSListBar::groupHeader(int group) const { return validGroup(group) ? Groups[group - 1].header : nullptr; }

void SSListBar::setGroupLargeIcons(int group, bool large) {
    if (!validGroup(group))
        return;
    Groups[group - 1].largeIcons = large;
    // Only the open group's rows are rebuilt; a closed group shows its new mode when it is opened.
    if (group == Current)
        showOpenGroup();
}

bool SSListBar::groupLargeIcons(int group) const { return validGroup(group) && Groups[group - 1].largeIcons; }

void SSListBar::addItem(int group, int position, const QString &key, const QString &caption) {
    if (!validGroup(group) || position < 1 || position > Groups[group - 1].items.size() + 1)
        return;
    Groups[group - 1].items.insert(position - 1, Item{key, caption, QString(), QString()});
    if (group == Current)
        showOpenGroup();
}

void SSListBar::clearItems(int group) {
    if (!validGroup(group))
        return;
    Groups[group - 1].items.clear();
    if (group == Current)
        showOpenGroup();
}

int SSListBar::itemCount(int group) const { return validGroup(group) ? int(Groups[group - 1].items.size()) : 0; }
QString SSListBar::itemKey(int group, int item) const { return validItem(group, item) ? Groups[group - 1].items[item - 1].key : QString(); }
QString SSListBar::itemCaption(int group, int item) const {
    return validItem(group, item) ? Groups[group - 1].items[item - 1].caption : QString();
}
QString SSListBar::itemLargeIcon(int group, int item) const {
    return validItem(group, item) ? Groups[group - 1].items[item - 1].largeIcon : QString();
}
QString SSListBar::itemSmallIcon(int group, int item) const {
    return validItem(group, item) ? Groups[group - 1].items[item - 1].smallIcon : QString();
}

void SSListBar::setItemLargeIcon(int group, int item, const QString &iconKey) {
    if (!validItem(group, item))
        return;
    Groups[group - 1].items[item - 1].largeIcon = iconKey;
    if (group == Current)
        showOpenGroup();
}

void SSListBar::setItemSmallIcon(int group, int item, const QString &iconKey) {
    if (!validItem(group, item))
        return;
    Groups[group - 1].items[item - 1].smallIcon = iconKey;
    if (group == Current)
        showOpenGroup();
}

void SSListBar::setCurrentGroup(int group) {
    // Opening the group that is already open does nothing.
    if (!validGroup(group) || group == Current)
        return;
    Current = group;
    relayout();
}

void SSListBar::setIconSource(std::function<QIcon(const QString &)> source) {
    IconSource = std::move(source);
    // Rebuilds the open group's rows so they take their icons from the new source.
    showOpenGroup();
}

void SSListBar::clickItem(int item) {
    if (validItem(Current, item))
        emit ItemClick(Groups[Current - 1].items[item - 1].key);
}

// Headers of the groups up to the open one stand above its items, the rest below them.
void SSListBar::relayout() {
    while (Column->count() > 0)
        delete Column->takeAt(0);  // the layout's wrapper only, never the widget
    for (int i = 0; i < Groups.size(); ++i) {
        // Putting the list before header Current+1 places headers 1 to Current above it. With
        // group 2 of 4 open, the column is headers 1 and 2, the list, then headers 3 and 4.
        if (i + 1 == Current + 1)
            Column->addWidget(List, 1);
        Column->addWidget(Groups[i].header);
        QFont f = Groups[i].header->font();
        f.setBold(i + 1 == Current);
        Groups[i].header->setFont(f);
    }
    // When the last group is open, or there are none, the list goes at the bottom.
    if (Current == Groups.size() || Groups.isEmpty())
        Column->addWidget(List, 1);
    showOpenGroup();
}

void SSListBar::showOpenGroup() {
    List->clear();
    if (!validGroup(Current))
        return;
    const Group &g = Groups[Current - 1];
    // Large icons use icon mode with the same top-to-bottom, non-wrapping flow as list mode, so
    // the items stay in one column.
    List->setViewMode(g.largeIcons ? QListView::IconMode : QListView::ListMode);
    List->setFlow(QListView::TopToBottom);
    List->setWrapping(false);
    List->setMovement(QListView::Static);
    List->setIconSize(QSize(g.largeIcons ? kLargeIcon : kSmallIcon, g.largeIcons ? kLargeIcon : kSmallIcon));
    List->setSpacing(g.largeIcons ? 0 : 3);
    for (const Item &it : g.items) {
        auto *row = new QListWidgetItem(it.caption, List);
        row->setData(Qt::UserRole, it.key);
        const QString icon = g.largeIcons ? it.largeIcon : it.smallIcon;
        // An item without an icon key for the current size, or a bar without a source, shows its
        // caption alone.
        if (IconSource && !icon.isEmpty())
            row->setIcon(IconSource(icon));
        if (g.largeIcons)
            row->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        row->setToolTip(it.caption.trimmed());
    }
    fitGrid();
}

// Large icons stand one per row, each item as wide as the list so icon and caption centre.
void SSListBar::fitGrid() {
    const bool large = validGroup(Current) && Groups[Current - 1].largeIcons;
    // The cell is the viewport's width less 2, at least 40, and 72 high. A 150-wide viewport gives
    // a 148 by 72 cell and 146 by 68 rows. Small icons clear both sizes back to the defaults.
    const QSize cell(qMax(40, List->viewport()->width() - 2), kLargeRowHeight);
    List->setGridSize(large ? cell : QSize());
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setSizeHint(large ? cell - QSize(2, 4) : QSize());
}

void SSListBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    fitGrid();
}

bool SSListBar::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove)
        emit MouseMove();
    if (event->type() == QEvent::Resize && watched == List->viewport())
        fitGrid();
    // No event is swallowed here, so the list and the headers still get every one.
    return QWidget::eventFilter(watched, event);
}
