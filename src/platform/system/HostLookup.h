#pragma once

#include <QString>

#include <functional>

class QObject;

// Name lookups ahead of a connection.
class HostLookup {
public:
    virtual ~HostLookup() = default;
    // Looks `host` up and tells `done`, on `context`'s thread, whether it
    // resolves; nothing once `context` is gone. The id is for abort().
    virtual int lookUp(const QString &host, QObject *context, std::function<void(bool resolves)> done) = 0;
    // `done` of the lookup `id` is not called.
    virtual void abort(int id) = 0;
};

class SystemHostLookup : public HostLookup {
public:
    int lookUp(const QString &host, QObject *context, std::function<void(bool resolves)> done) override;
    void abort(int id) override;
};
