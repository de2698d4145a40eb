#pragma once

#include "dock/HoverLabel.h"

#include <QWidget>

// The click-through window that carries the hover label. It is just large
// enough for the label, its shadow and the 10-point slide of its fade-in.
class HoverLabelWindow : public QWidget {
    Q_OBJECT
public:
    HoverLabelWindow();

    // Shows `label` centred on `centre` (global coordinates).
    void present(const HoverLabel &label, QPointF centre, bool interactive);
    // 0: transparent and 10 points below its place; 1: in place.
    void setAppearance(double progress);

    const HoverLabel &label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HoverLabel m_label;
    double m_progress = 0.0;
};
