#pragma once

#include "platform/settings/Setting.h"

#include <QString>
#include <QUrl>

#include <optional>

class UserDefaults;

// Where the program reaches its makers' web service. The two origins are
// settings like any other ("WebServiceURL" for the forms and submissions,
// "ThemeServiceURL" for the theme lookup), read afresh at every request.
// Requests go out through WebServiceReply, which follows no redirect away
// from the origin they were sent to.
namespace WebService {

// `text` as an origin the program may talk to: https, or http on a loopback
// host; a host and an optional port, nothing else (a lone "/" path is fine).
// Anything else is refused, so a stored value can never send a request
// (or the data in it) to another host.
std::optional<QUrl> acceptedOrigin(const QString &text);

// The stored origin behind `key`, if it is acceptable.
std::optional<QUrl> origin(const SettingKey<QString> &key, UserDefaults &defaults);

// "<WebServiceURL>/vantrel/api/<endpoint>". Invalid (the caller's bad-URL
// path) when the origin is refused or the text forms no valid address.
QUrl formEndpoint(const QString &endpoint, UserDefaults &defaults);

} // namespace WebService
