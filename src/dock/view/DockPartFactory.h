#pragma once

#include <functional>
#include <memory>

struct DockViewServices;
class QMenu;
class QWidget;

// The parts of a dock view around its items: the clock, the menu of its
// background and what a file dragged over it shows. The defaults are an
// empty clock, no menu and no drop zone. Each view gets its own instance,
// handed in by whoever makes the view.
class DockPartFactory {
public:
    // Makes the parts of each new dock view.
    using Maker = std::function<std::unique_ptr<DockPartFactory>()>;

    virtual ~DockPartFactory() = default;

    // What `maker` makes, the defaults without one.
    static std::unique_ptr<DockPartFactory> make(const Maker &maker);

    // The clock's content; the dock view frames it in the clock slot.
    virtual QWidget *createClockView(const DockViewServices &services, QWidget *parent);
    // Null: no menu.
    virtual QMenu *createBackgroundMenu(QWidget *parent);
    // What a file dragged over the dock shows; null shows nothing.
    virtual QWidget *createDropZone(bool vertical, QWidget *parent);
};
