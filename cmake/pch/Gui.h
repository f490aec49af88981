// Precompiled for the widget-free layers: Qt Core and the Qt Gui headers they include most.
#include "Core.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
