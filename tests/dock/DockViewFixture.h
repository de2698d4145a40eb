#pragma once

#include "dock/clock/DockClock.h"
#include "dock/icons/DockIconView.h"
#include "dock/icons/DockViewServices.h"
#include "dock/model/DockItemFeed.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/overlay/FloatingOverlayManager.h"
#include "dock/view/DockPartFactory.h"
#include "items/AppIconCache.h"
#include "items/DockApplications.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "support/FakeBeep.h"
#include "support/FakeScheduler.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

// A dock view's services on these sources, folders, watcher of the sources'
// defaults and scheduler, without sounds, hover labels or badges, animations off.
inline DockViewServices dockViewServicesOn(const DockSources &sources, FolderManager &folders,
                                           DockSettingsWatcher &settingsWatcher, Scheduler &scheduler)
{
    DockViewServices services;
    services.defaults = &sources.defaults;
    services.settingsWatcher = &settingsWatcher;
    services.scheduler = &scheduler;
    services.workspace = &sources.workspace;
    services.included = &sources.included;
    services.excluded = &sources.excluded;
    services.folders = &folders;
    services.icons = &sources.icons;
    services.mode = DockViewServices::Mode::Instant;
    return services;
}

// Settings, applications, item stores, fake time and sounds for one dock view.
struct DockViewFixture {
    TemporaryDefaults defaults;
    DockSettingsWatcher settingsWatcher{defaults};
    FakeScheduler scheduler;
    FakeWorkspace workspace;
    FakeSoundPlayer sounds;
    // What the trash can beeps on.
    FakeBeep beep;
    QTemporaryDir home;
    AppIconCache icons{workspace};
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    ExcludedAppsManager excluded{defaults};
    FolderManager folders{defaults};
    FloatingOverlayManager overlay{scheduler, false};
    QStringList opened;
    QHash<QString, qint64> badges;
    int badgeReads = 0;
    std::unique_ptr<DockItemFeed> feed;

    DockViewFixture()
    {
        // Every test starts as if no icon had played its hover sound yet.
        DockIconView::setSharedLastHoverSoundTime(std::nullopt);
        scheduler.advance(std::chrono::milliseconds(0));
    }

    DockViewServices services(bool live = false)
    {
        DockViewServices services = dockViewServicesOn(
            DockSources{workspace, included, excluded, icons, defaults}, folders, settingsWatcher, scheduler);
        services.sounds = &sounds;
        services.overlay = &overlay;
        services.openItem = [this](const AppInfo &item) { opened.append(item.name); };
        services.badgeCount = [this](const QString &path) -> std::optional<qint64> {
            ++badgeReads;
            if (!badges.contains(path))
                return std::nullopt;
            return badges.value(path);
        };
        services.mode = live ? DockViewServices::Mode::Instant : DockViewServices::Mode::Still;
        return services;
    }

    // The dock's items on these sources, made on first use: read again on
    // the fixture's clock when `live`, as a live dock's are.
    DockItemFeed *items(bool live = false)
    {
        if (!feed)
            feed = std::make_unique<DockItemFeed>(DockSources{workspace, included, excluded, icons, defaults}, folders,
                                                  settingsWatcher, live ? &scheduler : nullptr);
        return feed.get();
    }

    // Pinned applications show a red icon of their own.
    void pin(const QString &name)
    {
        const QString path = home.filePath(name + QStringLiteral(".desktop"));
        QFile(path).open(QIODevice::WriteOnly);
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        workspace.fileIcons.insert(path, QIcon(pixmap));
        included.addIncludedApp(name, QStringLiteral("org.example.") + name, path);
    }
    void run(const QString &name, bool hidden = false)
    {
        RunningApplication app = FakeWorkspace::app(name, QStringLiteral("org.example.") + name);
        app.hidden = hidden;
        workspace.apps.append(app);
    }
};

// The dock's own clock in the clock slot.
class ClockParts : public DockPartFactory {
public:
    QWidget *createClockView(const DockViewServices &services, QWidget *parent) override
    {
        return new DockClock(services, parent);
    }
};
