#pragma once

#include <QWidget>

class QVBoxLayout;

// The frame of a native page: its rows top to bottom, each followed by a divider.
class NativeSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit NativeSettingsPage(QWidget *parent = nullptr);

protected:
    void addRow(QWidget *row);

private:
    QVBoxLayout *m_layout;
};
