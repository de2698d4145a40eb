/*
 * Maps each request to a handler through a fixed table of path, method and flags, then returns
 * that handler as a deferred call rather than running it. Routing refuses an unknown path (404) or
 * a wrong method (405). It also charges write routes against the client's allowance before any
 * handler runs. Each handler checks its form or multipart body and returns either a reply at once
 * or StoreWork that finishes against the database. The small helpers at the top build the JSON
 * "message" replies that every path uses.
 */
#include "service/endpoints/ServiceEndpoints.h"

#include "service/community/CommunityDockSubmission.h"
#include "service/community/ThemeId.h"
#include "service/http/FormText.h"
#include "service/http/HttpHead.h"
#include "service/http/MultipartForm.h"
#include "service/limits/ClientRateLimit.h"
#include "service/store/ServiceStore.h"

#include <QHash>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Both limits are counted in code points by FormText::characters, so an emoji counts once toward
// either.
constexpr qsizetype longestEmail = 254;
constexpr qsizetype longestMessage = 10'000;
// A write costs one from the client's allowance for each mebibyte it
// started: a cover of 4 MiB counts four sign-ups.
constexpr qsizetype bytesPerWrite = 1024 * 1024;

// Every reply built here carries its text under "message" in a JSON object, with the reply's last
// member brace-initialized empty.
ServiceReply message(int status, const QString &text)
{
    return { status, QJsonObject { { QStringLiteral("message"), text } }, {} };
}

ServiceReply accepted()
{
    return message(200, QStringLiteral("Success"));
}

ServiceReply notFound()
{
    return message(404, QStringLiteral("There is nothing at this address."));
}

// Used both for an ID that is not well formed and for one the store lacks, so the reply does not
// tell the two apart.
ServiceReply themeNotFound()
{
    return message(404, QStringLiteral("No installable community dock has this ID."));
}

// The form fields of a form-encoded request, or the reply refusing it.
std::variant<QHash<QString, QString>, ServiceReply> formFields(const ServiceRequest &request)
{
    // Compared case-insensitively and without parameters, so "Application/x-www-form-urlencoded;
    // charset=utf-8" passes; any other type is refused before the body is decoded.
    if (HttpHead::mediaType(request.contentType).compare("application/x-www-form-urlencoded", Qt::CaseInsensitive) != 0)
        return message(415, QStringLiteral("This address takes a form-encoded body."));
    std::optional<QHash<QString, QString>> fields = FormText::decodeForm(request.body);
    // decodeForm fails on a malformed escape or on a name or value that is not UTF-8 or holds NUL;
    // the whole request is then refused, not just that field.
    if (!fields)
        return message(400, QStringLiteral("A field is not valid text."));
    return *fields;
}

ServiceReply tooLong()
{
    return message(400, QStringLiteral("A field is longer than allowed."));
}

// An e-mail address as the sender meant it, without blanks around it, or
// the reply refusing it: a line break in one would reach whoever mails it,
// a direction override would show whoever reads it another address.
std::variant<QString, ServiceReply> emailAddress(const QString &field)
{
    // Trimmed first, so the length limit and the line check see only what is kept; an empty field
    // passes here as an empty address, and each endpoint decides whether that is allowed.
    const QString address = field.trimmed();
    if (FormText::characters(address) > longestEmail)
        return tooLong();
    if (!FormText::isPlainLine(address))
        return message(400, QStringLiteral("The e-mail address is not valid."));
    return address;
}

} // namespace

// Normalizing drops trailing zeros, so a latest version given as 2.1.0 compares equal to a
// client's 2.1.
ServiceEndpoints::ServiceEndpoints(const QVersionNumber &latestVersion, ClientRateLimit &writeLimit)
    : m_latestVersion(latestVersion.normalized())
    , m_writeLimit(writeLimit)
{
}

