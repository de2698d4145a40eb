#!/usr/bin/env python3
"""The layering check against includes that must pass and must fail."""
import importlib.util
import pathlib
import sys
import unittest

script = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers.py"
spec = importlib.util.spec_from_file_location("check_layers", script)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)

ALLOWED = [
    ("dock/window/DockWindow.cpp", "dock/view/DockView.h"),
    ("dock/geometry/DockLayout.h", "dock/geometry/DockZones.h"),
    ("dock/view/DockView.cpp", "items/AppInfo.h"),
    ("app/main.cpp", "dock/window/AlwaysOnTopWindowManager.h"),
    ("platform/desktop/PointerDevice.cpp", "platform/x11/X11PointerDevice.h"),
    ("platform/x11/X11PointerDevice.h", "platform/desktop/PointerDevice.h"),
    ("platform/settings/Setting.h", "platform/Platform.h"),
    ("platform/Platform.cpp", "platform/desktop/Workspace.h"),
    ("dock/view/DockView.cpp", "ui_Unrelated.h"),
    ("service/connections/RequestScreen.cpp", "service/http/HttpHead.h"),
    ("service/server/main.cpp", "platform/system/TerminationSignals.h"),
]
REFUSED = [
    ("dock/geometry/DockLayout.cpp", "dock/window/DockWindow.h"),
    ("dock/icons/AppIconView.h", "dock/clock/DockClock.h"),
    ("items/AppInfo.h", "dock/geometry/DockGeometry.h"),
    ("kit/style/KitFont.cpp", "kit/pages/SettingsRow.h"),
    ("platform/desktop/PointerDevice.h", "platform/x11/X11PointerDevice.h"),
    ("platform/time/Scheduler.cpp", "platform/settings/UserDefaults.h"),
    ("platform/Platform.h", "platform/desktop/Workspace.h"),
    ("dock/Stray.cpp", "dock/geometry/DockGeometry.h"),
    ("service/http/RequestLog.cpp", "service/endpoints/ServiceEndpoints.h"),
    ("service/Stray.cpp", "service/http/HttpHead.h"),
    ("app/main.cpp", "service/server/Service.h"),
]


class CheckLayersTest(unittest.TestCase):
    def test_allowed(self):
        for source, included in ALLOWED:
            with self.subTest(source=source, included=included):
                self.assertIsNone(check_layers.violation(source, included))

    def test_refused(self):
        for source, included in REFUSED:
            with self.subTest(source=source, included=included):
                self.assertIsNotNone(check_layers.violation(source, included))


if __name__ == "__main__":
    sys.exit(unittest.main())
