#pragma once
#include <QByteArray>

// The bar picture of the statistics report: a GIF one pixel wide and five high, shaded from light
// to dark blue, which the report stretches to each bar's width.
QByteArray percentageBarPicture();
