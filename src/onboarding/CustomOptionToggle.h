#pragma once

#include <QAbstractButton>

class QLabel;

// One option of the personalise page: its symbol, title and description, and
// a check (on) or an empty circle (off) at the right. A click anywhere on the
// row asks for the opposite value; the row shows whatever value it is given.
class CustomOptionToggle : public QAbstractButton {
    Q_OBJECT
public:
    struct Option {
        QString title;
        QString description;
        QString icon;
    };

    explicit CustomOptionToggle(const Option &option, QWidget *parent = nullptr);

    const Option &option() const { return m_option; }
    bool isOn() const { return m_on; }
    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateCheck();

    Option m_option;
    bool m_on = false;
    QLabel *m_icon;
    QLabel *m_check;
};
