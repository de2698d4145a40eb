#pragma once

#include <QAbstractButton>

// The button of a dropdown row: the stored value verbatim, a flexible space
// and a grey chevron, on a faint rounded field. Its `clicked` is the page's
// opener, which places its list beside the button (PopoverState::frameInHost).
class DropdownButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Chevron {
        Gray,           // grey, body size
        SecondarySmall, // the secondary colour, caption size
    };

    explicit DropdownButton(const QString &text = {}, QWidget *parent = nullptr);

    void setHorizontalPadding(qreal padding);
    void setChevron(Chevron chevron);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    qreal chevronSize() const;

    qreal m_horizontalPadding = 16;
    Chevron m_chevron = Chevron::Gray;
};
