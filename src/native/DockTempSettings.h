#pragma once

#include "platform/system/NativeDockKeys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

// Everything the native panes edit of the system Dock's preferences, as one
// value. The defaults are those of a Dock that was never customised, as
// NativeDockKeys declares them with the rest of each preference.
struct DockTempSettings {
    double animationSpeed = NativeDockKeys::animationSpeed.number();
    // Both live in autohide-delay: the normal reveal delay applies, or the
    // Dock never comes back on its own (Dock-less mode).
    bool hideShowDelay = NativeDockKeys::hideShowDelay.flag();
    bool disableDock = NativeDockKeys::disableDock.flag();
    bool singleApp = NativeDockKeys::singleApp.flag();
    bool activeAppsOnly = NativeDockKeys::activeAppsOnly.flag();
    bool scrollGestures = NativeDockKeys::scrollGestures.flag();
    bool indicateHiddenApps = NativeDockKeys::indicateHiddenApps.flag();
    bool indicateActiveApps = NativeDockKeys::indicateActiveApps.flag();
    QString minimizeEffect = wordOf(NativeDockKeys::minimizeEffect);
    bool minimizeToApp = NativeDockKeys::minimizeToApp.flag();
    bool appBounce = true;
    QString dockPinning = QStringLiteral("middle");
    QStringList excludeFromAppSwitcher;
    bool magnification = NativeDockKeys::magnification.flag();
    double magnificationSize = NativeDockKeys::magnificationSize.number();
    double dockSize = NativeDockKeys::dockSize.number();
    QString dockPosition = wordOf(NativeDockKeys::dockPosition);
    bool showRecentApps = NativeDockKeys::showRecentApps.flag();
    bool autoHideDock = NativeDockKeys::autoHideDock.flag();
    bool dashboardEnabled = true;
    double launchpadRows = NativeDockKeys::launchpadRows.number();
    double launchpadColumns = NativeDockKeys::launchpadColumns.number();

    static inline const QStringList dockPinningOptions{QStringLiteral("start"), QStringLiteral("middle"),
                                                       QStringLiteral("end")};

    // A field of the value, of one of the three types the keys hold.
    using Field = std::variant<double DockTempSettings::*, bool DockTempSettings::*, QString DockTempSettings::*>;
    struct KeyedField {
        const NativeDockKeys::Key *key;
        Field field;
    };

    // The field `key` fills.
    static Field fieldOf(const NativeDockKeys::Key &key)
    {
        namespace K = NativeDockKeys;
        using S = DockTempSettings;
        const std::pair<const K::Key *, Field> fields[] = {
            {&K::animationSpeed, &S::animationSpeed},
            {&K::hideShowDelay, &S::hideShowDelay},
            {&K::disableDock, &S::disableDock},
            {&K::singleApp, &S::singleApp},
            {&K::activeAppsOnly, &S::activeAppsOnly},
            {&K::scrollGestures, &S::scrollGestures},
            {&K::indicateHiddenApps, &S::indicateHiddenApps},
            {&K::indicateActiveApps, &S::indicateActiveApps},
            {&K::minimizeEffect, &S::minimizeEffect},
            {&K::minimizeToApp, &S::minimizeToApp},
            {&K::magnification, &S::magnification},
            {&K::magnificationSize, &S::magnificationSize},
            {&K::dockSize, &S::dockSize},
            {&K::dockPosition, &S::dockPosition},
            {&K::showRecentApps, &S::showRecentApps},
            {&K::autoHideDock, &S::autoHideDock},
            {&K::launchpadRows, &S::launchpadRows},
            {&K::launchpadColumns, &S::launchpadColumns},
        };
        for (const auto &[declared, field] : fields) {
            if (declared == &key)
                return field;
        }
        Q_UNREACHABLE();
        return &S::dockSize;
    }

    // Each key of NativeDockKeys with its field, in the table's order.
    static const std::array<KeyedField, NativeDockKeys::all.size()> &keyedFields()
    {
        static const auto fields = [] {
            std::array<KeyedField, NativeDockKeys::all.size()> list{};
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i] = {NativeDockKeys::all[i], fieldOf(*NativeDockKeys::all[i])};
            return list;
        }();
        return fields;
    }

    // The key's name in the domain, and the word it defaults to.
    static QString domainKeyOf(const NativeDockKeys::Key &key)
    {
        return QString::fromLatin1(key.domainKey.data(), qsizetype(key.domainKey.size()));
    }
    static QString wordOf(const NativeDockKeys::Key &key)
    {
        return QString::fromUtf8(key.word().data(), qsizetype(key.word().size()));
    }
};
