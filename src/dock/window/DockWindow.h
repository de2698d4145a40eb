#pragma once

#include "dock/model/DockShelf.h"
#include "dock/view/DockViewMakers.h"
#include "dock/window/RevealTarget.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/Screens.h"

#include <QWidget>

#include <optional>

class DockItemSource;
class DockView;

// One dock window: frameless, floating above other windows, never focused, on
// every desktop, hosting the dock view. It remembers the display it is laid out on.
class DockWindow : public QWidget, public RevealTarget {
    Q_OBJECT
public:
    // The window's dock view shows `items` (see DockView) with the views `makers` make.
    DockWindow(const DisplayInfo &display, DockItemSource *items, const DockViewMakers &makers = {},
               std::unique_ptr<DockShelf> shelf = {}, QWidget *parent = nullptr);

    // The frame a window starts with, until the first layout: 500 × 60, centred, 50 points above the bottom.
    static QRectF initialFrame(const QRectF &displayFrame);

    QRectF frame() const override { return m_frame; }
    QString displayName() const override { return m_displayName; }
    void setDisplayName(const QString &name) { m_displayName = name; }
    // Moves the window; an equal frame is left alone. Bottom-left coordinates.
    void setDockFrame(const QRectF &frame);

    void orderIn() override;
    void orderOut() override;
    void playShowAnimation(const RevealAnimation &animation) override;
    void playHideAnimation(const RevealAnimation &animation) override;

    DockView *content() const { return m_content; }

    // The strip the window keeps other windows out of while it is shown.
    void setReservedStrip(const std::optional<ReservedStrip> &strip);
    const std::optional<ReservedStrip> &reservedStrip() const { return m_reservedStrip; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateShape();
    void updateBlur();

    QString m_displayName;
    QRectF m_frame;
    DockView *m_content;
    std::optional<ReservedStrip> m_reservedStrip;
};
