#pragma once

#include "support/FakeShellRunner.h"

#include <QMap>

// Answers `defaults read com.apple.dock <key>` from a table the way the tool
// does: the value and a line break, or an error text and status 1.
inline FakeShellRunner::Handler fakeDockReads(const QMap<QString, QString> &values)
{
    return [values](const QString &command) {
        const QString prefix = QStringLiteral("defaults read com.apple.dock ");
        if (!command.startsWith(prefix))
            return ShellResult{QString(), 0};
        const QString key = command.mid(prefix.size());
        if (!values.contains(key))
            return ShellResult{QStringLiteral("\nThe domain/default pair of (com.apple.dock, %1) does not exist\n").arg(key), 1};
        return ShellResult{values.value(key) + u'\n', 0};
    };
}
