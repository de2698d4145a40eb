#pragma once

#include "items/SettingsKeys.h"
#include "support/BackgroundWork.h"
#include "support/LoopbackHttpServer.h"
#include "support/PaneServicesOnFakes.h"

// The main window's services as fakes, on fake time, with the web service
// at a loopback server that answers every check with "NoUpdate".
struct MainWindowFixture : PaneServicesOnFakes {
    LoopbackHttpServer server;

    MainWindowFixture()
    {
        server.setReply(200, R"({"message":"NoUpdate"})");
        useServiceAt(server.port());
    }

    ~MainWindowFixture()
    {
        // The Dock is read and written off the GUI thread, with the fake shell.
        finishBackgroundWork();
    }

    void useServiceAt(quint16 port) { useServiceAt(defaults, port); }

    static void useServiceAt(UserDefaults &defaults, quint16 port)
    {
        Setting<QString>(Keys::webServiceURL, defaults).setValue(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
};
