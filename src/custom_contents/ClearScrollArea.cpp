/*
 * Wraps `content` in a frameless, vertical-only scroll area with the kit's scroll bar and no
 * background of its own.
 */
#include "custom_contents/ClearScrollArea.h"

#include "kit/controls/ScrollBar.h"

#include <QScrollArea>

QScrollArea *clearScrollArea(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the viewport width, which is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBar::install(scroll);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget() makes the content fill its background: undone here.
    content->setAutoFillBackground(false);
    return scroll;
}
