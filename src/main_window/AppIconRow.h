#pragma once

#include "main_window/AppIcon.h"

#include <QIcon>
#include <QWidget>

// One application icon in the app-settings sheet: its artwork, its name and
// a check mark while it is the applied icon. A click anywhere on the row is
// its tap.
class AppIconRow : public QWidget {
    Q_OBJECT
public:
    explicit AppIconRow(AppIcon icon, QWidget *parent = nullptr);

    AppIcon icon() const { return m_icon; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    bool hasPreview() const { return !m_artwork.isEmpty(); }

signals:
    void tapped(AppIcon icon);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    QSize sizeHint() const override;

private:
    AppIcon m_icon;
    QString m_artwork;
    // Loaded once: painting it again does not read the file again.
    QIcon m_preview;
    bool m_checked = false;
};
