/*
 * Draws a toolbar icon at double its palette size, then sets its pixel ratio so it shows `size`
 * logical pixels wide.
 */
#include "mainwindow/LargeIcon.h"

#include "platform/IconPalette.h"
#include "platform/ToolbarIcons.h"

QPixmap largeIconPicture(const QString &key, int size) {
    QPixmap picture = toolbarIcon(key).pixmap(QSize(IconPalette::kSize, IconPalette::kSize), 2.0);
    if (!picture.isNull())
        picture.setDevicePixelRatio(double(picture.width()) / size);
    return picture;
}
