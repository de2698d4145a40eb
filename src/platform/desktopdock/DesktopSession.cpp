#include "platform/desktopdock/DesktopSession.h"

#include <gio/gio.h>

SessionBus::SessionBus()
{
    // With no session bus to find, GDBus would launch one of its own that
    // outlives the tool: a session without a bus is one where nothing runs.
    const std::string runtimeBus = std::string(g_get_user_runtime_dir()) + "/bus";
    const char *address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((!address || !*address) && !g_file_test(runtimeBus.c_str(), G_FILE_TEST_EXISTS))
        g_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", TRUE);
    if (GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
        m_connection.reset(bus, g_object_unref);
}

bool SessionBus::owns(const std::string &name) const
{
    if (!m_connection || !g_dbus_is_name(name.c_str()))
        return false;
    GVariant *reply = g_dbus_connection_call_sync(static_cast<GDBusConnection *>(m_connection.get()),
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (!reply)
        return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}
