#include "kit/controls/ClearScrollArea.h"

#include "kit/controls/FocusRing.h"
#include "kit/controls/ScrollBar.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *clearScrollArea(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBar::install(scroll);
    scroll->viewport()->setAutoFillBackground(false);
    // The content keeps a focus ring's room from the area's edges: the ring of
    // a control at its edge would be cut off.
    auto *room = new QWidget;
    auto *layout = new QVBoxLayout(room);
    const int ring = FocusRing::gap + FocusRing::lineWidth;
    layout->setContentsMargins(ring, ring, ring, ring);
    layout->addWidget(content);
    scroll->setWidget(room);
    // setWidget() makes its widget fill its background: undone here.
    room->setAutoFillBackground(false);
    return scroll;
}
