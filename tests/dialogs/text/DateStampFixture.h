#pragma once
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/DateFormat.h"

inline QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

// Names in English and a fixed moment, whatever the machine's language and time.
class DateStamp : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        setClockForTest(at(2005, 5, 28, 22, 30));
    }
    void TearDown() override {
        setClockForTest(QDateTime());
        QLocale::setDefault(QLocale::system());
    }
};
