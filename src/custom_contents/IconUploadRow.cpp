#include "custom_contents/IconUploadRow.h"

#include "custom_contents/IconUpload.h"
#include "kit/KitFont.h"
#include "kit/SymbolPainter.h"
#include "platform/Palette.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The site that the hint points to for ready-made application icons.
const QString iconCollection = QStringLiteral("iconarchive.com");

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// "Upload Icon" with its symbol, 30 high across the row, on "OnboardingButton".
class UploadButton : public QAbstractButton {
public:
    explicit UploadButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Upload Icon"));
        setFont(KitFont::system(13));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override { return {160, 30}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QColor fill = Palette::color(QStringLiteral("OnboardingButton"));
        if (isDown())
            fill = fill.darker(110);
        painter.fillPath(shape, fill);
        QColor outline(Qt::gray);
        outline.setAlphaF(0.3f);
        painter.strokePath(shape, QPen(outline, 1));

        const QColor text = Palette::color(QStringLiteral("PrimaryText"));
        const QFontMetricsF metrics(font());
        const qreal symbol = 14;
        const qreal spacing = 6;
        const qreal width = symbol + spacing + metrics.horizontalAdvance(this->text());
        const qreal left = (width < rect().width() - 28) ? (rect().width() - width) / 2 : 14;
        SymbolPainter::paint(painter, QRectF(left, (height() - symbol) / 2, symbol, symbol),
                             QStringLiteral("square.and.arrow.up"), text);
        painter.setPen(text);
        painter.drawText(QRectF(left + symbol + spacing, 0, width - symbol - spacing + 1, height()),
                         Qt::AlignLeading | Qt::AlignVCenter, this->text());
    }
};

} // namespace

IconUploadRow::IconUploadRow(ContentChoosers choosers, int spaceBelowButton, QWidget *parent)
    : QWidget(parent)
    , m_choosers(std::move(choosers))
    , m_uploadButton(new UploadButton(this))
{
    const QColor gray = Palette::color(QStringLiteral("SystemGray"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(plainLabel(QStringLiteral("Icon"), KitFont::system(13, QFont::Medium), gray, this));
    layout->addWidget(m_uploadButton);
    layout->addSpacing(spaceBelowButton);

    auto *hint = plainLabel(QStringLiteral("Please select a .png or .icns file to upload. We recommend finding one from ")
                                + iconCollection + QLatin1Char('.'),
                            KitFont::caption(), gray, this);
    hint->setWordWrap(true);
    hint->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(hint);

    m_status = plainLabel(QString(), KitFont::caption(), gray, this);
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);

    connect(m_uploadButton, &QAbstractButton::clicked, this, &IconUploadRow::chooseIcon);
}

QString IconUploadRow::responseMessage() const
{
    return m_status->text();
}

void IconUploadRow::setResponseMessage(const QString &message, bool failure)
{
    m_status->setText(message);
    QPalette colours = m_status->palette();
    colours.setColor(QPalette::WindowText, Palette::color(failure ? QStringLiteral("SystemRed") : QStringLiteral("SystemGreen")));
    m_status->setPalette(colours);
    m_status->setVisible(!message.isEmpty());
}

void IconUploadRow::chooseIcon()
{
    if (m_choosers.iconFile)
        m_choosers.iconFile(this, [row = QPointer<IconUploadRow>(this)](const QString &path) {
            if (row)
                row->handleChosenIcon(path);
        });
}

void IconUploadRow::handleChosenIcon(const QString &path)
{
    const IconUpload upload = IconUpload::read(path);
    if (upload.png)
        m_uploadedImage = upload.png;
    if (!upload.message.isEmpty())
        setResponseMessage(upload.message, upload.failed);
    if (upload.failed)
        emit uploadFailed();
}
