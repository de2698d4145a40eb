#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>

class QScreen;

// One display, its frame in the dock's bottom-left screen coordinates.
struct DisplayInfo {
    QString name;
    QRectF frame;

    bool operator==(const DisplayInfo &other) const = default;
};

// The displays of the desktop.
class Screens : public QObject {
    Q_OBJECT
public:
    // In the window system's order, the primary display first.
    virtual QList<DisplayInfo> displays() const = 0;
    // The display holding the active window, else the primary one.
    virtual std::optional<DisplayInfo> mainDisplay() const = 0;

signals:
    // A display was added or removed, or one changed its frame.
    void parametersChanged();
    // mainDisplay() may answer otherwise.
    void mainDisplayChanged();
};

// Qt's screens. Each X screen of a display (":0.1") is a desktop of its own,
// with its own coordinates from 0, 0.
class QtScreens : public Screens {
    Q_OBJECT
public:
    QtScreens();

    QList<DisplayInfo> displays() const override;
    std::optional<DisplayInfo> mainDisplay() const override;

    // The screen that a display of displays() is; null for none.
    static QScreen *screenNamed(const QString &name);

private:
    void watch(class QScreen *screen);
    void followFocusWindow(class QWindow *window);

    QMetaObject::Connection m_focusWindowScreen;
};
