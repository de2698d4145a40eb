#include "platform/standin/DefaultsTool.h"

#include "platform/PropertyList.h"
#include "platform/standin/OldStylePropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <cmath>

namespace {

const QString dockDomain = QStringLiteral("com.apple.dock");

// A command-line value: an old-style property list where it is one, else the text itself.
QVariant literal(const QString &text)
{
    return OldStylePropertyList::parse(text).value_or(QVariant(text));
}

std::optional<bool> boolean(const QString &text)
{
    const QString word = text.toLower();
    if (word == u"true" || word == u"yes" || word == u"1")
        return true;
    if (word == u"false" || word == u"no" || word == u"0")
        return false;
    return std::nullopt;
}

} // namespace

DefaultsTool::DefaultsTool(QString preferencesFolder, QTextStream &out, QTextStream &err)
    : m_file(QDir(preferencesFolder).filePath(dockDomain + QStringLiteral(".plist"))), m_out(out), m_err(err)
{
}

int DefaultsTool::run(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return usage();
    const QString &command = arguments[0];
    // Domains name preference files, and those are found whatever the case of their names.
    if (arguments[1].compare(dockDomain, Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("Domain %1 does not exist").arg(arguments[1]));
    const QStringList rest = arguments.mid(2);
    if (command == u"read")
        return read(rest);
    if (command == u"write")
        return write(rest);
    if (command == u"delete")
        return remove(rest);
    return usage();
}

int DefaultsTool::read(const QStringList &arguments)
{
    if (arguments.size() > 1)
        return usage();
    QString error;
    const std::optional<QVariantMap> domain = load(error);
    if (!domain)
        return fail(QStringLiteral("Could not read the preferences of %1: %2").arg(dockDomain, error));
    if (domain->isEmpty() && !QFileInfo::exists(m_file))
        return fail(QStringLiteral("Domain %1 does not exist").arg(dockDomain));
    if (arguments.isEmpty()) {
        m_out << OldStylePropertyList::format(*domain) << '\n';
        return 0;
    }
    const auto it = domain->constFind(arguments[0]);
    if (it == domain->cend())
        return fail(QStringLiteral("The domain/default pair of (%1, %2) does not exist").arg(dockDomain, arguments[0]));
    m_out << OldStylePropertyList::format(*it) << '\n';
    return 0;
}

int DefaultsTool::write(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return usage();
    QString error;
    std::optional<QVariantMap> domain = load(error);
    if (!domain)
        return fail(
            QStringLiteral("Could not read the preferences of %1 (%2); nothing was written").arg(dockDomain, error));
    const QString &key = arguments[0];
    const QStringList valueArguments = arguments.mid(1);

    if (valueArguments[0] == u"-array-add") {
        QVariantList list;
        if (domain->contains(key)) {
            if (domain->value(key).typeId() != QMetaType::QVariantList)
                return fail(QStringLiteral("Value for key %1 is not an array; cannot append. Leaving defaults unchanged.").arg(key));
            list = domain->value(key).toList();
        }
        for (const QString &element : valueArguments.mid(1))
            list.append(literal(element));
        domain->insert(key, list);
    } else {
        const std::optional<QVariant> value = typedValue(valueArguments);
        if (!value)
            return usage();
        domain->insert(key, *value);
    }
    return save(*domain) ? 0 : fail(QStringLiteral("Could not write domain %1; exiting").arg(dockDomain));
}

std::optional<QVariant> DefaultsTool::typedValue(const QStringList &arguments)
{
    const QString &flag = arguments[0];
    if (flag == u"-array") {
        QVariantList list;
        for (const QString &element : arguments.mid(1))
            list.append(literal(element));
        return list;
    }
    if (!flag.startsWith(u'-'))
        return arguments.size() == 1 ? std::optional<QVariant>(literal(flag)) : std::nullopt;
    if (arguments.size() != 2)
        return std::nullopt;
    const QString &text = arguments[1];
    if (flag == u"-string")
        return text;
    if (flag == u"-bool") {
        const std::optional<bool> value = boolean(text);
        return value ? std::optional<QVariant>(*value) : std::nullopt;
    }
    bool ok = false;
    if (flag == u"-int") {
        const qint64 value = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    if (flag == u"-float") {
        const double value = QLocale::c().toDouble(text, &ok);
        return ok && std::isfinite(value) ? std::optional<QVariant>(value) : std::nullopt;
    }
    return std::nullopt;
}

int DefaultsTool::remove(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return usage();
    QString error;
    std::optional<QVariantMap> domain = load(error);
    if (!domain)
        return fail(
            QStringLiteral("Could not read the preferences of %1 (%2); nothing was deleted").arg(dockDomain, error));
    if (!domain->contains(arguments[0]))
        return fail(QStringLiteral("The domain/default pair of (%1, %2) does not exist").arg(dockDomain, arguments[0]));
    domain->remove(arguments[0]);
    return save(*domain) ? 0 : fail(QStringLiteral("Could not write domain %1; exiting").arg(dockDomain));
}

// The domain's keys; empty when the file does not exist yet. Nothing, with the
// reason in `error`, when the file cannot be read exactly, so that a write
// never replaces it and never changes a key it was not asked to.
std::optional<QVariantMap> DefaultsTool::load(QString &error)
{
    if (!QFileInfo::exists(m_file))
        return QVariantMap();
    const std::optional<QVariant> root = PropertyList::readFile(m_file, &error);
    if (!root)
        return std::nullopt;
    if (root->typeId() != QMetaType::QVariantMap) {
        error = QStringLiteral("the file holds no dictionary");
        return std::nullopt;
    }
    return root->toMap();
}

bool DefaultsTool::save(const QVariantMap &domain)
{
    return QDir().mkpath(QFileInfo(m_file).path()) && PropertyList::writeFile(m_file, domain, PropertyList::Format::Binary);
}

int DefaultsTool::usage()
{
    m_err << "usage: defaults read com.apple.dock [key]\n"
             "       defaults write com.apple.dock key [-bool|-int|-float|-string] value\n"
             "       defaults write com.apple.dock key -array [value ...]\n"
             "       defaults write com.apple.dock key -array-add value ...\n"
             "       defaults delete com.apple.dock key\n";
    return 1;
}

int DefaultsTool::fail(const QString &message)
{
    m_err << '\n' << message << '\n';
    return 1;
}
