#pragma once

#include "platform/xdg/InstalledApplication.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

// "Select an Application": the installed applications by icon and name, found
// by typing the first letters of a name; Open takes the highlighted one.
class ApplicationChooser : public QDialog {
    Q_OBJECT
public:
    explicit ApplicationChooser(QList<InstalledApplication> applications, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPushButton *openButton() const { return m_open; }
    // The highlighted application.
    std::optional<InstalledApplication> chosen() const;

private:
    QList<InstalledApplication> m_applications;
    QListWidget *m_list;
    QPushButton *m_open;
};
