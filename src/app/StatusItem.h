#pragma once

#include <QIcon>
#include <QObject>

#include <functional>

class QMenu;
class QSystemTrayIcon;

// The status-bar item: an icon in the desktop's tray with the program's menu.
// Where the desktop has no tray the item exists but shows nothing.
class StatusItem : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> showAppWindow;
        std::function<void()> showSupport;
        std::function<void()> openReddit;
        std::function<void()> openXCommunity;
        std::function<void()> quitApp;
    };

    explicit StatusItem(Actions actions, QObject *parent = nullptr);
    ~StatusItem() override;

    QMenu *menu() const { return m_menu; }

    // The tray's icon: a light glyph in a dark rim, clear on light and dark panels.
    static QIcon icon();
    // "Version " and the program's version, or "Unknown Version" without one.
    static QString versionLine();

    // Pops the menu up at the pointer.
    void showMenu();

private:
    QMenu *m_menu;
    QSystemTrayIcon *m_trayIcon;
};
