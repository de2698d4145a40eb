#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# asking apt only for what is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev
    qt6-image-formats-plugins qt6-qpa-plugins
    libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-shape0-dev libxcb-shm0-dev
    libxcb-xinput-dev libxcb-xtest0-dev libwayland-dev plasma-wayland-protocols
    adwaita-icon-theme zsh libglib2.0-dev xdg-utils
    qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql libjpeg62-turbo-dev
    qt6-base-private-dev
)
if [ "${1:-}" = "--tests" ]; then
    packages+=(xvfb openbox xcompmgr x11-utils x11-xserver-utils xdotool postgresql openssl python3
        plank dbus dbus-x11 libglib2.0-bin gnome-shell-extension-dashtodock at-spi2-core)
fi
# The Debian packages' build (tools/build-packages.sh), with the tests it
# runs, and checks (tools/test-packages.sh), and what the program's package
# needs beyond the build.
if [ "${1:-}" = "--package" ]; then
    packages+=(build-essential debhelper devscripts fakeroot lintian desktop-file-utils appstream systemd curl
        xdg-utils python3 dbus-daemon libglib2.0-bin libplank-common gnome-shell-extension-dashtodock openssl)
fi
# The fuzz targets of tests/fuzz: clang with libFuzzer (tools/fuzz.sh).
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

# The walk of the Wayland sessions (tools/wayland-walk.sh): each compositor
# headless with its Xwayland, Qt's Wayland plugin, Wayland clients, what
# reads the X display and moves the compositors' pointers, and the
# accessibility bus that tells where the dock's items are.
if [ "${1:-}" = "--wayland" ]; then
    packages+=(sway kwin-wayland mutter weston xwayland qt6-wayland x11-utils xdotool dbus libglib2.0-bin
        iproute2 util-linux python3 python3-dbus at-spi2-core)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
