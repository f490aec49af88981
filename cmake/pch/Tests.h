// Precompiled for the test programs: the widgets, Google Test and Qt Test.
#include "Widgets.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
