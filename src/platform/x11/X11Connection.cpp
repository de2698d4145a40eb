#include "platform/x11/X11Connection.h"

#include <QtGlobal>

#include <memory>

X11Connection *X11Connection::shared()
{
    static const std::unique_ptr<X11Connection> instance = []() -> std::unique_ptr<X11Connection> {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return nullptr;
        int screenNumber = 0;
        xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return nullptr;
        }
        std::unique_ptr<X11Connection> made(new X11Connection(connection, screenNumber));
        if (!made->internAtoms())
            return nullptr;
        return made;
    }();
    return instance.get();
}

X11Connection::X11Connection(xcb_connection_t *connection, int screenNumber)
    : m_connection(connection)
    , m_screenNumber(screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_root = screens.data->root;
}

X11Connection::~X11Connection()
{
    if (m_ewmh.connection)
        xcb_ewmh_connection_wipe(&m_ewmh);
    xcb_disconnect(m_connection);
}

bool X11Connection::internAtoms()
{
    if (m_root == XCB_WINDOW_NONE)
        return false;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr)) {
        m_ewmh.connection = nullptr;
        return false;
    }
    return true;
}

void X11Connection::flush() const
{
    xcb_flush(m_connection);
}
