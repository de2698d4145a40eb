/*
 * Fetches a community theme by ID from the theme service whose origin is set in the user defaults,
 * and writes its settings into the custom dock settings. installCommunityDock builds the lookup
 * URL and starts the request; when the reply finishes, handleThemeResponse checks the JSON and
 * applyThemeData writes the themeData object. It then posts notifications so the dock is shown
 * again with the new look. Each failure is logged to standard output, and the installed callback
 * does not run.
 */
#include "themes/ThemeInstaller.h"

#include "items/SettingsKeys.h"
#include "items/WebService.h"
#include "items/WebServiceReply.h"
#include "platform/settings/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "themes/CustomDockSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

#include <iostream>

ThemeInstaller::ThemeInstaller(UserDefaults &defaults, NotificationCenter &notifications, Scheduler &scheduler,
    HostLookup &hostLookup, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_notifications(notifications)
    , m_scheduler(scheduler)
    , m_hostLookup(hostLookup)
    , m_network(new QNetworkAccessManager(this))
{
}

ThemeInstaller::~ThemeInstaller() = default;

QUrl ThemeInstaller::themeLookupURL(const QString &themeID) const
{
    // The anchored pattern must match the whole ID: up to 64 letters, digits, underscores or
    // hyphens. "abc-1" passes, while "a b" or a 65-character ID fails.
    static const QRegularExpression validID(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{0,64}")));
    const std::optional<QUrl> origin = WebService::origin(Keys::themeServiceURL, m_defaults);
    // With no origin, or an ID that fails the pattern, the result is an empty QUrl.
    // installCommunityDock treats that as invalid and sends nothing.
    if (!origin || !validID.match(themeID).hasMatch())
        return {};
    QUrl url = *origin;
    // setPath replaces any path the origin had. ID "abc" gives origin +
    // "/api/getThemeByID.php?id=abc".
    url.setPath(QStringLiteral("/api/getThemeByID.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), themeID);
    url.setQuery(query);
    return url;
}

void ThemeInstaller::installCommunityDock(const QString &themeID, std::function<void()> installed)
{
    const QUrl url = themeLookupURL(themeID);
    if (!url.isValid())
        return;
    WebServiceReply *reply = WebServiceReply::get({*m_network, m_scheduler, m_hostLookup},
                                                  QNetworkRequest(url));
    connect(reply, &WebServiceReply::finished, this, [this, reply, themeID, installed = std::move(installed)] {
        // The installed callback runs only when the response was applied, and only if a callback
        // was given.
        if (handleThemeResponse(*reply, themeID) && installed)
            installed();
    });
}

bool ThemeInstaller::handleThemeResponse(const WebServiceReply &reply, const QString &themeID)
{
    // Any status will do: the body of an error status is the service's answer too.
    if (!reply.status()) {
        // A reply without a status is the only network failure; its error text is logged, or
        // "Unknown error" when the text is empty.
        const QString description = reply.errorString().isEmpty() ? QStringLiteral("Unknown error") : reply.errorString();
        std::cout << "Failed to fetch theme: " << description.toStdString() << std::endl;
        return false;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        std::cout << "Failed to parse JSON: " << parseError.errorString().toStdString() << std::endl;
        return false;
    }
    if (!document.isObject()) {
        std::cout << "Error: JSON response is not a dictionary." << std::endl;
        return false;
    }
    const QJsonValue themeData = document.object().value(QStringLiteral("themeData"));
    // The themeData key must hold a JSON object; a missing key or any other type stops the install
    // before anything is written.
    if (!themeData.isObject()) {
        std::cout << "Error: themeData key not found or not a dictionary in JSON response." << std::endl;
        return false;
    }

    // The object is written back out as compact JSON, the form applyCustomDockSettingsJSON takes.
    applyThemeData(QJsonDocument(themeData.toObject()).toJson(QJsonDocument::Compact), themeID);
    // Delivered after the writes above, so the dock comes back with the new look.
    m_notifications.post(QStringLiteral("ForceShowDock"));
    return true;
}

void ThemeInstaller::applyThemeData(const QByteArray &themeData, const QString &themeID)
{
    const QString json = QString::fromUtf8(themeData);
    std::cout << "Extracted themeData: " << json.toStdString() << std::endl;
    const Setting<bool> allDisplays(Keys::customDockMirrorDisplay, m_defaults);
    // The mirror-display setting is read before and after the theme is applied, so its change
    // alone decides whether ForceDisableDock is posted.
    const bool wasOnAllDisplays = allDisplays();
    applyCustomDockSettingsJSON(json, m_defaults);
    // As the display toggle does: the windows go first, so none is left on a
    // display the theme no longer uses.
    if (allDisplays() != wasOnAllDisplays)
        m_notifications.post(QStringLiteral("ForceDisableDock"));
    std::cout << "Theme applied successfully from clipboard ID: " << themeID.toStdString() << std::endl;
}
