#pragma once

#include <QObject>

// Whether the app-settings sheet is presented; "Settings..." sets it, the
// sheet clears it to close itself.
class SettingsSheet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isPresented() const { return m_presented; }
    void setPresented(bool presented);

signals:
    void presentedChanged(bool presented);

private:
    bool m_presented = false;
};
