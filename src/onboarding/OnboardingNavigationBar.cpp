#include "onboarding/OnboardingNavigationBar.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/SymbolPainter.h"
#include "onboarding/AnimatedNumber.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"
#include "onboarding/PageDots.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

namespace {

using Curve = AnimatedNumber::Curve;
// Every change of page moves the bar's looks along this curve.
const Curve pageMove = Curve::easeInOut(0.5);

constexpr qreal barCornerRadius = 12;
constexpr int symbolSize = 12;

QFont buttonFont()
{
    return OnboardingStyle::font(12, QFont::Bold);
}

} // namespace

// The "chevron.left" symbol, white, or white at 40 % while there is no page
// before; then it is disabled, so that Tab passes it by and a screen reader
// hears it unavailable.
class OnboardingNavigationBar::BackButton : public QAbstractButton {
public:
    BackButton(Scheduler &scheduler, bool dimmed, QWidget *parent)
        : QAbstractButton(parent)
        , m_opacity(new AnimatedNumber(scheduler, dimmed ? 0.4 : 1, this))
    {
        setAccessibleName(QStringLiteral("Back"));
        setEnabled(!dimmed);
        FocusRing::setOutline(this, QMargins(8, 8, 8, 8), 8);
        setFixedSize(sizeHint());
        connect(m_opacity, &AnimatedNumber::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setDimmed(bool dimmed)
    {
        setEnabled(!dimmed);
        m_opacity->animateTo(dimmed ? 0.4 : 1, pageMove);
    }

    QSize sizeHint() const override
    {
        const int side = symbolSize + 2 * OnboardingStyle::defaultPadding;
        return QSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity->value());
        const QRectF symbol(
            QRectF(rect()).center() - QPointF(symbolSize, symbolSize) / 2, QSizeF(symbolSize, symbolSize));
        SymbolPainter::paint(painter, symbol, QStringLiteral("chevron.left"), Qt::white);
    }

private:
    AnimatedNumber *m_opacity;
};

// "Continue" or "Finish" in white on red, or on "OnboardingButton" at 70 %
// while it stands for the dock choice.
class OnboardingNavigationBar::ContinueButton : public QAbstractButton {
public:
    ContinueButton(Scheduler &scheduler, bool muted, QWidget *parent)
        : QAbstractButton(parent)
        , m_muted(new AnimatedNumber(scheduler, muted ? 1 : 0, this))
    {
        FocusRing::setOutline(this, QMarginsF(margin, margin, margin, margin).toMargins(), 8);
        connect(m_muted, &AnimatedNumber::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setMuted(bool muted) { m_muted->animateTo(muted ? 1 : 0, pageMove); }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(buttonFont());
        return QSizeF(metrics.horizontalAdvance(text()) + 2 * 20 + 2 * margin, metrics.height() + 2 * 12 + 2 * margin)
            .toSize();
    }

protected:
    // Drawn again only when its look changes: the window repaints it with
    // every frame.
    void paintEvent(QPaintEvent *) override
    {
        const qreal t = m_muted->value();
        if (t != m_pictureMuted || text() != m_pictureText) {
            m_picture = QImage();
            m_pictureMuted = t;
            m_pictureText = text();
        }
        const QImage &picture = OnboardingStyle::widgetPicture(m_picture, this, [this, t](QPainter &painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF label = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
            QPainterPath shape;
            shape.addRoundedRect(label, 8, 8);
            const QColor red = OnboardingStyle::red();
            const QColor muted
                = OnboardingStyle::withAlpha(OnboardingStyle::color(QStringLiteral("OnboardingButton")), 0.7);
            painter.fillPath(shape, OnboardingStyle::withAlpha(red, 1 - t));
            painter.fillPath(shape, OnboardingStyle::withAlpha(muted, t));
            painter.setPen(Qt::white);
            painter.setFont(buttonFont());
            painter.drawText(label, Qt::AlignCenter, text());
        });
        QPainter(this).drawImage(0, 0, picture);
    }

private:
    static constexpr qreal margin = 8;
    AnimatedNumber *m_muted;
    QImage m_picture;
    qreal m_pictureMuted = -1;
    QString m_pictureText;
};

OnboardingNavigationBar::OnboardingNavigationBar(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
    , m_back(new BackButton(*flow.services().scheduler, flow.currentPage() == 0, this))
    , m_dots(new PageDots(*flow.services().scheduler, OnboardingFlow::totalPages, flow.currentPage(), this))
    , m_continue(new ContinueButton(*flow.services().scheduler, flow.currentPage() == OnboardingFlow::ChooseDock, this))
    , m_returnKey(new QShortcut(QKeySequence(Qt::Key_Return), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(OnboardingStyle::defaultPadding, 0, 0, 0);
    layout->setSpacing(OnboardingStyle::defaultSpacing);
    layout->addWidget(m_back);
    layout->addSpacing(OnboardingStyle::defaultPadding);
    layout->addWidget(m_dots);
    layout->addStretch();
    layout->addWidget(m_continue);

    // Shortcuts of their own: a button's shortcut would click it only after
    // its pressed look has shown.
    auto *backspace = new QShortcut(QKeySequence(Qt::Key_Backspace), this);
    connect(backspace, &QShortcut::activated, &m_flow, &OnboardingFlow::goToPreviousPage);
    connect(m_back, &QAbstractButton::clicked, &m_flow, &OnboardingFlow::goToPreviousPage);
    connect(m_returnKey, &QShortcut::activated, &m_flow, &OnboardingFlow::continueOrFinishOnboarding);
    connect(m_continue, &QAbstractButton::clicked, &m_flow, &OnboardingFlow::continueOrFinishOnboarding);
    connect(&m_flow, &OnboardingFlow::currentPageChanged, this, &OnboardingNavigationBar::followPage);
    followPage();
}

QAbstractButton *OnboardingNavigationBar::backButton() const
{
    return m_back;
}

QAbstractButton *OnboardingNavigationBar::continueButton() const
{
    return m_continue;
}

void OnboardingNavigationBar::followPage()
{
    const int page = m_flow.currentPage();
    const bool choosing = page == OnboardingFlow::ChooseDock;
    m_back->setDimmed(page == 0);
    m_dots->setCurrent(page);
    m_continue->setText(page + 1 == OnboardingFlow::totalPages ? QStringLiteral("Finish") : QStringLiteral("Continue"));
    m_continue->setFixedSize(m_continue->sizeHint());
    m_continue->setMuted(choosing);
    // A disabled Continue leaves Return to the dock cards.
    m_continue->setEnabled(!choosing);
    m_returnKey->setEnabled(!choosing);
}

// The bar's shape is drawn once for each size: filled as a path for every
// frame of the window, its antialiased edges gave Qt spans enough to wake
// its painting thread pool.
void OnboardingNavigationBar::paintEvent(QPaintEvent *)
{
    const QImage &picture = OnboardingStyle::widgetPicture(m_shape, this, [this](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), barCornerRadius, barCornerRadius);
        painter.fillPath(shape, OnboardingStyle::withAlpha(Qt::black, 0.2));
    });
    QPainter(this).drawImage(0, 0, picture);
}