const QList<ServiceEndpoints::Route> &ServiceEndpoints::routes()
{
    // Built once on first use. Each entry gives path, method, handler, costly and writes in
    // Route's order; only the community dock submission is costly, and the update check and theme
    // lookup do not write, so they cost no allowance.
    static const QList<Route> all = {
        { QByteArrayLiteral("/vantrel/api/sendFeedback.php"), "POST", &ServiceEndpoints::sendFeedback, false, true },
        { QByteArrayLiteral("/vantrel/api/appSubscribe.php"), "POST", &ServiceEndpoints::subscribe, false, true },
        { QByteArrayLiteral("/vantrel/api/checkForUpdates.php"), "POST", &ServiceEndpoints::checkForUpdates, false,
            false },
        { QByteArrayLiteral("/vantrel/api/submitCommunityDock.php"), "POST", &ServiceEndpoints::submitCommunityDock,
            true, true },
        { QByteArrayLiteral("/api/getThemeByID.php"), "GET", &ServiceEndpoints::themeByID, false, false },
    };
    return all;
}

QList<QByteArray> ServiceEndpoints::addresses()
{
    QList<QByteArray> paths;
    for (const Route &route : routes())
        paths.append(route.path);
    return paths;
}

ServiceEndpoints::Handling ServiceEndpoints::route(const ServiceRequest &request) const
{
    for (const Route &route : routes()) {
        // Paths are compared exactly, with no case folding or trailing-slash allowance; the first
        // entry with this path decides, and a path in no entry falls through to 404.
        if (QLatin1StringView(route.path) != request.path)
            continue;
        // A known path with another method is refused with 405 and an Allow value naming the one
        // method it takes, before any allowance is charged.
        if (route.method != request.method) {
            ServiceReply refusal = message(405, QStringLiteral("This address does not take this method."));
            refusal.allow = route.method;
            return { [refusal] { return EndpointOutcome(refusal); }, false };
        }
        if (route.writes) {
            // One unit per started mebibyte: a 100-byte form costs 1, and a 3.5 MiB body costs 3 +
            // 1 = 4. The cap of 1024 keeps the count small. It is charged here, before the handler
            // checks the body, so a submission later refused as malformed still costs.
            const auto cost = int(std::min<qsizetype>(request.body.size() / bytesPerWrite + 1, 1024));
            // A positive wait means the allowance is spent; it goes out as the retry delay with
            // the 429.
            if (const std::chrono::seconds wait = m_writeLimit.take(request.client, cost); wait.count() > 0) {
                ServiceReply refusal
                    = message(429, QStringLiteral("Too many submissions from here. Please try again later."));
                refusal.retryAfter = wait;
                return { [refusal] { return EndpointOutcome(refusal); }, false };
            }
        }
        // The request is captured by value, so run may be called later and on another thread; this
        // is captured as a pointer, so the endpoints must outlive every Handling they hand out.
        return { [this, handler = route.handler, request] { return (this->*handler)(request); }, route.costly };
    }
    return { [] { return EndpointOutcome(notFound()); }, false };
}

EndpointOutcome ServiceEndpoints::sendFeedback(const ServiceRequest &request) const
{
    auto form = formFields(request);
    if (auto *refusal = std::get_if<ServiceReply>(&form))
        return *refusal;
    const auto &fields = std::get<QHash<QString, QString>>(form);
    const auto email = emailAddress(fields.value(QStringLiteral("email")));
    if (auto *refusal = std::get_if<ServiceReply>(&email))
        return *refusal;
    const QString text = fields.value(QStringLiteral("message"));
    // Feedback may come without an e-mail address, but never without a message.
    if (text.isEmpty())
        return message(400, QStringLiteral("The feedback has no message."));
    if (FormText::characters(text) > longestMessage)
        return tooLong();
    // All checks are done now; only the insert is left to the store, and a failed insert becomes
    // the unavailable reply.
    return StoreWork([email = std::get<QString>(email), text](ServiceStore &store) {
        return store.addFeedback(email, text) ? accepted() : ServiceReply::unavailable();
    });
}

EndpointOutcome ServiceEndpoints::subscribe(const ServiceRequest &request) const
{
    auto form = formFields(request);
    if (auto *refusal = std::get_if<ServiceReply>(&form))
        return *refusal;
    const auto address = emailAddress(std::get<QHash<QString, QString>>(form).value(QStringLiteral("email")));
    if (auto *refusal = std::get_if<ServiceReply>(&address))
        return *refusal;
    const QString email = std::get<QString>(address);
    // Unlike feedback, a sign-up needs an address.
    if (email.isEmpty())
        return message(400, QStringLiteral("The sign-up has no e-mail address."));
    return StoreWork(
        [email](ServiceStore &store) { return store.addSubscriber(email) ? accepted() : ServiceReply::unavailable(); });
}

