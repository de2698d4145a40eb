/*
 * Chooses the pointer source: the X11 device over the shared connection when there is one,
 * otherwise a fallback that reads Qt's cursor position on demand.
 */
#include "platform/desktop/PointerDevice.h"

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11PointerDevice.h"

#include <QCursor>

#include <memory>

namespace {

class CursorPointerDevice : public PointerDevice {
public:
    // The fallback reports position only: no modifiers and never a button down. Its watch does
    // nothing, so its signals are never emitted.
    PointerState state() const override { return {ScreenCoordinates::fromQt(QPointF(QCursor::pos())), 0, false}; }
    void watch(Changes) override {}
};

} // namespace

std::unique_ptr<PointerDevice> PointerDevice::createDesktop()
{
    if (X11Connection *connection = X11Connection::shared())
        return std::make_unique<X11PointerDevice>(*connection);
    return std::make_unique<CursorPointerDevice>();
}
