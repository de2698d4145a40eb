#pragma once

#include <QByteArray>

// A community-dock submission as the program sends it: six text parts, the
// cover as "dock.jpg", the closing delimiter; every line ends in CRLF.
struct SubmissionForm {
    QByteArray displayName = "Ada";
    QByteArray authorEmail;
    QByteArray title = "Night Owl";
    QByteArray description = "Dark,\nand \"quiet\".";
    QByteArray isInstallable = "1";
    QByteArray themeData = "{\n  \"CustomDockIconSize\" : 48,\n  \"CustomDockPosition\" : \"Bottom Center\"\n}";
    QByteArray image;
    // "Boundary-" and a fresh upper-case UUID.
    QByteArray boundary;

    SubmissionForm();

    QByteArray contentType() const;
    QByteArray body() const;
};

// A cover of the given size, encoded like the program's (JPEG, quality 70).
QByteArray coverJpeg(int width, int height);

// A CMYK JPEG of the given size, progressive: four full components, as
// print software writes them.
QByteArray cmykJpeg(int width, int height);

// A JPEG of one flat colour, arithmetic-coded: each 8×8 block of it takes a
// fraction of a bit.
QByteArray arithmeticJpeg(int width, int height);

// A progressive JPEG of the given size, of about ten scans.
QByteArray progressiveJpeg(int width, int height);

// `jpeg` with its last scan written `times` more times before its end
// marker: every marker still in place, as a crafted upload has them.
QByteArray withRepeatedScan(const QByteArray &jpeg, int times);
