/*
 * A table model over link rows. Appended rows wait until flush announces them in one insertion.
 * Shown counts the rows the view knows of, and rowCount, data and row only look below it.
 */
#include "site/LinkRowModel.h"

LinkRowModel::LinkRowModel(QObject *parent)
    : QAbstractTableModel(parent),
      Headers{QStringLiteral("Links"), QStringLiteral("Status"), QStringLiteral("Title"), QStringLiteral("Text location")} {}

void LinkRowModel::setHeader(int column, const QString &caption) {
    // Captions for columns out of range, or captions that are already there, are ignored, so the
    // header is not repainted for nothing.
    if (column < 0 || column >= Headers.size() || Headers.at(column) == caption)
        return;
    Headers[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

const LinkRow &LinkRowModel::row(int index) const {
    // A static empty row lets a reference be returned for any index.
    static const LinkRow none;
    return index >= 0 && index < Shown ? Rows.at(index) : none;
}

void LinkRowModel::flush() {
    if (Shown == Rows.size())
        return;
    // All waiting rows are announced at once. For example, with 10 shown and 25 held, rows 10 to
    // 24 are inserted.
    beginInsertRows(QModelIndex(), Shown, int(Rows.size()) - 1);
    Shown = int(Rows.size());
    endInsertRows();
}

void LinkRowModel::clear() {
    // A reset drops the held rows and the shown rows together.
    beginResetModel();
    Rows.clear();
    Shown = 0;
    endResetModel();
}

int LinkRowModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Shown; }

int LinkRowModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(Headers.size()); }

const QString &LinkRowModel::column(const LinkRow &row, int c) {
    switch (c) {
    case 0: return row.text;
    case 1: return row.status;
    case 2: return row.title;
    // Column 3 and any higher index give the location.
    default: return row.location;
    }
}

QVariant LinkRowModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= Shown)
        return QVariant();
    const LinkRow &r = Rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return column(r, index.column());
    // The icon is shown in the first column only. An icon number that was never set gives an empty
    // QIcon.
    case Qt::DecorationRole: return index.column() == 0 ? QVariant(Icons.value(r.icon)) : QVariant();
    case Qt::UserRole: return index.column() == 0 ? QVariant(r.icon) : QVariant();
    default: return QVariant();
    }
}

QVariant LinkRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions come from Headers; every other request goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
        return Headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
