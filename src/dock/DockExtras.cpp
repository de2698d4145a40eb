/*
 * Provides the dock's default extras. A factory installed once for the whole process supplies
 * another implementation; otherwise create() returns this base one. Its trash, folder and shelf
 * views are empty squares and its clock view is a bare widget. It offers no menus, shelf files or
 * drop zone, and accepts no drops.
 */
#include "dock/DockExtras.h"

#include <QWidget>

namespace {

DockExtras::Factory &installedFactory()
{
    // Built on first use and empty until setFactory installs one.
    static DockExtras::Factory factory;
    return factory;
}

// An empty square standing in for an icon view, image layer sized.
QWidget *placeholder(double iconSize, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    // The square is the icon size plus 8: for a 48-point icon it is 56×56.
    const int edge = qRound(iconSize + 8);
    widget->setFixedSize(edge, edge);
    return widget;
}

} // namespace

void DockExtras::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

std::unique_ptr<DockExtras> DockExtras::create()
{
    // An empty function tests false here, so the base class is the fallback.
    if (const Factory &factory = installedFactory())
        return factory();
    return std::make_unique<DockExtras>();
}

QWidget *DockExtras::createTrashView(const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtras::createFolderView(const Folder &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtras::createShelfFileView(const QUrl &, const Context &context, QWidget *parent)
{
    return placeholder(context.iconSize, parent);
}

QWidget *DockExtras::createClockView(const Context &, QWidget *parent)
{
    return new QWidget(parent);
}

QMenu *DockExtras::createAppContextMenu(const AppInfo &, QWidget *)
{
    return nullptr;
}

QMenu *DockExtras::createBackgroundMenu(QWidget *)
{
    return nullptr;
}

QList<QUrl> DockExtras::shelfFiles() const
{
    return {};
}

bool DockExtras::acceptsDrop(const QMimeData *) const
{
    return false;
}

void DockExtras::handleFileDrop(const QMimeData *)
{
}

QWidget *DockExtras::createDropZone(bool, QWidget *)
{
    return nullptr;
}

void DockExtras::viewShown()
{
}
