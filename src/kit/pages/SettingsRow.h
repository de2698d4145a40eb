#pragma once

#include <QWidget>

class QLabel;

// One setting of a settings page: the title at the left, the page's control
// flush right on the same line, and a grey caption under both. The row only
// lays out; the control is built and bound by the page.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString &title, const QString &description, QWidget *control, QWidget *parent = nullptr);

    QWidget *control() const { return m_control; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_title;
    QLabel *m_caption;
    QWidget *m_control;
};

// Builds the row of one setting; the row takes ownership of `control`.
SettingsRow *settingsRow(const QString &title, const QString &description, QWidget *control);
