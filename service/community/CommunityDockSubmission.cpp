#include "service/community/CommunityDockSubmission.h"

#include "service/community/JpegDecoding.h"
#include "service/community/JpegMarkers.h"
#include "service/http/FormText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace CommunityDockSubmission {

namespace {

constexpr qsizetype largestThemeBytes = 64 * 1024;
constexpr int largestCoverSide = 4096;
// A real encoder writes about ten; each scan of a large frame costs a
// decoder milliseconds, however few bytes it takes.
constexpr int mostCoverScans = 64;
constexpr qint64 mostCoverBlocks = 3 * (largestCoverSide / 8) * (largestCoverSide / 8);

// Exported settings are an object a level or two deep; common JSON readers
// fail somewhere past a few hundred.
constexpr int deepestTheme = 16;

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether JSON text holds what every reader takes alike, which Qt's parser
// does not check: no raw control character (NUL among them) inside a
// string, no escaped half of a surrogate pair, arrays and objects nested
// no deeper than real themes. Its bytes are UTF-8 already.
bool isPortableJson(QByteArrayView json)
{
    int depth = 0;
    bool inString = false;
    // An escaped high surrogate waits for its low half, escaped right after it.
    bool awaitingLowHalf = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (!inString) {
            if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}')
                --depth;
            if (depth > deepestTheme)
                return false;
            continue;
        }
        if (uchar(c) < 0x20)
            return false;
        if (c == '\\' && i + 1 < json.size() && json[i + 1] == 'u') {
            if (i + 5 >= json.size() || !std::all_of(json.begin() + i + 2, json.begin() + i + 6, isHex))
                return false;
            const auto unit = char16_t(json.sliced(i + 2, 4).toByteArray().toUShort(nullptr, 16));
            if (QChar::isLowSurrogate(unit) != awaitingLowHalf)
                return false;
            awaitingLowHalf = QChar::isHighSurrogate(unit);
            i += 5;
            continue;
        }
        if (awaitingLowHalf)
            return false;
        if (c == '\\')
            ++i;
        else if (c == '"')
            inString = false;
    }
    return !awaitingLowHalf;
}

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
    // A decoder holds a progressive image's coefficients whole, two bytes
    // each: past a 4096-pixel square of three full components, it costs more
    // memory than any cover needs.
    if (markers.blocks > mostCoverBlocks)
        return QStringLiteral("The image holds more than a cover may.");
    // Every 8×8 block of every component takes at least a bit of Huffman-
    // coded scan data; a decoder would fill a frame declared without them in
    // with grey. An arithmetic coder has no such floor.
    if (!markers.arithmetic && qint64(markers.scanBytes) * 8 < markers.blocks)
        return QStringLiteral("The image is cut short.");
    // Every coefficient is still decoded, but drawn an eighth of the size:
    // the check costs a fraction of the time and memory of a full decode.
    if (!JpegDecoding::decodes(bytes, markers.frame))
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
        if (field.member == &CommunityDock::authorEmail && !FormText::isPlainLine(*text))
            return QStringLiteral("The e-mail address is not valid.");
        dock.*field.member = *text;
    }

    const MultipartForm::Part *installable = find(parts, "isInstallable");
    if (installable && installable->data != "0" && installable->data != "1")
        return QStringLiteral("isInstallable is neither 0 nor 1.");
    dock.installable = installable && installable->data == "1";

    if (theme->data.size() > largestThemeBytes)
        return QStringLiteral("A field is longer than allowed.");
    if (!FormText::decode(theme->data) || !isPortableJson(theme->data))
        return QStringLiteral("The theme is not valid JSON.");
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
