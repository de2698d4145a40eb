#pragma once

#include <QString>

#include <functional>

class QWidget;

// The custom pane's pages that come from libraries above it: the "Dock
// Content" and "Community Docks" tabs and the installer of a shared dock.
// main() registers them once; an empty entry gives an empty page, or no install.
struct CustomPanePages {
    using PageFactory = std::function<QWidget *(QWidget *parent)>;

    PageFactory dockContent;
    PageFactory communityDocks;
    std::function<void(const QString &themeID)> installCommunityDock;

    static const CustomPanePages &registered();
    static void setRegistered(CustomPanePages pages);
};
