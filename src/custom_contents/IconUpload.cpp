/*
 * Turns a chosen file into PNG bytes by its extension, in any letter case: a PNG is kept as read
 * once it decodes, an ICNS is decoded and encoded again as PNG, and anything else fails without a
 * message.
 */
#include "custom_contents/IconUpload.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

IconUpload failure(const QString &message = {})
{
    // Failed with no bytes; an empty message leaves the status line as it was.
    return {std::nullopt, message, true};
}

IconUpload convertICNSToPNG(const QString &path)
{
    QImageReader reader(path, "icns");
    const QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("Failed to load ICNS file."));
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return failure(QStringLiteral("Failed to create PNG data."));
    return {png, QStringLiteral("ICNS converted to PNG successfully."), false};
}

} // namespace

IconUpload IconUpload::read(const QString &path)
{
    // "Photo.PNG" gives "png" and is read as a PNG; "icon.ico" fails.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("icns"))
        return convertICNSToPNG(path);
    if (extension != QLatin1String("png"))
        return failure();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure();
    const QByteArray bytes = file.readAll();
    // Kept byte for byte, but only what really is a PNG picture.
    if (QImage::fromData(bytes, "PNG").isNull())
        return failure();
    return {bytes, QStringLiteral("Icon uploaded successfully."), false};
}
