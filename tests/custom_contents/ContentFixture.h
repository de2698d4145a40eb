#pragma once

#include "custom_contents/ContentServices.h"
#include "items/AppIconCache.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "kit/pages/PaneServices.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "support/FakeBeep.h"
#include "support/FakeScheduler.h"
#include "support/FakeWorkspace.h"
#include "support/PngBytes.h"
#include "support/TemporaryDefaults.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVariantAnimation>

// Stores on a fresh database and home folder, fake time and beep, popovers,
// and choosers that answer what the test sets.
struct ContentFixture {
    TemporaryDefaults defaults;
    FakeScheduler scheduler;
    FakeBeep beep;
    FakeWorkspace workspace;
    QTemporaryDir home;
    AppIconCache icons{workspace};
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    ExcludedAppsManager excluded{defaults};
    FolderManager folders{defaults};
    PopoverState popover { scheduler };
    PopoverState componentPopover { scheduler };
    PopoverState folderPopover { scheduler };

    // What the choosers answer; an icon request waits here for the test.
    std::optional<InstalledApplication> chosenApplication;
    int applicationChooserRuns = 0;
    std::optional<QString> chosenFolder;
    std::function<void(const QString &path)> pendingIcon;
    QList<PredefinedFolder> predefined;
    int imports = 0;

    // What the component pages use, on the same fakes.
    PaneServices panes()
    {
        PaneServices panes;
        panes.defaults = &defaults;
        panes.scheduler = &scheduler;
        panes.beep = &beep;
        panes.workspace = &workspace;
        panes.popover = &popover;
        panes.componentPopover = &componentPopover;
        return panes;
    }

    ContentServices services()
    {
        ContentServices services;
        services.panes = panes();
        services.included = &included;
        services.excluded = &excluded;
        services.folders = &folders;
        services.folderPopover = &folderPopover;
        services.choosers.application = [this](QWidget *) {
            ++applicationChooserRuns;
            return chosenApplication;
        };
        services.choosers.folder = [this](QWidget *) { return chosenFolder; };
        services.choosers.iconFile
            = [this](QWidget *, std::function<void(const QString &)> chosen) { pendingIcon = std::move(chosen); };
        services.predefinedFolders = [this] { return predefined; };
        services.importPinnedApps = [this] { ++imports; };
        return services;
    }

    // Hands `path` to the open icon chooser.
    void chooseIcon(const QString &path)
    {
        if (pendingIcon)
            std::exchange(pendingIcon, nullptr)(path);
    }

    QStringList pinnedNames() const
    {
        QStringList names;
        for (const MyIncludedApps &app : included.includedApps())
            names << app.name;
        return names;
    }
};

// A stand-in for the main window: it hosts the main popover over the page.
struct HostWindow {
    QWidget window;
    PopoverHost *host;

    explicit HostWindow(PopoverState &popover, QSize size = QSize(900, 1100))
    {
        window.resize(size);
        host = new PopoverHost(popover, &window);
    }
};
