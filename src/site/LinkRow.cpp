/*
 * Formats a result row as one text line of columns and icon.
 */
#include "site/LinkRow.h"

QString describeRow(const LinkRow &row) {
    return QStringLiteral("%1 | %2 | %3 | %4 | icon %5").arg(row.text, row.status, row.title, row.location).arg(row.icon);
}
