#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// One tab in the sidebar's list: the tab's symbol and title, on a light grey
// fill with a thin outline while it is the selected tab. A selection made
// with the mouse or the keyboard moves there with a spring.
class SidebarTabButton : public QAbstractButton {
    Q_OBJECT
public:
    SidebarTabButton(const QString &symbolName, const QString &title, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_symbolName;
    bool m_selected = false;
    // 0 unselected … 1 selected; the spring may carry it past either end.
    qreal m_selection = 0;
    QVariantAnimation *m_spring;
};
