#pragma once

#include <QByteArrayView>
#include <QSize>

// Decodes a JPEG with libjpeg-turbo, an eighth of its size, to tell whether
// a decoder reads it whole: every coefficient of every scan is still read.
namespace JpegDecoding {

// Whether `jpeg` decodes, as a frame of `frame`'s size, in one, three or
// four components (grey, colour, CMYK). The decoder's warnings (such as
// data it could not use) are no refusal, as with image viewers; its errors are.
bool decodes(QByteArrayView jpeg, QSize frame);

} // namespace JpegDecoding
