#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockViewMakers.h"
#include "dock/window/RevealTarget.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/Screens.h"
#include "platform/settings/Setting.h"

#include <QWidget>

#include <memory>
#include <optional>

class BlurBehind;
class DockItemSource;
class DockView;
class RevealStrip;

// One dock window: a dock to the window manager, floating above other
// windows, never focused, on every desktop, hosting the dock view. It
// remembers the display it is laid out on.
class DockWindow : public QWidget, public RevealTarget {
    Q_OBJECT
public:
    // `floating` and `blur` are what the window system does for the window; its
    // dock view, on `services`, shows `items` (see DockView) with the views `makers` make.
    DockWindow(const DisplayInfo &display, FloatingWindow &floating, BlurBehind &blur, const DockViewServices &services,
               DockItemSource *items, const DockViewMakers &makers = {}, std::unique_ptr<DockShelf> shelf = {},
               QWidget *parent = nullptr);
    ~DockWindow() override;

    // The frame a window starts with, until the first layout: 500 × 60, centred, 50 points above the bottom.
    static QRectF initialFrame(const QRectF &displayFrame);

    QRectF frame() const override { return m_frame; }
    QString displayName() const override { return m_displayName; }
    // Moves the window to the display's screen where it has one.
    void setDisplayName(const QString &name);
    // Moves the window; an equal frame is left alone. Bottom-left coordinates.
    void setDockFrame(const QRectF &frame);

    void orderIn() override;
    void orderOut() override;
    void playShowAnimation(const RevealAnimation &animation) override;
    void playHideAnimation(const RevealAnimation &animation) override;
    bool isUnderPointer() const override { return underMouse(); }

    DockView *content() const { return m_content; }

    // The strip the window keeps other windows out of while it is shown.
    void setReservedStrip(const std::optional<ReservedStrip> &strip);
    const std::optional<ReservedStrip> &reservedStrip() const { return m_reservedStrip; }

    // Gives the window a reveal strip, shown whenever the window is hidden.
    void addRevealStrip();
    // Null until one is added.
    RevealStrip *revealStrip() const { return m_revealStrip.get(); }

signals:
    // The pointer left the window.
    void pointerLeft();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void followDisplayScreen();
    void updateShape();
    void updateBlur();

    FloatingWindow &m_floating;
    BlurBehind &m_blur;
    Setting<bool> m_blendBackground;
    QString m_displayName;
    QRectF m_frame;
    DockView *m_content;
    std::optional<ReservedStrip> m_reservedStrip;
    std::unique_ptr<RevealStrip> m_revealStrip;
};
