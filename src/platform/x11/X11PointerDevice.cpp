/*
 * Reads the pointer on demand and reports its changes as signals. state() turns one pointer query
 * into a dock position, modifier flags and the left button's state. watch() selects XInput 2 raw
 * events on the root window, and handleEvent(), fed every event the connection receives, emits a
 * signal for each raw event of a watched kind. No signal comes before a watch() call has looked up
 * the extension.
 */
#include "platform/x11/X11PointerDevice.h"

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11ModifierKeys.h"

#include <QScreen>

#include <xcb/xinput.h>

#include <cstdlib>

X11PointerDevice::X11PointerDevice(X11Connection &connection)
    : m_connection(connection)
{
    connect(&connection, &X11Connection::eventReceived, this, &X11PointerDevice::handleEvent);
}

PointerState X11PointerDevice::state() const
{
    const auto pointer = m_connection.queryPointer();
    if (!pointer)
        return {};
    // The server counts device pixels; the dock counts Qt's logical points.
    const QPointF device(pointer->root_x, pointer->root_y);
    const QScreen *screen = ScreenCoordinates::screenAtDevicePixel(device);
    // Off every screen, device pixels pass as Qt points at a pixel size of 1; on a screen of ratio
    // 2 the pixel size is 0.5.
    const QPointF qtPoint = screen ? ScreenCoordinates::fromDevicePixels(device, screen) : device;
    const double pixelSize = screen ? 1.0 / screen->devicePixelRatio() : 1.0;
    return PointerState{ScreenCoordinates::fromQt(qtPoint, pixelSize), modifierFlagsFromX11Mask(pointer->mask),
                        (pointer->mask & XCB_BUTTON_MASK_1) != 0};
}

std::optional<uint8_t> X11PointerDevice::inputOpcode()
{
    if (m_inputOpcode)
        return *m_inputOpcode;
    xcb_connection_t *c = m_connection.connection();
    // Marks the lookup as done with no result before asking, so a server without XInput 2 is asked
    // only once and later calls return the empty inner value.
    m_inputOpcode = std::optional<uint8_t>();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return std::nullopt;
    xcb_input_xi_query_version_reply_t *version =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
    // Version 2.2 is asked for; a failed reply or a major version below 2 leaves the opcode empty.
    if (version && version->major_version >= 2)
        m_inputOpcode = std::optional<uint8_t>(extension->major_opcode);
    std::free(version);
    m_connection.dispatchQueuedEvents();
    return *m_inputOpcode;
}

void X11PointerDevice::watch(Changes changes)
{
    // m_watched is stored before the opcode check, so without XInput 2 a repeat of the same
    // request returns here.
    if (changes == m_watched)
        return;
    m_watched = changes;
    if (!inputOpcode())
        return;
    uint32_t mask = 0;
    if (changes & Change::Motion)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (changes & Change::LeftButton)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    if (changes & Change::Keys)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    // Raw events can only be selected on the root window; a master device
    // reports what all of its devices do.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_input_xi_select_events(m_connection.connection(), m_connection.root(), 1, &selection.head);
    m_connection.flush();
}

void X11PointerDevice::handleEvent(const xcb_generic_event_t *event)
{
    // Masking the top bit also lets through events that other clients sent; nothing passes until
    // inputOpcode() has found XInput 2.
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC || !m_inputOpcode || !*m_inputOpcode)
        return;
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (generic->extension != **m_inputOpcode)
        return;
    switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION:
        if (m_watched & Change::Motion)
            emit moved();
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        // Only button 1 counts; raw presses of any other button are dropped.
        if ((m_watched & Change::LeftButton)
            && reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event)->detail == 1)
            emit leftButtonPressed();
        break;
    case XCB_INPUT_RAW_KEY_PRESS:
    case XCB_INPUT_RAW_KEY_RELEASE:
        if (m_watched & Change::Keys)
            emit keysChanged();
        break;
    default:
        break;
    }
}
