#!/usr/bin/env python3
"""Fails on an #include that reaches up a layer.

The libraries of src/ are layered from the bottom up as LIBRARIES lists them,
the web service (service/, which links nothing of them but the termination
signals of platform) above them; inside a library its folders are layered as
FOLDERS lists them: a file includes only its own layer and those before it. A backend folder may include
any layer of its library; of the rest, only a source file (not a header) may
include a backend, so no backend type leaks through an interface. A
composition root may include anything of its library.
"""
import pathlib
import re
import sys

LIBRARIES = ["platform", "items", "kit", "dock", "native", "custom_settings",
             "custom_contents", "themes", "main_window", "onboarding", "app", "service"]
# "" is a library's top folder.
FOLDERS = {
    "platform": ["", "propertylist", "files", "time", "settings", "system", "sound", "look", "xdg", "desktop"],
    "dock": ["geometry", "model", "menus", "drawing", "overlay", "icons", "clock", "view", "window"],
    "kit": ["style", "controls", "popovers", "pages"],
    "service": ["system", "http", "limits", "community", "store", "endpoints", "tls", "connections", "options",
                "server"],
}
BACKENDS = {"platform": ["x11", "wayland", "desktopdock", "standin"]}
COMPOSITION_ROOTS = {"src/platform/Platform.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def library_and_folder(path):
    """The library and folder of a path relative to src/, or None outside them."""
    parts = path.split("/")
    if parts[0] not in LIBRARIES:
        return None
    folder = parts[1] if len(parts) > 2 else ""
    return parts[0], folder


def violation(source, included):
    """Why `source` (relative to src/) may not include `included`; None if it may."""
    here, there = library_and_folder(source), library_and_folder(included)
    if here is None or there is None:
        return None
    (library, folder), (target_library, target_folder) = here, there
    if library != target_library:
        if LIBRARIES.index(target_library) > LIBRARIES.index(library):
            return f"{library} is below {target_library}"
        return None
    if "src/" + source in COMPOSITION_ROOTS or library not in FOLDERS:
        return None
    backends = BACKENDS.get(library, [])
    if folder in backends:
        return None
    if target_folder in backends:
        return None if source.endswith(".cpp") else f"a header includes the backend {target_folder}"
    layers = FOLDERS[library]
    for name in (folder, target_folder):
        if name not in layers:
            return f"{library}/{name} is in no layer"
    if layers.index(target_folder) > layers.index(folder):
        return f"{library}/{folder or '.'} is below {library}/{target_folder}"
    return None


def check(root):
    """The faults of the files under `root`: src/, whose folders are libraries,
    or a library's own folder such as service/, whose includes name it."""
    base = root.parent if root.name in LIBRARIES else root
    faults = 0
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to(base).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            why = violation(source, match.group(1))
            if why:
                print(f"{base / source}:{number}: includes {match.group(1)}: {why}")
                faults += 1
    return faults


def main():
    roots = sys.argv[1:] or ["src", "service"]
    faults = sum(check(pathlib.Path(root)) for root in roots)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
