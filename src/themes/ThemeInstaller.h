#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class HostLookup;
class NotificationCenter;
class QNetworkAccessManager;
class Scheduler;
class UserDefaults;
class WebServiceReply;

// Installs a shared dock by its theme ID: looks the theme up on the theme
// service, writes it into the custom dock's settings and has the dock shown.
// Failures print one line and change nothing; the user sees nothing of them.
class ThemeInstaller : public QObject {
    Q_OBJECT
public:
    ThemeInstaller(UserDefaults &defaults, NotificationCenter &notifications, Scheduler &scheduler,
        HostLookup &hostLookup, QObject *parent = nullptr);
    ~ThemeInstaller() override;

    // "<ThemeServiceURL>/api/getThemeByID.php?id=<ID>"; invalid when the
    // origin is refused or the ID is anything but up to 64 letters, digits,
    // "_" and "-", so an ID can never change where the request goes.
    QUrl themeLookupURL(const QString &themeID) const;

    // Starts the lookup and returns at once; an ID that forms no address
    // sends nothing. `installed` runs after the theme was written.
    void installCommunityDock(const QString &themeID, std::function<void()> installed = {});

private:
    bool handleThemeResponse(const WebServiceReply &reply, const QString &themeID);
    void applyThemeData(const QByteArray &themeData, const QString &themeID);

    UserDefaults &m_defaults;
    NotificationCenter &m_notifications;
    Scheduler &m_scheduler;
    HostLookup &m_hostLookup;
    QNetworkAccessManager *m_network;
};
