#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QTextStream;

// The defaults command for the system Dock's domain: read, write and delete
// keys of com.apple.dock, kept as a binary property list in the given folder,
// printing values and errors the way the system's own tool does.
class DefaultsTool {
public:
    DefaultsTool(QString preferencesFolder, QTextStream &out, QTextStream &err);

    // The arguments after the program name; returns the exit status.
    int run(const QStringList &arguments);

private:
    int read(const QStringList &arguments);
    int write(const QStringList &arguments);
    int remove(const QStringList &arguments);

    std::optional<QVariantMap> load(QString &error);
    bool save(const QVariantMap &domain);
    std::optional<QVariant> typedValue(const QStringList &arguments);

    int usage();
    int fail(const QString &message);

    QString m_file;
    QTextStream &m_out;
    QTextStream &m_err;
};
