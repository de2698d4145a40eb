/*
 * Gives Qt's accessibility a factory that maps the dock's own widgets to interfaces: the dock
 * view, its icon views, and its clock. The clock is read as static text whose name is the current
 * date and time. The clock's interface names the enclosing dock view as its parent, whatever
 * widgets lie between them.
 */
#include "dock/view/DockAccessible.h"

#include "dock/clock/DockClock.h"
#include "dock/icons/DockIconView.h"
#include "dock/view/DockItemAccessible.h"
#include "dock/view/DockView.h"
#include "dock/view/DockViewAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <utility>

namespace {

// The clock's text, read as a label.
class ClockAccessible : public QAccessibleWidget {
public:
    explicit ClockAccessible(DockClock *clock)
        : QAccessibleWidget(clock, QAccessible::StaticText)
    {
    }

    QAccessibleInterface *parent() const override
    {
        // Skips any widgets between the clock and the dock, so the clock appears as a direct child
        // of the dock's interface. Outside a dock it falls back to the widget's own parent.
        if (DockView *dock = DockItemAccessible::dockOf(widget()))
            return QAccessible::queryAccessibleInterface(dock);
        return QAccessibleWidget::parent();
    }
    // A leaf: the clock exposes no children, and all of its content is its name text.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<DockClock *>(widget())->currentDateTime();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks this for each object it needs an interface for. Returning null for any other object
// leaves that object to the interfaces Qt would make without this factory.
QAccessibleInterface *dockInterface(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<DockView *>(object))
        return new DockViewAccessible(view);
    if (auto *icon = qobject_cast<DockIconView *>(object))
        return new DockItemAccessible(icon);
    if (auto *clock = qobject_cast<DockClock *>(object))
        return new ClockAccessible(clock);
    return nullptr;
}

} // namespace

namespace DockAccessible {

void install()
{
    static bool installed = false;
    // std::exchange returns the old flag while setting it, so only the first call registers the
    // factory.
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(dockInterface);
}

} // namespace DockAccessible
