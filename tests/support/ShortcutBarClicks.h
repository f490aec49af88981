#pragma once
#include <QString>
#include <gtest/gtest.h>

#include "mainwindow/SSListBar.h"

// Opens the shortcut bar's group holding the item `key` and clicks the item, as the user would.
inline void clickShortcutBarItem(SSListBar *bar, const QString &key) {
    ASSERT_TRUE(bar);
    for (int g = 1; g <= bar->groupCount(); ++g)
        for (int i = 1; i <= bar->itemCount(g); ++i)
            if (bar->itemKey(g, i) == key) {
                bar->setCurrentGroup(g);
                bar->clickItem(i);
                return;
            }
    ADD_FAILURE() << "no item " << key.toStdString();
}
