#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// The unread-count badge on an application icon.
struct NotificationBadge {
    qint64 count = 0;
    double iconSize = 40.0;
    QString size = QStringLiteral("Medium");
    QString color = QStringLiteral("Red");
    bool boldFont = false;
    bool squareIcon = false;
    bool border = false;

    static QColor badgeColor(const QString &name);
    static QColor badgeTextColor(const QString &name);

    // Width and height of the badge's frame.
    QSizeF frameSize() const;
    double fontSize() const;
    // The badge's centre relative to the icon's centre, for a corner name,
    // as the screen shows it (y downwards).
    static QPointF offset(const QString &corner, double iconSize);

    // Draws the badge centred on the painter's origin.
    void paint(QPainter &painter) const;
};
