#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>

#include "site/LinkRow.h"

// The rows of the site manager's result list. A check adds rows faster than a view can take them
// one at a time, so rows are held back as they come and shown together by flush(), which the
// window calls each time it repaints during a check and once when the check ends. No widgets: the
// list view shows it, and a test drives it alone.
class LinkRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LinkRowModel(QObject *parent = nullptr);

    // The small icon shown for an icon number, and kept as the row's own data.
    void setIcon(int icon, const QIcon &picture) { Icons.insert(icon, picture); }
    void setHeader(int column, const QString &caption);

    // Held back until the next flush().
    void append(const LinkRow &row) { Rows.append(row); }
    // The rows held back join the shown rows; the rows shown before stay as they are.
    void flush();
    void clear();

    // A shown row; an empty row for any other index, a row held back included, since the view
    // knows of no such row yet.
    const LinkRow &row(int index) const;
    int shownRows() const { return Shown; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static const QString &column(const LinkRow &row, int c);

    QList<LinkRow> Rows;
    int Shown = 0;
    QStringList Headers;
    QHash<int, QIcon> Icons;
};
