/*
 * Tests LinkRowModel, a four-column list model of link-check results whose rows are buffered.
 * append holds rows back, and flush moves all held rows into the list with one rowsInserted
 * signal. clear drops both shown and held rows with a model reset. The tests also check the text
 * and icon data returns per column, the header captions and their retitling, and that a held-back
 * or out-of-range row reads as an empty LinkRow.
 */
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "site/LinkRowModel.h"
#include "support/QStringPrinting.h"

namespace {

// Two sample rows with different icon kinds, in column order: link, status, title, text location,
// then the icon kind.
const LinkRow kBroken{QStringLiteral("gone.html"), QStringLiteral("Broken Link"), QStringLiteral("/site/index.html"),
                      QStringLiteral("42"), LinkIcon::Broken};
const LinkRow kFound{QStringLiteral("page.html"), QStringLiteral("OK"), QStringLiteral("Page"), QStringLiteral("7"),
                     LinkIcon::Found};

// Reads column 0 of each row the view can see; rowCount counts only flushed rows.
QStringList shownTexts(const LinkRowModel &model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r, 0)).toString();
    return out;
}

TEST(LinkRowModel, RowsAreHeldBackUntilFlushAndThenInsertedTogether) {
    LinkRowModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(kBroken);
    model.append(kFound);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.shownRows(), 0);
    // A row held back is not yet a row of the list: the view was told of none.
    EXPECT_EQ(model.row(0), LinkRow());
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());

    model.flush();
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries parent, first and last, so both rows arrive as rows 0 to 1 in a single
    // signal.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(shownTexts(model), (QStringList{"gone.html", "page.html"}));
    EXPECT_EQ(model.row(1), kFound);

    // A later flush adds only the new rows, after the ones shown; a flush with nothing new is silent.
    model.append(kBroken);
    EXPECT_EQ(model.row(2), LinkRow());
    model.flush();
    // This second flush has nothing held back and emits nothing, which is why only two signals are
    // counted.
    model.flush();
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(inserted[1][2].toInt(), 2);
    EXPECT_EQ(model.row(2), kBroken);
    EXPECT_EQ(model.row(3), LinkRow());
    // A negative index, like one past the end, gives an empty row instead of failing.
    EXPECT_EQ(model.row(-1), LinkRow());
}

TEST(LinkRowModel, ClearDropsShownAndHeldBackRows) {
    LinkRowModel model;
    model.append(kBroken);
    model.flush();
    model.append(kFound);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    model.flush();  // the row held back before clear is gone too
    EXPECT_EQ(model.rowCount(), 0);
    model.append(kFound);
    model.flush();
    EXPECT_EQ(shownTexts(model), QStringList{"page.html"});
}

TEST(LinkRowModel, DataGivesTheFourColumnsAndTheIconOfTheFirst) {
    LinkRowModel model;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Icons are set per LinkIcon kind, and the row's kind picks the icon column 0 shows.
    model.setIcon(LinkIcon::Broken, QIcon(red));
    model.append(kBroken);
    model.flush();
    EXPECT_EQ(model.columnCount(), 4);
    const QStringList columns{"gone.html", "Broken Link", "/site/index.html", "42"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model.data(model.index(0, c)).toString(), columns[c]) << c;
    const QIcon icon = model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    // The centre pixel shows that the icon returned is the red one set above.
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    // UserRole gives the row's icon kind as an int.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole).toInt(), LinkIcon::Broken);
    // An invalid index gives an invalid QVariant.
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

TEST(LinkRowModel, HeadersAreTheListsCaptionsAndOneCanBeRetitled) {
    LinkRowModel model;
    QStringList captions;
    for (int c = 0; c < 4; ++c)
        captions << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Links", "Status", "Title", "Text location"}));
    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeader(2, QStringLiteral("Web page containing the error"));
    model.setHeader(2, QStringLiteral("Web page containing the error"));  // unchanged: no signal
    // Setting the same caption twice emits headerDataChanged once, so only a real change is
    // signalled.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Web page containing the error"));
}

}  // namespace
