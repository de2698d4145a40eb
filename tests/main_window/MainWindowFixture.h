#pragma once

#include "items/SettingsKeys.h"
#include "platform/Platform.h"
#include "support/BackgroundWork.h"
#include "support/FakeApplicationIcon.h"
#include "support/FakeBeep.h"
#include "support/FakeLoginItemService.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellRunner.h"
#include "support/FakeWorkspace.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"

// The main window's services as fakes, on fake time, with the web service
// at a loopback server that answers every check with "NoUpdate".
struct MainWindowFixture {
    TemporaryDefaults defaults;
    FakeScheduler scheduler;
    FakeBeep beep;
    FakeWorkspace workspace;
    FakeShellRunner shell;
    FakeApplicationIcon applicationIcon;
    FakeLoginItemService loginItems;
    LoopbackHttpServer server;

    MainWindowFixture()
    {
        Platform::setScheduler(&scheduler);
        Platform::setBeep(&beep);
        Platform::setWorkspace(&workspace);
        Platform::setShellRunner(&shell);
        Platform::setApplicationIcon(&applicationIcon);
        Platform::setLoginItemService(&loginItems);
        server.setReply(200, R"({"message":"NoUpdate"})");
        useServiceAt(server.port());
    }

    ~MainWindowFixture()
    {
        // The Dock is read and written off the GUI thread, with the fake shell.
        finishBackgroundWork();
        Platform::setScheduler(nullptr);
        Platform::setBeep(nullptr);
        Platform::setWorkspace(nullptr);
        Platform::setShellRunner(nullptr);
        Platform::setApplicationIcon(nullptr);
        Platform::setLoginItemService(nullptr);
        Platform::setCustomDockSupported(true);
    }

    static void useServiceAt(quint16 port)
    {
        Setting<QString>(Keys::webServiceURL, Platform::defaults())
            .setValue(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
};
