/*
 * Checks stored service origins and builds endpoint addresses from them. acceptedOrigin parses
 * strictly and refuses all but a bare https origin, or http on a loopback host. It then rebuilds
 * the URL from scheme, host and port alone. origin reads a setting through it, and formEndpoint
 * appends the API path to the accepted WebServiceURL.
 */
#include "items/WebService.h"

#include "items/SettingsKeys.h"

#include <QHostAddress>

namespace WebService {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<QUrl> acceptedOrigin(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;

    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    // port() is -1 when none was given, which leaves the rebuilt origin without one.
    origin.setPort(url.port());
    return origin;
}

std::optional<QUrl> origin(const SettingKey<QString> &key, UserDefaults &defaults)
{
    return acceptedOrigin(Setting<QString>(key, defaults)());
}

QUrl formEndpoint(const QString &endpoint, UserDefaults &defaults)
{
    const std::optional<QUrl> base = origin(Keys::webServiceURL, defaults);
    if (!base)
        return {};
    // The endpoint is appended as raw text, so the joined address is parsed again and refused
    // unless it is valid and keeps the origin's host.
    const QUrl url(base->toString() + QStringLiteral("/vantrel/api/") + endpoint, QUrl::StrictMode);
    if (!url.isValid() || url.host() != base->host())
        return {};
    return url;
}

} // namespace WebService
