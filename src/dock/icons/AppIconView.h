#pragma once

#include "dock/drawing/OpenAppsIndicator.h"
#include "dock/icons/DockIconView.h"

#include <QIcon>
#include <QImage>
#include <QPainterPath>

#include <optional>

// One application (or website, or the launcher item) in the dock: its icon,
// the open-application indicator, the notification badge and the shared
// hover and click behaviour. What a click does is the row's action.
class AppIconView : public DockIconView {
    Q_OBJECT
public:
    AppIconView(const DockViewServices &services, QWidget *parent = nullptr);
    ~AppIconView() override;

    void setAppIcon(const QIcon &icon);
    void setAppName(const QString &name);
    const QString &appName() const { return m_appName; }
    // A new path drops the count read for the old one and, on screen, reads again.
    void setFilePath(const std::optional<QString> &path);
    const std::optional<QString> &filePath() const { return m_filePath; }
    void setRunning(bool running);
    bool isRunning() const { return m_isRunning; }
    void setFrontmost(bool frontmost);
    bool isFrontmost() const { return m_isFrontmost; }
    // A hidden application's icon is drawn faded.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

    QSizeF itemSize() const override;
    // The indicator as it is drawn now, or nullopt when it is switched off.
    std::optional<OpenAppsIndicator> openAppsIndicator() const;
    // The indicator's centre in the icon's frame, as the screen shows it.
    QPointF indicatorCentre() const;
    // The icon square, centred in the icon's image layer.
    QRectF iconSquare() const;
    QPainterPath iconClip() const;

    qint64 badgeCount() const { return m_badgeCount; }
    bool showsBadge() const;
    void startBadgeRefresh();
    void refreshBadgeCount();
    void stopBadgeRefresh();

protected:
    QString hoverLabelText() const override { return m_appName; }
    QRectF iconArea() const override { return iconSquare(); }
    bool effectsTurnWithRow() const override { return true; }
    bool reportsMissingSound() const override { return false; }
    void hoverStateChanged() override;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct RowLayout;
    RowLayout rowLayout() const;
    bool revealsTitle() const;
    void paintBackdrop(QPainter &painter, const QRectF &layer) const;
    void paintBadge(QPainter &painter) const;
    void paintTitle(QPainter &painter, const QRectF &titleRect) const;
    void paintIndicator(QPainter &painter) const;
    void setBadgeCount(qint64 count);
    // Whether a read asks anything: there is a path and a way to read.
    bool readsBadge() const;
    // Whether later reads answer the same and print nothing while the file stays.
    bool badgeCountSettled() const;
    // While reads rest, a change to the file starts them again.
    void restBadgeReads();
    QPainterPath iconShape(const QRectF &square) const;
    const QImage &iconTile() const;

    // What the icon tile was last drawn from.
    struct TileSource {
        qint64 icon = 0;
        QSizeF size;
        qreal ratio = 0;
        bool circular = false;

        bool operator==(const TileSource &other) const = default;
    };

    QIcon m_appIcon;
    QString m_appName;
    std::optional<QString> m_filePath;
    bool m_isRunning = false;
    bool m_isFrontmost = false;
    bool m_dimmed = false;
    qint64 m_badgeCount = 0;
    std::optional<Scheduler::TaskId> m_badgeTimer;
    AnimatedValue *m_badgeAppearance;
    AnimatedValue *m_titleAppearance;
    mutable std::optional<TileSource> m_tileSource;
    mutable QImage m_tile;
};
