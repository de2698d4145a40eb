#pragma once

#include <QByteArray>
#include <QString>

// A community dock as a user submitted it.
struct CommunityDock {
    QString displayName;
    QString authorEmail;
    QString title;
    QString description;
    // Only an installable dock is ever served by its ID.
    bool installable = false;
    // A JSON object, compact.
    QByteArray themeData;
    // The cover, a JPEG.
    QByteArray cover;
};
