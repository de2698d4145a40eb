#include "native/DockCommandLine.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString writePrefix = QStringLiteral("defaults write com.apple.dock ");

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The shortest text that reads back as the same number, always with a
// fraction: plain decimals from 0.0001 up to 2^53, where every whole number is
// exact, and the exponent form only outside that range (1e-05, 1e+20).
QString numberText(double value)
{
    const double magnitude = std::abs(value);
    const bool plain = magnitude >= 1e-4 && magnitude <= 0x1p53;
    QString text = QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// Truncated toward zero, without a fraction (and without a sign for -0).
QString wholeNumberText(double value)
{
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

QString flagOf(NativeDockKeys::Type type)
{
    switch (type) {
    case NativeDockKeys::Type::Float:
        return QStringLiteral("-float");
    case NativeDockKeys::Type::Int:
        return QStringLiteral("-int");
    case NativeDockKeys::Type::Bool:
        return QStringLiteral("-bool");
    case NativeDockKeys::Type::String:
        return QStringLiteral("-string");
    }
    return {};
}

// Dock-less mode wins over the normal delay, which is the key's absence.
QString autohideDelayPart(const DockTempSettings &settings)
{
    const QString key = DockTempSettings::domainKeyOf(NativeDockKeys::hideShowDelay);
    if (settings.disableDock)
        return writePrefix + key + QStringLiteral(" -float ") + QString::number(NativeDockKeys::dockLessDelay) + u';';
    if (settings.hideShowDelay)
        return QStringLiteral("defaults delete com.apple.dock ") + key + u';';
    return writePrefix + key + QStringLiteral(" -float 0;");
}

} // namespace

namespace DockCommandLine {

QString readCommand(const QString &key)
{
    return QStringLiteral("defaults read com.apple.dock ") + shellQuoted(key);
}

QString applyCommand(const DockTempSettings &s)
{
    namespace K = NativeDockKeys;
    QStringList parts;
    for (const auto &[key, field] : DockTempSettings::keyedFields()) {
        // autohide-delay carries both delay settings in one part, where the first is read.
        if (key == &K::disableDock)
            continue;
        if (key == &K::hideShowDelay) {
            parts << autohideDelayPart(s);
            continue;
        }
        const QString value = std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    return boolText(s.*member);
                else if constexpr (std::is_same_v<T, QString>)
                    return shellQuoted(s.*member);
                else
                    return key->type == K::Type::Int ? wholeNumberText(s.*member) : numberText(s.*member);
            },
            field);
        parts << writePrefix + DockTempSettings::domainKeyOf(*key) + u' ' + flagOf(key->type) + u' ' + value + u';';
    }
    return parts.join(u' ') + QStringLiteral(" killall Dock");
}

QString resetCommand()
{
    QString script;
    QStringList deleted;
    for (const auto &[key, field] : DockTempSettings::keyedFields()) {
        const QString name = DockTempSettings::domainKeyOf(*key);
        if (deleted.contains(name))
            continue;
        deleted << name;
        script += QStringLiteral("defaults delete com.apple.dock ") + name + QStringLiteral(";\n");
    }
    return script + QStringLiteral("killall Dock");
}

QString shellQuoted(QString text)
{
    // An argument cannot carry a NUL: the command line would end there, inside
    // the quotes, and the shell would run none of it.
    text.remove(QChar(u'\0'));
    const bool plain = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
            || c == u'.' || c == u'-';
    });
    if (plain)
        return text;
    text.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + text + u'\'';
}

} // namespace DockCommandLine
