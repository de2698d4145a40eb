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

QString autohideDelayPart(const DockTempSettings &settings)
{
    if (settings.disableDock)
        return writePrefix + QStringLiteral("autohide-delay -float 1000;");
    if (settings.hideShowDelay)
        return QStringLiteral("defaults delete com.apple.dock autohide-delay;");
    return writePrefix + QStringLiteral("autohide-delay -float 0;");
}

} // namespace

namespace DockCommandLine {

QString readCommand(const QString &key)
{
    return QStringLiteral("defaults read com.apple.dock ") + shellQuoted(key);
}

QString applyCommand(const DockTempSettings &s)
{
    const auto part = [](const char *keyAndFlag, const QString &value) {
        return writePrefix + QLatin1String(keyAndFlag) + u' ' + value + u';';
    };
    const QStringList parts{
        part("autohide-time-modifier -float", numberText(s.animationSpeed)),
        autohideDelayPart(s),
        part("single-app -bool", boolText(s.singleApp)),
        part("static-only -bool", boolText(s.activeAppsOnly)),
        part("scroll-to-open -bool", boolText(s.scrollGestures)),
        part("showhidden -bool", boolText(s.indicateHiddenApps)),
        part("show-process-indicators -bool", boolText(s.indicateActiveApps)),
        part("mineffect -string", shellQuoted(s.minimizeEffect)),
        part("magnification -bool", boolText(s.magnification)),
        part("largesize -float", numberText(s.magnificationSize)),
        part("tilesize -float", numberText(s.dockSize)),
        part("orientation -string", shellQuoted(s.dockPosition)),
        part("minimize-to-application -bool", boolText(s.minimizeToApp)),
        part("show-recents -bool", boolText(s.showRecentApps)),
        part("autohide -bool", boolText(s.autoHideDock)),
        part("springboard-rows -int", wholeNumberText(s.launchpadRows)),
        part("springboard-columns -int", wholeNumberText(s.launchpadColumns)),
    };
    return parts.join(u' ') + QStringLiteral(" killall Dock");
}

QString resetCommand()
{
    static const char *const keys[] = {
        "autohide-time-modifier", "autohide-delay", "single-app", "static-only", "scroll-to-open", "showhidden",
        "show-process-indicators", "mineffect", "magnification", "largesize", "tilesize", "orientation",
        "minimize-to-application", "show-recents", "autohide", "springboard-rows", "springboard-columns",
    };
    QString script;
    for (const char *key : keys)
        script += QStringLiteral("defaults delete com.apple.dock ") + QLatin1String(key) + QStringLiteral(";\n");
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
