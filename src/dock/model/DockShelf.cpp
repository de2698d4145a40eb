/*
 * Gives a shelf that holds no files, refuses every drop and ignores removals and view shows; make
 * falls back to it when no maker is given.
 */
#include "dock/model/DockShelf.h"

DockShelf::DockShelf(QObject *parent)
    : QObject(parent)
{
}

std::unique_ptr<DockShelf> DockShelf::make(const Maker &maker)
{
    return maker ? maker() : std::make_unique<DockShelf>();
}

QList<QUrl> DockShelf::files() const
{
    return {};
}

bool DockShelf::takesDrop(const QMimeData *) const
{
    return false;
}

void DockShelf::handleFileDrop(const QMimeData *)
{
}

void DockShelf::removeFileFromShelf(const QUrl &)
{
}

void DockShelf::viewShown()
{
}
