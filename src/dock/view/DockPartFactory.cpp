/*
 * Gives the plain dock parts: a blank clock, no background menu and no drop zone. make() returns
 * what the Maker makes, or these defaults.
 */
#include "dock/view/DockPartFactory.h"

#include <QWidget>

std::unique_ptr<DockPartFactory> DockPartFactory::make(const Maker &maker)
{
    return maker ? maker() : std::make_unique<DockPartFactory>();
}

QWidget *DockPartFactory::createClockView(const DockViewServices &, QWidget *parent)
{
    return new QWidget(parent);
}

QMenu *DockPartFactory::createBackgroundMenu(QWidget *)
{
    return nullptr;
}

QWidget *DockPartFactory::createDropZone(bool, QWidget *)
{
    return nullptr;
}
