#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A square PNG picture of one colour, as a file would hold it.
inline QByteArray pngBytes(Qt::GlobalColor colour, int side = 8)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
