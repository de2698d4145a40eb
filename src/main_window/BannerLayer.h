#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>

class BannerCard;
class FadeEffect;
class QVariantAnimation;

// The timed banner over the whole main window: the window dimmed, and a
// banner card that drops in from the top edge. While it is presented it takes
// every click: one on the card is the card's tap, any other asks for the
// banner to be hidden.
class BannerLayer : public QWidget {
    Q_OBJECT
public:
    enum class Banner { communityPromo, update };

    explicit BannerLayer(QWidget *parent = nullptr);

    Banner banner() const { return m_banner; }
    void setBanner(Banner banner);

    bool isPresented() const { return m_presented; }
    // Fades and slides in or out over 0.6 s.
    void setPresented(bool presented);

    BannerCard *card() const { return m_card; }

    // `changed`, a widget beneath the layer, shows something new: while the
    // layer moves, that part of its picture of the window is painted anew
    // for the next frame, the rest is kept.
    void refreshBeneath(const QWidget *changed);

signals:
    void dismissRequested();
    void cardTapped();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setProgress(qreal progress);
    void layoutCard();
    void placeCard();
    void setMoving(bool moving);
    QPixmap grabBeneath() const;
    void paintBeneath(QPixmap &picture, const QRegion &region) const;
    QPixmap cardShadow() const;

    Banner m_banner = Banner::communityPromo;
    bool m_presented = false;
    // 0 gone … 1 in place.
    qreal m_progress = 0;
    BannerCard *m_card;
    FadeEffect *m_cardFade;
    QVariantAnimation *m_transition;
    // While the layer moves it dims this picture of the window beneath it,
    // taken once, rather than have every widget beneath repainted each frame.
    QPixmap m_backdrop;
    // What changed beneath since the picture was painted.
    QRegion m_staleBeneath;
    // The card's shadow, kept while the card keeps its size and colours.
    QPixmap m_shadow;
};
