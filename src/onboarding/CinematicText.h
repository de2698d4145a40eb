#pragma once

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <optional>

class Scheduler;

// A title that comes into view from transparent and blurred to sharp, word by
// word or all at once, its glyphs filled with a vertical gradient (the first
// colour at the bottom, the last at the top, over the text colour white). The
// reveal starts `animationDelay` seconds after the text first comes on screen
// and runs once; word i starts i × 0.4 s after word 0. Every word keeps its
// place from the start, so the line never moves.
class CinematicText : public QWidget {
    Q_OBJECT
public:
    static constexpr double wordStagger = 0.4;
    static constexpr double hiddenBlur = 10;
    static constexpr qreal wordSpacing = 6;
    // The page's shadow under the glyphs.
    static constexpr qreal shadowRadius = 10;

    CinematicText(Scheduler &scheduler, const QString &text, const QFont &font, const QList<QColor> &gradientColors,
        bool animateIndividualWords, double animationDelay, double animationDuration, QWidget *parent = nullptr);

    // The onboarding's two kinds of title: a page title (36, heavy, grey to
    // white, word by word over 1 s) and the line under it (20, light, black at
    // 50 % to grey, all at once over 2 s, after `delay` seconds).
    static CinematicText *title(Scheduler &scheduler, const QString &text, QWidget *parent = nullptr);
    static CinematicText *subtitle(Scheduler &scheduler, const QString &text, double delay, QWidget *parent = nullptr);

    // `text` split at blanks only, empty pieces dropped: a line break stays
    // inside its word.
    static QStringList words(const QString &text);
    // How far piece `index` has come into view, 0 to 1, `sinceReveal` seconds
    // after the reveal began: an ease-out of `duration` seconds, started
    // `index` × 0.4 s late.
    static double revealProgress(double sinceReveal, int index, double duration);

    // The words, or the whole text as one piece.
    const QStringList &pieces() const { return m_texts; }
    double opacity(int piece) const;
    double blur(int piece) const;
    // Where the piece is drawn in the widget.
    QRectF pieceFrame(int piece) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double progress(int piece) const;
    void startReveal();
    void startFrames();
    bool revealed() const;
    void tick();
    void finishReveal();
    QPointF origin() const;
    void paintPieces(QPainter &painter) const;
    void drawPiece(QPainter &painter, int piece, QPointF topLeft) const;
    QImage pictureOf(int piece, qreal margin, QPointF shift = QPointF()) const;
    const QImage &sharpPiece(int piece, QPointF topLeft, QPointF *position) const;
    const QImage &blurredPiece(int piece, int level) const;
    const QImage &pieceShadow(int piece) const;

    Scheduler &m_scheduler;
    QFont m_font;
    QList<QColor> m_gradientColors;
    bool m_animateIndividualWords;
    double m_animationDelay;
    double m_animationDuration;
    QStringList m_texts;
    // Each piece's frame, relative to the row's top left.
    QList<QRectF> m_frames;
    QSizeF m_rowSize { 0, 0 };
    bool m_scheduled = false;
    std::optional<QDateTime> m_revealStart;
    bool m_revealOver = false;
    quint64 m_tick = 0;
    mutable QHash<quint64, QImage> m_blurred;
    mutable QHash<int, QImage> m_shadows;
    struct SharpPicture {
        QPointF shift;
        QImage image;
    };
    mutable QHash<int, SharpPicture> m_sharp;
    QImage m_revealedPicture;
};
