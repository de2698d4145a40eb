#pragma once

#include "dock/model/DockItemSource.h"

class DockShelf;

// The first files of one dock view's shelf, after a divider while there are
// any; the rest wait on the shelf.
class ShelfItems : public DockItemSource {
    Q_OBJECT
public:
    explicit ShelfItems(DockShelf &shelf, QObject *parent = nullptr);

    QList<DockItem> items() const override;

private:
    DockShelf &m_shelf;
};
