/*
 * Sends one community dock to the web service and reports the result. submitCommunityDock runs a
 * fixed pipeline: check the cover, redraw it at 1280 × 720, encode it as JPEG, get the endpoint
 * URL, then build a multipart body from the form, the exported theme JSON and the image. It posts
 * the body through WebServiceReply. A failure at any step calls the completion at once with an
 * error outcome. When the reply finishes, handleSubmissionResponse turns the service's JSON
 * message into an Outcome.
 */
#include "themes/CommunityDockRequest.h"

#include "items/WebService.h"
#include "items/WebServiceReply.h"
#include "themes/CustomDockSettings.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

#include <iostream>

namespace {

// Every cover is stretched to this size, whatever its own aspect ratio. For example, a 1000 × 1000
// cover is squeezed horizontally into 1280 × 720.
constexpr QSize jpegSize(1280, 720);
constexpr int jpegQuality = 70;

// Every failure outcome has error set, so callers can rely on the flag and not only on the text.
CommunityDockRequest::Outcome failure(const QString &message)
{
    return {message, true};
}

} // namespace

CommunityDockRequest::CommunityDockRequest(Scheduler &scheduler, HostLookup &hostLookup, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_hostLookup(hostLookup)
    , m_network(new QNetworkAccessManager(this))
{
}

CommunityDockRequest::~CommunityDockRequest() = default;

void CommunityDockRequest::submitCommunityDock(const std::optional<QImage> &cover, const CommunityDockForm &form,
                                               UserDefaults &defaults, QObject *context, Completion completion)
{
    if (!cover) {
        completion(failure(QStringLiteral("No image available for submission.")));
        return;
    }
    // coverBitmap gives a null image only when the 1280 × 720 bitmap itself cannot be allocated.
    const QImage bitmap = coverBitmap(*cover);
    if (bitmap.isNull()) {
        completion(failure(QStringLiteral("Failed to create NSBitmapImageRep.")));
        return;
    }
    const std::optional<QByteArray> jpeg = jpegData(bitmap);
    if (!jpeg) {
        completion(failure(QStringLiteral("Failed to generate JPEG data.")));
        return;
    }
    const QUrl url = WebService::formEndpoint(QStringLiteral("submitCommunityDock.php"), defaults);
    if (!url.isValid()) {
        completion(failure(QStringLiteral("Invalid URL.")));
        return;
    }

    QNetworkRequest request(url);
    // The header and every delimiter line in the body must use the same boundary, so it is made
    // once here and passed to multipartBody.
    const QString boundary = newBoundary();
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("multipart/form-data; boundary=") + boundary);
    // If the theme cannot be encoded, the submission still goes out, with an empty JSON object as
    // its theme.
    const QString themeData = exportCustomDockSettingsJSON(defaults).value_or(QStringLiteral("{}"));

    WebServiceReply *reply = WebServiceReply::post({*m_network, m_scheduler, m_hostLookup}, request,
                                                   multipartBody(form, themeData, *jpeg, boundary));
    // `context` is the receiver, so if it is destroyed before the reply finishes, the connection
    // is dropped and the completion never runs.
    connect(reply, &WebServiceReply::finished, context,
            [reply, completion = std::move(completion)] { completion(handleSubmissionResponse(*reply)); });
}

QString CommunityDockRequest::newBoundary()
{
    // A fresh UUID makes it very unlikely that the boundary also appears inside the JPEG bytes or
    // the user's texts.
    return QStringLiteral("Boundary-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QImage CommunityDockRequest::coverBitmap(const QImage &cover)
{
    QImage bitmap(jpegSize, QImage::Format_ARGB32);
    if (bitmap.isNull())
        return bitmap;
    // Filling first means the bitmap is fully transparent, not uninitialised, even if the painter
    // fails to start.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    if (painter.isActive()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode copies the cover's pixels, alpha included, instead of blending them over the
        // transparent fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The whole source rectangle is mapped onto the whole target, so each axis is scaled
        // separately.
        painter.drawImage(QRectF(QPointF(0, 0), jpegSize), cover, QRectF(cover.rect()));
    }
    return bitmap;
}

std::optional<QByteArray> CommunityDockRequest::jpegData(const QImage &bitmap)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // An empty buffer counts as a failure even if save reported success.
    if (!bitmap.save(&buffer, "JPEG", jpegQuality) || jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

void CommunityDockRequest::appendMultipartField(QByteArray &body, const QString &name, const QString &value,
                                                const QString &boundary)
{
    // Each part is laid out as: a delimiter line, a Content-Disposition header, a blank line, the
    // UTF-8 value and a CRLF.
    body += "--" + boundary.toUtf8() + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n";
    body += value.toUtf8() + "\r\n";
}

QByteArray CommunityDockRequest::multipartBody(const CommunityDockForm &form, const QString &themeData,
                                               const QByteArray &jpeg, const QString &boundary)
{
    QByteArray body;
    appendMultipartField(body, QStringLiteral("displayName"), form.authorDisplayName, boundary);
    // The program keeps no e-mail address of the user.
    appendMultipartField(body, QStringLiteral("authorEmail"), QString(), boundary);
    appendMultipartField(body, QStringLiteral("title"), form.dockTitle, boundary);
    appendMultipartField(body, QStringLiteral("description"), form.dockDescription, boundary);
    appendMultipartField(body, QStringLiteral("isInstallable"), form.isDownloadable ? QStringLiteral("1") : QStringLiteral("0"),
                         boundary);
    appendMultipartField(body, QStringLiteral("themeData"), themeData, boundary);

    // The image part is written by hand because, unlike the text parts, it needs a filename and
    // its own Content-Type.
    body += "--" + boundary.toUtf8() + "\r\n";
    body += "Content-Disposition: form-data; name=\"image\"; filename=\"dock.jpg\"\r\n";
    body += "Content-Type: image/jpeg\r\n\r\n";
    body += jpeg + "\r\n";
    // The closing delimiter is the boundary followed by "--", which ends the body.
    body += "--" + boundary.toUtf8() + "--\r\n";
    return body;
}

bool CommunityDockRequest::isSuccessMessage(const QString &message)
{
    // The pattern is compiled once. Because of the \b, "Upload unsuccessful" does not match: the
    // "n" before "success" is a word character, so there is no word boundary there.
    static const QRegularExpression success(QStringLiteral("\\bsuccess"), QRegularExpression::CaseInsensitiveOption
                                                                             | QRegularExpression::UseUnicodePropertiesOption);
    return success.match(message).hasMatch();
}

CommunityDockRequest::Outcome CommunityDockRequest::handleSubmissionResponse(const WebServiceReply &reply)
{
    // Any status will do: the body of an error status is the service's answer too.
    if (!reply.status())
        return failure(QStringLiteral("Submission failed: ") + reply.errorString());

    // From here on, the service answered with some status. Its body is both logged and parsed.
    const QByteArray &body = reply.body();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(body);
    // The body is logged only when it decodes as valid UTF-8. Parsing below works on the raw bytes
    // either way.
    if (!utf8.hasError())
        std::cout << "RAW SERVER RESPONSE: " << text.toStdString() << std::endl;

    // Calling object() on a document that is not an object gives an empty object, so `message` is
    // then undefined. The check below covers both cases.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue message = document.object().value(QStringLiteral("message"));
    if (!document.isObject() || !message.isString())
        return failure(QStringLiteral("Invalid response from server."));
    // The message is shown either way, and only its wording sets the flag. For example,
    // {"message":"Dock submitted successfully"} gives error false, and {"message":"Submission
    // unsuccessful"} gives error true.
    return {message.toString(), !isSuccessMessage(message.toString())};
}
