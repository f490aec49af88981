#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// The image-map wizard's result: the MAP element with the area lines, oldest first, and the IMG
// tag that uses it, each line ending in CR LF.
QString mapHtml(const QString &mapName, const QStringList &areaLines, const QString &imageSrc, QSize pictureSize,
                bool upperCase);
