#pragma once

#include "kit/pages/PaneServices.h"
#include "platform/settings/Setting.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AlwaysOnTopWindowManager;
class QDialog;
class SettingsSheet;

// The root content of a main window: the onboarding until setup has finished,
// the main window after. While the main window shows, switching the custom dock
// or reveal on hover reaches the dock's window manager.
class VantrelContentView : public QWidget {
    Q_OBJECT
public:
    using WindowManagerLookup = std::function<AlwaysOnTopWindowManager *()>;

    VantrelContentView(SettingsSheet &sheet, WindowManagerLookup windowManager, const PaneServices &services,
                       QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // The most the content may take on its screen: its minimum size shrinks
    // to it; the main window's scrolling areas take the difference, the
    // onboarding's pages give it up below their content.
    void setRoom(const QSize &room);

private:
    bool showsMainWindow() const;
    void rebuild();
    void applyRoom();
    void updateSheet();
    void handleCustomDockToggle(bool enabled);
    void handleRevealOnHoverChange(bool revealOnHover);

    SettingsSheet &m_sheet;
    WindowManagerLookup m_windowManager;
    const PaneServices m_services;
    Setting<bool> m_customDock;
    Setting<bool> m_onlyRevealOnHover;
    Setting<bool> m_finishedAppSetup;
    QWidget *m_content = nullptr;
    // The minimum size the content asks for.
    QSize m_contentMinimum;
    QSize m_room = QWIDGETSIZE_MAX * QSize(1, 1);
    QList<QMetaObject::Connection> m_observers;
    QPointer<QDialog> m_sheetDialog;
};
