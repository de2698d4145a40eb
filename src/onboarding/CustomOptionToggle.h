#pragma once

#include <QAbstractButton>

class QLabel;

// One option of the personalise page: its symbol, title and description, and
// a check (on) or an empty circle (off) at the right. A click anywhere on the
// row, or Space, asks for the opposite value; the row shows whatever value it
// is given. To assistive technology it is a check box.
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
    bool isOn() const { return isChecked(); }
    void setOn(bool on);

protected:
    // The page holds the value: a click asks it, and the row shows its answer.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent *event) override;

private:
    void updateCheck();

    Option m_option;
    QLabel *m_icon;
    QLabel *m_check;
};
