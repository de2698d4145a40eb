/*
 * Holds the first step of the submission wizard: a preview of the rendered cover above two scale
 * sliders. The preview fits the cover into a 16 : 9 frame and shows a busy indicator while it has
 * no image. Either slider's valueChanged is passed on as scalesChanged. The owner then reads
 * dockScale and dockAreaScale, renders a cover and hands it back through setScreenshotImage.
 * heightForWidth adds the preview's height to the slider row so a layout can size the step for a
 * given width.
 */
#include "themes/DockEditorSheet.h"

#include "kit/controls/CompactSlider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int spacing = 16;
constexpr int slidersBottomPadding = 12;
// The cover's shape: the preview is as high as a 16 : 9 picture of its width.
constexpr double coverAspect = 9.0 / 16.0;

CompactSlider *scaleSlider(const QString &title, QWidget *parent)
{
    // Continuous: every position of the drag is a value.
    auto *slider = new CompactSlider(SliderScale(0.5, 1.5, 0), title, SliderValueFormat::fractionDigits(2), parent);
    // Both sliders start in the middle of their 0.5 to 1.5 range.
    slider->setValue(1.0);
    return slider;
}

} // namespace

// The cover fitted into the preview's frame, or a busy indicator until there is one.
class DockEditorSheet::Preview : public QWidget {
public:
    explicit Preview(QWidget *parent)
        : QWidget(parent)
        , m_busy(new QWidget(this))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *column = new QVBoxLayout(m_busy);
        column->addStretch();
        auto *bar = new QProgressBar(m_busy);
        // A range of 0 to 0 makes the bar a busy indicator rather than a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedWidth(120);
        column->addWidget(bar, 0, Qt::AlignHCenter);
        QLabel *label = PlainLabel::create(QStringLiteral("Rendering..."), KitFont::system(13), m_busy);
        PlainLabel::setColour(label, Palette::color(QStringLiteral("SystemGray")));
        column->addWidget(label, 0, Qt::AlignHCenter);
        column->addStretch();
    }

    void setImage(const std::optional<QImage> &image)
    {
        m_image = image;
        // The busy overlay is shown only while there is no image at all. An image that is present
        // but null hides it, and paintEvent then draws nothing.
        m_busy->setVisible(!image);
        update();
    }

    // With a width of 602 the preferred height is qRound(602 × 0.5625) = qRound(338.625) = 339.
    QSize sizeHint() const override { return {602, heightForWidth(602)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width * coverAspect); }

protected:
    // The busy overlay always covers the whole preview, so its stretches keep the bar and label
    // centred at any size.
    void resizeEvent(QResizeEvent *) override { m_busy->setGeometry(rect()); }

    void paintEvent(QPaintEvent *) override
    {
        if (!m_image || m_image->isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The cover is scaled to fit without distortion and centred. For example, a 1920 × 1080
        // image in a 700 × 300 preview becomes 533.3 × 300 and is drawn at x = 83.3.
        const QSizeF fitted = QSizeF(m_image->size()).scaled(size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, *m_image);
    }

private:
    QWidget *m_busy;
    std::optional<QImage> m_image;
};

DockEditorSheet::DockEditorSheet(QWidget *parent)
    : QWidget(parent)
    , m_preview(new Preview(this))
    , m_dockScale(scaleSlider(QStringLiteral("Dock Scale"), this))
    , m_dockAreaScale(scaleSlider(QStringLiteral("Dock Width"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(m_preview);
    auto *sliders = new QHBoxLayout;
    sliders->setContentsMargins(0, 0, 0, slidersBottomPadding);
    sliders->addWidget(m_dockScale);
    sliders->addWidget(m_dockAreaScale);
    column->addLayout(sliders);

    // Both sliders feed the one signal, so listeners re-read both values whichever slider moved.
    for (CompactSlider *slider : {m_dockScale, m_dockAreaScale})
        connect(slider, &CompactSlider::valueChanged, this, &DockEditorSheet::scalesChanged);
}

double DockEditorSheet::dockScale() const
{
    return m_dockScale->value();
}

double DockEditorSheet::dockAreaScale() const
{
    return m_dockAreaScale->value();
}

void DockEditorSheet::setScreenshotImage(const std::optional<QImage> &image)
{
    m_preview->setImage(image);
}

int DockEditorSheet::heightForWidth(int width) const
{
    // This is the preview's height, plus the gap, plus one slider's height (the two sit side by
    // side), plus the bottom padding. For a width of 602 it is 339 + 16 + slider height + 12.
    return m_preview->heightForWidth(width) + spacing + m_dockScale->sizeHint().height() + slidersBottomPadding;
}
