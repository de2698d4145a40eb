#pragma once

#include "kit/controls/SliderScale.h"
#include "kit/controls/SliderValueFormat.h"

#include <QWidget>

// The slider of the settings rows: a track filled from its leading edge that
// carries its own label row (the page's fixed default text at the left, the
// current value at the right). While the pointer is over it, a thin handle
// and the step marks show. The slider shows whatever value it is given, also
// one outside its range; only the user's drag or click writes, in whole steps.
class CompactSlider : public QWidget {
    Q_OBJECT
public:
    CompactSlider(const SliderScale &scale, const QString &defaultText, const SliderValueFormat &format,
                  QWidget *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    // Moves to the step nearest `value` within the range, as the user's drag
    // does, and reports it.
    void editValue(double value);

    const SliderScale &scale() const { return m_scale; }
    QString defaultText() const { return m_defaultText; }
    QString valueText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double value);
    // The user dragged or clicked to a new step: where the caller stores it.
    void valueEdited(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void editTo(qreal x);
    void edit(double value);
    // Track position of a fraction, mirrored in right-to-left layouts.
    qreal xAt(double fraction) const;

    SliderScale m_scale;
    QString m_defaultText;
    SliderValueFormat m_format;
    double m_value;
    bool m_hovered = false;
    bool m_dragging = false;
};
