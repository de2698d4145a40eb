#pragma once

#include <memory>
#include <string>

// What runs in the user's desktop session, as far as the dock sync needs to
// know: which programs own their names on the session's bus. Never the
// machine's process list, which holds every session's programs, other
// users' and other logins' alike.
class DesktopSession {
public:
    virtual ~DesktopSession() = default;

    // Whether a program of this session owns `name` on its bus.
    virtual bool owns(const std::string &name) const = 0;
};

// The session this process belongs to, seen through its session bus. With no
// bus, nothing runs in it.
class SessionBus : public DesktopSession {
public:
    SessionBus();

    bool owns(const std::string &name) const override;

    // The bus connection (a GDBusConnection), for the docks that are told
    // through the bus; null when there is none.
    void *connection() const { return m_connection.get(); }

private:
    std::shared_ptr<void> m_connection;
};