EndpointOutcome ServiceEndpoints::checkForUpdates(const ServiceRequest &request) const
{
    auto form = formFields(request);
    if (auto *refusal = std::get_if<ServiceReply>(&form))
        return *refusal;
    const auto &fields = std::get<QHash<QString, QString>>(form);
    // A version field that is present but empty still gets an answer: it parses as a null version
    // and reads as up to date.
    if (!fields.contains(QStringLiteral("version")))
        return message(400, QStringLiteral("The update check has no version."));
    // A version that is no version number ("Unknown") cannot be told to update.
    const QVersionNumber version = QVersionNumber::fromString(fields.value(QStringLiteral("version"))).normalized();
    // Both sides must be real version numbers, and a null latest version makes every client up to
    // date. Example: with latest 2.1, a client sending "2.0.3" gets 2.1 > 2.0.3, so
    // UpdateAvailable.
    const bool newer = !m_latestVersion.isNull() && !version.isNull() && m_latestVersion > version;
    return message(200, newer ? QStringLiteral("UpdateAvailable") : QStringLiteral("UpToDate"));
}

EndpointOutcome ServiceEndpoints::submitCommunityDock(const ServiceRequest &request) const
{
    if (HttpHead::mediaType(request.contentType).compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return message(415, QStringLiteral("This address takes a multipart form."));
    // Taken from the Content-Type parameters; without it the body cannot be split into parts.
    const std::optional<QByteArray> boundary = MultipartForm::boundary(request.contentType);
    if (!boundary)
        return message(400, QStringLiteral("The form has no boundary."));

    const auto parts = MultipartForm::parse(request.body, *boundary);
    // Each parse error maps to its own fixed refusal text.
    if (const auto *error = std::get_if<MultipartForm::Error>(&parts)) {
        switch (*error) {
        case MultipartForm::Error::NoBoundary:
            return message(400, QStringLiteral("The form's parts do not use its boundary."));
        case MultipartForm::Error::NoEnd:
            return message(400, QStringLiteral("The form does not end."));
        case MultipartForm::Error::NamelessPart:
            return message(400, QStringLiteral("A part of the form has no name."));
        case MultipartForm::Error::RepeatedPart:
            return message(400, QStringLiteral("A part of the form is repeated."));
        }
    }
    // The reader checks the parts' contents and returns either the refusal text sent back with 400
    // or the dock to store.
    const auto dock = CommunityDockSubmission::read(std::get<QList<MultipartForm::Part>>(parts));
    if (const auto *refusal = std::get_if<QString>(&dock))
        return message(400, *refusal);

    return StoreWork([dock = std::get<CommunityDock>(dock)](ServiceStore &store) {
        const std::optional<QString> themeID = store.addCommunityDock(dock);
        if (!themeID)
            return ServiceReply::unavailable();
        ServiceReply reply = accepted();
        // The new ID is added beside "message" so the client can find the dock it submitted.
        reply.body.insert(QStringLiteral("themeID"), *themeID);
        return reply;
    });
}

EndpointOutcome ServiceEndpoints::themeByID(const ServiceRequest &request) const
{
    // Read fully decoded from the query string; a missing id yields an empty string, which is
    // judged like any other.
    const QString id = request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    if (!ThemeId::isWellFormed(id))
        return themeNotFound();
    return StoreWork([id](ServiceStore &store) -> ServiceReply {
        const ServiceStore::Lookup lookup = store.installableTheme(id);
        switch (lookup.result) {
        case ServiceStore::Lookup::Result::Failed:
            return ServiceReply::unavailable();
        case ServiceStore::Lookup::Result::Missing:
            return themeNotFound();
        case ServiceStore::Lookup::Result::Found:
            break;
        }
        // An empty theme would reset the user's dock: a stored theme that does
        // not read back as an object is never served.
        const QJsonDocument theme = QJsonDocument::fromJson(lookup.themeData);
        // Stored data that is valid JSON but an array or a scalar fails here too, and is answered
        // with 500 rather than 404 because the theme exists.
        if (!theme.isObject())
            return message(500, QStringLiteral("This community dock cannot be read."));
        return { 200, QJsonObject { { QStringLiteral("themeData"), theme.object() } }, {} };
    });
}
