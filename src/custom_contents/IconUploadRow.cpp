/*
 * Builds the icon section of a form. The upload button asks the injected chooser for a path, and
 * the answer goes through `IconUpload::read`. Its bytes replace the kept image, its message fills
 * the status line, and a failure raises `uploadFailed` so the form shows its alert. The last good
 * image stays until another good file replaces it.
 */
#include "custom_contents/IconUploadRow.h"

#include "custom_contents/ContentParts.h"
#include "custom_contents/IconUpload.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/WideButton.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using ContentParts::plainLabel;

namespace {

// The site that the hint points to for ready-made application icons.
const QString iconCollection = QStringLiteral("iconarchive.com");

// "Upload Icon" with its symbol, 30 high with 6 above and below, on "OnboardingButton".
class UploadButton : public WideButton {
public:
    explicit UploadButton(QWidget *parent)
        : WideButton(QStringLiteral("Upload Icon"), QStringLiteral("OnboardingButton"), 30, 6, parent)
    {
        setFont(KitFont::system(13));
    }

protected:
    void paintLabel(QPainter &painter, const QRectF &rect, const QColor &colour) override
    {
        const QFontMetricsF metrics(font());
        const qreal symbol = 14;
        const qreal spacing = 6;
        // Symbol and text are centred as one block, kept 14 inside each side. For text 70 wide the
        // block is 14 + 6 + 70 = 90; in an 80-wide button it is 52, which leaves 32 for the text,
        // cut at its end.
        const qreal width = std::min(rect.width() - 28, symbol + spacing + metrics.horizontalAdvance(text()));
        const qreal left = rect.center().x() - width / 2;
        SymbolPainter::paint(painter, QRectF(left, rect.center().y() - symbol / 2, symbol, symbol),
            QStringLiteral("square.and.arrow.up"), colour);
        painter.setPen(colour);
        painter.setFont(font());
        const QRectF label(
            left + symbol + spacing, rect.top(), std::max<qreal>(0, width - symbol - spacing), rect.height());
        painter.drawText(
            label, Qt::AlignLeading | Qt::AlignVCenter, metrics.elidedText(text(), Qt::ElideRight, label.width()));
    }
};

} // namespace

IconUploadRow::IconUploadRow(ContentChoosers choosers, int spaceBelowButton, QWidget *parent)
    : QWidget(parent)
    , m_choosers(std::move(choosers))
    , m_uploadButton(new UploadButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(
        plainLabel(QStringLiteral("Icon"), KitFont::system(13, QFont::Medium), QStringLiteral("SystemGray"), this));
    layout->addWidget(m_uploadButton);
    layout->addSpacing(spaceBelowButton);

    auto *hint
        = plainLabel(QStringLiteral("Please select a .png or .icns file to upload. We recommend finding one from ")
                + iconCollection + QLatin1Char('.'),
            KitFont::caption(), QStringLiteral("SystemGray"), this);
    hint->setWordWrap(true);
    hint->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(hint);

    m_status = plainLabel(QString(), KitFont::caption(), QStringLiteral("SystemGray"), this);
    m_status->setWordWrap(true);
    // Hidden until a message is set, so the empty line takes no room.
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
    PlainLabel::setColour(
        m_status, Palette::color(failure ? QStringLiteral("SystemRed") : QStringLiteral("SystemGreen")));
    // An empty message hides the line again.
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
    // Only a usable file replaces the kept bytes; a failed read leaves the previous icon in place.
    if (upload.png)
        m_uploadedImage = upload.png;
    if (!upload.message.isEmpty())
        setResponseMessage(upload.message, upload.failed);
    if (upload.failed)
        emit uploadFailed();
}
