#!/usr/bin/env python3
"""The layering check against includes that must pass and must fail."""
import importlib.util
import pathlib
import sys
import tempfile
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
    ("platform/session/WindowSystemBackends.cpp", "platform/x11/X11Workspace.h"),
    ("platform/session/WindowSystemBackends.h", "platform/desktop/Workspace.h"),
    ("app/main.cpp", "platform/session/WindowSystemBackends.h"),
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
    ("platform/settings/Setting.h", "platform/Platform.h"),
    ("platform/desktop/Screens.cpp", "platform/session/WindowSystemBackends.h"),
    ("platform/x11/X11Workspace.cpp", "platform/session/SessionChoice.h"),
    ("dock/Stray.cpp", "dock/geometry/DockGeometry.h"),
    ("service/http/RequestLog.cpp", "service/endpoints/ServiceEndpoints.h"),
    ("service/Stray.cpp", "service/http/HttpHead.h"),
    ("app/main.cpp", "service/server/Service.h"),
]


# Includes the layers allow one by one, yet whose folders reach each other.
CYCLES = {
    "a backend and the layer that chooses it": (
        [("platform/x11/X11Workspace.h", "platform/desktop/Workspace.h"),
         ("platform/desktop/Backends.cpp", "platform/x11/X11Workspace.h"),
         ("platform/desktop/Workspace.cpp", "platform/settings/UserDefaults.h")],
        [(["platform/desktop", "platform/x11"],
          [("platform/desktop/Backends.cpp", "platform/x11/X11Workspace.h"),
           ("platform/x11/X11Workspace.h", "platform/desktop/Workspace.h")])]),
    "two backends": (
        [("platform/standin/DockSync.cpp", "platform/desktopdock/DesktopDock.h"),
         ("platform/desktopdock/DesktopDocks.cpp", "platform/standin/DockTiles.h")],
        [(["platform/desktopdock", "platform/standin"],
          [("platform/desktopdock/DesktopDocks.cpp", "platform/standin/DockTiles.h"),
           ("platform/standin/DockSync.cpp", "platform/desktopdock/DesktopDock.h")])]),
    "through a composition root": (
        [("platform/Platform.cpp", "platform/settings/UserDefaults.h"),
         ("platform/settings/Setting.h", "platform/Platform.h"),
         ("platform/time/Scheduler.cpp", "platform/propertylist/PlistValue.h")],
        [(["platform", "platform/settings"],
          [("platform/Platform.cpp", "platform/settings/UserDefaults.h"),
           ("platform/settings/Setting.h", "platform/Platform.h")])]),
    "three folders round": (
        [("platform/wayland/A.cpp", "platform/x11/B.h"),
         ("platform/x11/B.cpp", "platform/desktop/C.h"),
         ("platform/desktop/C.cpp", "platform/wayland/A.h"),
         ("platform/desktop/C.cpp", "platform/look/D.h")],
        [(["platform/desktop", "platform/wayland", "platform/x11"],
          [("platform/desktop/C.cpp", "platform/wayland/A.h"),
           ("platform/wayland/A.cpp", "platform/x11/B.h"),
           ("platform/x11/B.cpp", "platform/desktop/C.h")])]),
    "down only": (
        [("platform/x11/X11Workspace.h", "platform/desktop/Workspace.h"),
         ("app/main.cpp", "platform/x11/X11Workspace.h"),
         ("dock/view/DockView.cpp", "dock/model/DockItemFeed.h")],
        []),
}


class CheckLayersTest(unittest.TestCase):
    def test_allowed(self):
        for source, included in ALLOWED:
            with self.subTest(source=source, included=included):
                self.assertIsNone(check_layers.violation(source, included))

    def test_refused(self):
        for source, included in REFUSED:
            with self.subTest(source=source, included=included):
                self.assertIsNotNone(check_layers.violation(source, included))

    def test_cycles(self):
        for name, (includes, expected) in CYCLES.items():
            with self.subTest(name):
                found = check_layers.cycles([(source, included, (source, 1)) for source, included in includes])
                self.assertEqual([(folders, [(source, included) for _, source, included in within])
                                  for folders, within in found], expected)

    def test_layers_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "layers.txt"
            path.write_text("# from the bottom up\n.\nsettings  # stored values\n\ndesktop\nbackend x11\n"
                            "root session\n")
            self.assertEqual(check_layers.read_layers(path), (["", "settings", "desktop"], ["x11"], ["session"]))


if __name__ == "__main__":
    sys.exit(unittest.main())
