#pragma once

#include "platform/desktop/RunningApplication.h"

#include <QList>
#include <QString>

#include <optional>

// The first application whose name equals `name` or whose bundle identifier
// contains it (case-sensitive); both tests are made on each application in
// turn. An empty name matches nothing.
std::optional<RunningApplication> runningAppNamed(const QList<RunningApplication> &apps, const QString &name);
