#pragma once

#include "HttpConnection.h"

#include <QByteArray>
#include <QStringList>

// What the tests of the built service under attack send and how long they
// wait for it.
namespace HostileRequests {

// An upper bound for what normally takes milliseconds, loaded and under
// sanitizers; never a pacing.
inline constexpr int budget = 60'000;
// A database that waits as long as the test may: a store or lookup is not
// turned away for a loaded machine's slowness.
inline const QStringList patientDatabase = { "--database-timeout", "600" };

inline const QByteArray form = "application/x-www-form-urlencoded";

inline QByteArray updateCheck(const QByteArray &padding = {})
{
    return postRequest("/vantrel/api/checkForUpdates.php", form, "version=1.0&pad=" + padding);
}

inline QByteArray lookUp()
{
    return getRequest("/api/getThemeByID.php?id=AbCdEf123456");
}

} // namespace HostileRequests
