#include "platform/x11/X11BlurBehind.h"

#include "platform/x11/X11Connection.h"

#include <vector>

namespace X11BlurBehind {

void setRegion(xcb_connection_t *connection, X11Connection &atoms, quint32 window,
               const std::optional<QList<QRect>> &rects)
{
    const xcb_atom_t property = atoms.atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (property == XCB_ATOM_NONE)
        return;
    if (!rects) {
        xcb_delete_property(connection, window, property);
    } else {
        std::vector<uint32_t> values;
        values.reserve(size_t(rects->size()) * 4);
        for (const QRect &rect : *rects) {
            values.insert(values.end(), {uint32_t(rect.x()), uint32_t(rect.y()), uint32_t(rect.width()),
                                         uint32_t(rect.height())});
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32,
                            uint32_t(values.size()), values.data());
    }
    xcb_flush(connection);
}

} // namespace X11BlurBehind
