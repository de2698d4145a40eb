#pragma once

#include "platform/time/Scheduler.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <chrono>
#include <optional>

// The state of the floating box in which a host draws dropdown lists: what it
// shows, where, how large and at what scale. A page puts its list here and
// presents it; the host (PopoverHost) draws it; choosing or dismissing hides
// it again. Positions are in the host widget's coordinates.
class PopoverState : public QObject {
    Q_OBJECT
public:
    // How the host animates a change of scale.
    struct Transition {
        QEasingCurve curve;
        std::chrono::milliseconds duration;
    };

    static constexpr qreal hiddenScale = 0.95;

    explicit PopoverState(Scheduler &scheduler, QObject *parent = nullptr);
    ~PopoverState() override;

    bool isPresented() const { return m_isPresented; }
    void setPresented(bool presented);

    // The list to show, laid out by the opener; the state owns it from here on
    // and deletes it when the next content replaces it.
    QWidget *content() const { return m_content; }
    void setContent(QWidget *content);

    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);

    // The box's top-left corner in the host's coordinates.
    QPointF position() const { return m_position; }
    void setPosition(QPointF position);

    qreal scale() const { return m_scale; }
    std::optional<Transition> scaleTransition() const { return m_scaleTransition; }
    void setScale(qreal scale, std::optional<Transition> transition = {});

    // Grows the box to full size.
    void scaleUpPopover(std::optional<Transition> transition = {});
    // Shrinks the box over 0.05 s, then stops presenting it.
    void hidePopover();
    // Shows `content` in a box of `size` at `position`: it appears at 95 %
    // and grows to full size in 0.2 s. The page sets the list's highlight first.
    // The control that has the focus now (the list's button) gets it back, with
    // its focus ring, when the list leaves, unless the focus went elsewhere.
    void present(QWidget *content, QSizeF size, QPointF position);

    // The widget whose coordinates positions are given in; set by its PopoverHost.
    QWidget *host() const { return m_host; }
    void setHost(QWidget *host);
    // A widget's frame in the host's coordinates, for placing a list beside
    // the button that opens it (in its window's coordinates while there is no host).
    QRectF frameInHost(const QWidget *widget) const;

signals:
    // Any field was written.
    void changed();

private:
    void cancelPendingHide();
    void stopPresenting();
    void returnFocus();

    Scheduler &m_scheduler;
    bool m_isPresented = false;
    QPointer<QWidget> m_content;
    QSizeF m_size{200, 200};
    QPointF m_position{100, 100};
    qreal m_scale = hiddenScale;
    std::optional<Transition> m_scaleTransition;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_opener;
    std::optional<Scheduler::TaskId> m_pendingHide;
};
