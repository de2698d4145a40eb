#include "platform/x11/X11Client.h"

namespace {

constexpr uint32_t iconicState = 3;

} // namespace

bool X11Client::isListed(const X11Atoms &atoms) const
{
    // A window without a type is a normal window.
    const bool normal = windowTypes.isEmpty() || windowTypes.contains(atoms.typeNormal)
        || windowTypes.contains(atoms.typeDialog);
    return normal && !states.contains(atoms.stateSkipTaskbar);
}

bool X11Client::isHidden(const X11Atoms &atoms) const
{
    return states.contains(atoms.stateHidden) || icccmState == iconicState;
}

int X11Client::layer(const X11Atoms &atoms) const
{
    // The first type the window names is the one it prefers.
    if (!windowTypes.isEmpty()) {
        const xcb_atom_t type = windowTypes.constFirst();
        if (type == atoms.typeDesktop)
            return -1;
        if (type == atoms.typeDock)
            return 20;
        if (type != atoms.typeNormal && type != atoms.typeDialog)
            return 3;
    }
    for (const xcb_atom_t state : states) {
        if (state == atoms.stateAbove)
            return 3;
        if (state == atoms.stateBelow)
            return -1;
    }
    return 0;
}
