#pragma once

#include "dock/view/DockItemViewFactory.h"
#include "dock/view/DockPartFactory.h"

// What makes the views of each new dock view's items and its parts; the
// defaults where empty.
struct DockViewMakers {
    DockItemViewFactory::Maker itemViews;
    DockPartFactory::Maker parts;
};
