/*
 * Chooses how modifier keys are read: through the shared X11 connection when there is one,
 * otherwise by a reader that reports no keys held.
 */
#include "platform/desktop/ModifierKeys.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11ModifierKeys.h"

#include <memory>

namespace {

class NoModifierKeys : public ModifierKeys {
public:
    quint64 currentFlags() const override { return 0; }
};

} // namespace

std::unique_ptr<ModifierKeys> ModifierKeys::createDesktop()
{
    if (X11Connection *connection = X11Connection::shared())
        return std::make_unique<X11ModifierKeys>(*connection);
    return std::make_unique<NoModifierKeys>();
}
