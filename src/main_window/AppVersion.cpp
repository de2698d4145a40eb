/*
 * Falls back to "Unknown" when the application set no version.
 */
#include "main_window/AppVersion.h"

#include <QCoreApplication>

QString appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("Unknown") : version;
}
