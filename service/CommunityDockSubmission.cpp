#include "CommunityDockSubmission.h"

#include "FormText.h"
#include "JpegMarkers.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace CommunityDockSubmission {

namespace {

constexpr qsizetype largestThemeBytes = 64 * 1024;
constexpr int largestCoverSide = 4096;
// A real encoder writes about ten; each scan of a large frame costs a
// decoder milliseconds, however few bytes it takes.
constexpr int mostCoverScans = 64;

struct TextField {
    const char *name;
    QString CommunityDock::*member;
    qsizetype longest;
};

const TextField textFields[] = {
    { "displayName", &CommunityDock::displayName, 100 },
    { "authorEmail", &CommunityDock::authorEmail, 254 },
    { "title", &CommunityDock::title, 100 },
    { "description", &CommunityDock::description, 2000 },
};

const MultipartForm::Part *find(const QList<MultipartForm::Part> &parts, const QByteArray &name)
{
    for (const MultipartForm::Part &part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

// The markers are judged before any decoding: a valid JPEG of thousands
// of tiny scans costs a decoder minutes for a few megabytes.
std::optional<QString> coverRefusal(const QByteArray &bytes, const JpegMarkers &markers)
{
    switch (markers.shape) {
    case JpegMarkers::Shape::Malformed:
        return QStringLiteral("The image is not a JPEG.");
    case JpegMarkers::Shape::Truncated:
        return QStringLiteral("The image is cut short.");
    case JpegMarkers::Shape::Whole:
        break;
    }
    if (markers.frame.width() > largestCoverSide || markers.frame.height() > largestCoverSide)
        return QStringLiteral("The image is larger than 4096 pixels on a side.");
    if (markers.scans > mostCoverScans)
        return QStringLiteral("The image has more scans than a JPEG needs.");
    // Every 8×8 block of the frame takes at least a bit of scan data; a
    // decoder would fill a frame declared without them in with grey.
    const qint64 blocks = qint64(markers.frame.width() + 7) / 8 * ((markers.frame.height() + 7) / 8);
    if (qint64(markers.scanBytes) * 8 < blocks)
        return QStringLiteral("The image is cut short.");

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead() || reader.size() != markers.frame)
        return QStringLiteral("The image is not a JPEG.");
    // Every coefficient is still decoded, but drawn an eighth of the size:
    // the check costs a fraction of the time and memory of a full decode.
    reader.setScaledSize(QSize(std::max(1, markers.frame.width() / 8), std::max(1, markers.frame.height() / 8)));
    if (reader.read().isNull())
        return QStringLiteral("The image is not a JPEG.");
    return std::nullopt;
}

} // namespace

std::variant<CommunityDock, QString> read(const QList<MultipartForm::Part> &parts)
{
    const MultipartForm::Part *theme = find(parts, "themeData");
    if (!theme)
        return QStringLiteral("The form has no theme.");
    const MultipartForm::Part *image = find(parts, "image");
    if (!image)
        return QStringLiteral("The form has no image.");

    CommunityDock dock;
    for (const TextField &field : textFields) {
        const MultipartForm::Part *part = find(parts, field.name);
        if (!part)
            continue;
        const std::optional<QString> text = FormText::decode(part->data);
        if (!text)
            return QStringLiteral("A field is not valid text.");
        if (FormText::characters(*text) > field.longest)
            return QStringLiteral("A field is longer than allowed.");
        dock.*field.member = *text;
    }

    const MultipartForm::Part *installable = find(parts, "isInstallable");
    if (installable && installable->data != "0" && installable->data != "1")
        return QStringLiteral("isInstallable is neither 0 nor 1.");
    dock.installable = installable && installable->data == "1";

    if (theme->data.size() > largestThemeBytes)
        return QStringLiteral("A field is longer than allowed.");
    const QJsonDocument themeDocument = QJsonDocument::fromJson(theme->data);
    if (!themeDocument.isObject())
        return QStringLiteral("The theme is not a JSON object.");
    dock.themeData = themeDocument.toJson(QJsonDocument::Compact);

    const JpegMarkers markers = JpegMarkers::read(image->data);
    if (std::optional<QString> refusal = coverRefusal(image->data, markers))
        return *refusal;
    // Bytes after the end marker would be stored for nothing.
    dock.cover = image->data.first(markers.end);
    return dock;
}

} // namespace CommunityDockSubmission
