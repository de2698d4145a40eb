/*
 * Adapts Qt's asynchronous name lookup to HostLookup, reducing each result to whether it came back
 * without error.
 */
#include "platform/system/HostLookup.h"

#include <QHostInfo>

int SystemHostLookup::lookUp(const QString &host, QObject *context, std::function<void(bool resolves)> done)
{
    return QHostInfo::lookupHost(
        host, context, [done = std::move(done)](const QHostInfo &info) { done(info.error() == QHostInfo::NoError); });
}

void SystemHostLookup::abort(int id)
{
    QHostInfo::abortHostLookup(id);
}
