#pragma once

#include "dock/geometry/HoverEffect.h"
#include "dock/icons/DockViewServices.h"
#include "items/DockPosition.h"
#include "platform/settings/Setting.h"
#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

class AbsoluteScreenGeometryReader;
class AnimatedValue;
class DockSettingsWatcher;
class QMenu;

// What every dock icon (application, trash can, folder, shelf file) does with
// the pointer: the hover effect, the name label, the hover and click sounds
// and the click press. Subclasses draw the icon and say where they differ.
class DockIconView : public QWidget {
    Q_OBJECT
public:
    using ClickAction = std::function<void()>;
    // Makes the menu of a right click; it is deleted once closed. Null: no menu.
    using ContextMenuFactory = std::function<QMenu *(QWidget *parent)>;

    explicit DockIconView(const DockViewServices &services, QWidget *parent = nullptr);
    ~DockIconView() override;

    void setSelectedAnimation(HoverAnimation animation);
    HoverAnimation selectedAnimation() const { return m_selectedAnimation; }
    void setIconSize(double size);
    double iconSize() const { return m_iconSize; }
    // True in a dock at "Left" or "Right".
    void setVerticalMode(bool vertical);
    bool verticalMode() const { return m_verticalMode; }
    void setOnClick(ClickAction action) { m_onClick = std::move(action); }
    void setContextMenuFactory(ContextMenuFactory factory) { m_contextMenuFactory = std::move(factory); }

    // The size the dock lays out for the icon, as the screen shows it. The
    // widget is larger by the overflow margin on each side, so that hover
    // effects may draw past the icon's own frame.
    virtual QSizeF itemSize() const = 0;
    void setOverflowMargin(double margin);
    double overflowMargin() const { return m_overflowMargin; }
    // The icon's own frame in this widget.
    QRectF itemRect() const;
    // Where the pointer hovers and clicks the icon, in this widget.
    virtual QRectF hitArea() const { return itemRect(); }
    QSize sizeHint() const override;
    // Opens the icon's context menu beside the dock, deleted once closed; null
    // when it has none.
    QMenu *showContextMenu();

    bool isHovered() const { return m_isHovered; }
    bool isClicked() const { return m_isClicked; }
    void updateIconScreenRect(const QRectF &rect) { m_iconScreenRect = rect; }

    void handleHover(bool hovering);
    void handleIconClick();
    // The effect of the present hover state as the screen shows it once its
    // animation has settled.
    HoverEffect hoverEffect() const;

    // The last hover sound of any application, trash or folder icon.
    static void setSharedLastHoverSoundTime(std::optional<QDateTime> time);

protected:
    // The settings an icon draws with are read when it paints: a change in
    // one of these groups (DockSettingsWatcher's signals) repaints it, and no
    // other change does. Every icon follows the hover effect's group.
    void repaintOnChangeOf(std::initializer_list<void (DockSettingsWatcher::*)()> groups);

    virtual QString hoverLabelText() const = 0;
    // The icon square in this widget's coordinates; the label is placed from it.
    virtual QRectF iconArea() const = 0;

    // Where the members of the family differ.
    virtual double hoverLabelShadowOpacity() const;
    virtual bool hoverLabelEnabled() const;
    virtual HoverEffect effectFor(bool hovered) const;
    // The application icon's effects act in the frame of the side dock's turned
    // row; the others keep the screen directions of the horizontal dock.
    virtual bool effectsTurnWithRow() const { return false; }
    // The shelf's sound also comes on leaving and keeps to its own spacing only.
    virtual bool hoverSoundOnLeave() const { return false; }
    virtual bool usesSharedHoverSoundSpacing() const { return true; }
    // The application icon stays silent about a missing sound.
    virtual bool reportsMissingSound() const { return true; }
    // Called after the hover state changed.
    virtual void hoverStateChanged() {}

    const DockViewServices &services() const { return m_services; }
    UserDefaults &defaults() const { return *m_services.defaults; }
    DockSettingsWatcher &settingsWatcher() const { return *m_services.settingsWatcher; }
    // The live value of a dock setting.
    template <typename T>
    T setting(const SettingKey<T> &key) const
    {
        return Setting<T>(key, defaults()).value();
    }
    // Kept within what stays drawable, whatever was stored.
    double hoverAnimationIntensity() const { return std::clamp(m_intensity(), 0.0, 10.0); }
    double hoverAnimationDuration() const { return m_duration(); }
    DockPosition selectedPosition() const { return DockPosition::fromStoredText(m_position()); }

    // The animated state: hover 0 → 1 (a spring may overshoot), press 0 → 1.
    double hoverProgress() const;
    double clickProgress() const;
    // The animated effect in screen directions, the press included in its scale.
    HoverEffect currentEffect() const;
    // Paints a layer of the icon through the current effect: `paintLayer`
    // draws it untransformed into `layer`.
    void paintWithEffect(QPainter &painter, const QRectF &layer,
                         const std::function<void(QPainter &)> &paintLayer) const;
    // A tile of `size` at `ratio` with a clear border of device pixels:
    // `paint` draws into the square inside the border.
    static QImage makeTile(
        const QSizeF &size, qreal ratio, const std::function<void(QPainter &, const QRectF &square)> &paint);
    // Paints a tile from makeTile over `square` through the current effect of `layer`.
    void paintTile(QPainter &painter, const QRectF &layer, const QRectF &square, const QImage &tile) const;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void considerHoverSound();
    void showTooltip();
    void endIconClick();
    void resumeHoverSound();
    void playHoverSound();
    void playClickSound();
    void cancelTooltip();

    DockViewServices m_services;
    Setting<double> m_duration;
    Setting<double> m_intensity;
    Setting<QString> m_position;
    Setting<bool> m_showLabel;
    Setting<bool> m_playHoverSound;
    Setting<bool> m_playClickSound;
    Setting<double> m_volume;

    HoverAnimation m_selectedAnimation;
    double m_iconSize = 40.0;
    double m_overflowMargin = 0.0;
    bool m_verticalMode = false;
    ClickAction m_onClick;
    ContextMenuFactory m_contextMenuFactory;

    bool m_isHovered = false;
    bool m_isClicked = false;
    bool m_suppressHoverSound = false;
    bool m_pressed = false;
    std::optional<QDateTime> m_lastHoverSoundTime;
    QRectF m_iconScreenRect;
    std::optional<Scheduler::TaskId> m_tooltipWorkItem;
    AnimatedValue *m_hover;
    AnimatedValue *m_click;
    AbsoluteScreenGeometryReader *m_geometryReader;
};
