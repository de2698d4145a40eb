#pragma once

#include <QByteArrayView>
#include <QSize>

// What a JPEG's markers say about it, read without decoding a pixel: cheap
// enough to judge any upload before a decoder spends time on it.
struct JpegMarkers {
    enum class Shape {
        // Not a JPEG, or its markers break the format.
        Malformed,
        // The file ends before its end-of-image marker.
        Truncated,
        Whole,
    };
    Shape shape = Shape::Malformed;
    // The frame's size, from its start-of-frame segment.
    QSize frame;
    // The frame's 8×8 blocks over all its components, each as its sampling
    // factors size it: what a decoder holds for a progressive image.
    qint64 blocks = 0;
    // Whether the frame is arithmetic-coded (SOF9 and on) rather than
    // Huffman-coded: an arithmetic coder spends less than a bit on a block
    // it can predict.
    bool arithmetic = false;
    // Start-of-scan segments: a real encoder writes a handful, ten or so
    // for a progressive image.
    int scans = 0;
    // Bytes of entropy-coded data over every scan.
    qsizetype scanBytes = 0;
    // Where the end-of-image marker ends: bytes past it belong to no image.
    qsizetype end = 0;

    static JpegMarkers read(QByteArrayView bytes);
};
