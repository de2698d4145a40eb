/*
 * Supplies inert defaults for every extra the dock can ask for. Icons get fixed-size empty squares
 * and the clock gets a plain widget. There are no menus, no shelf files and no drop zone, and
 * every drop is refused.
 */
#include "dock/view/DockExtrasFactory.h"

#include <QWidget>

namespace {

// An empty square standing in for an icon view, image layer sized.
QWidget *placeholder(double iconSize, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    // Eight points larger than the icon size: an icon size of 40 gives a 48 by 48 square, and
    // qRound handles fractional sizes.
    const int edge = qRound(iconSize + 8);
    widget->setFixedSize(edge, edge);
    return widget;
}

} // namespace

std::unique_ptr<DockExtrasFactory> DockExtrasFactory::make(const Maker &maker)
{
    // Without a maker, the base class itself is made, so callers always get a factory, at least
    // one of placeholders.
    return maker ? maker() : std::make_unique<DockExtrasFactory>();
}

QWidget *DockExtrasFactory::createTrashView(const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtrasFactory::createFolderView(const Folder &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtrasFactory::createShelfFileView(const QUrl &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtrasFactory::createClockView(const Context &, QWidget *parent)
{
    return new QWidget(parent);
}

QMenu *DockExtrasFactory::createAppContextMenu(const AppInfo &, QWidget *)
{
    return nullptr;
}

QMenu *DockExtrasFactory::createBackgroundMenu(QWidget *)
{
    return nullptr;
}

QList<QUrl> DockExtrasFactory::shelfFiles() const
{
    return {};
}

bool DockExtrasFactory::acceptsDrop(const QMimeData *) const
{
    return false;
}

void DockExtrasFactory::handleFileDrop(const QMimeData *)
{
}

QWidget *DockExtrasFactory::createDropZone(bool, QWidget *)
{
    return nullptr;
}

void DockExtrasFactory::viewShown()
{
}
