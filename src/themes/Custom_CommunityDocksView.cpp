/*
 * Builds the community-docks tab: an introduction card with an image, a title, a text and a link
 * to the community website, then a submit button and a green status row hidden at first. The
 * submit button opens at most one SubmitDockSheet at a time. It hands the sheet m_form, which the
 * tab owns, so the entries survive the sheet closing. The callback given to the sheet shows the
 * status row, scrolls it into view and clears the title, the description and the download flag.
 * The sheet's finished signal releases m_sheet so that the next click can open a new sheet.
 */
#include "themes/Custom_CommunityDocksView.h"

#include "items/ProductSite.h"
#include "kit/controls/PlainLabel.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/desktop/Workspace.h"
#include "platform/look/Palette.h"
#include "themes/SubmitDockSheet.h"
#include "themes/VantrelScreenshotView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// This is the only text the status row is given, so a visible row always means a successful
// submission.
const QString submittedMessage = QStringLiteral("Your dock has been submitted successfully!");

// Scrolls the area that holds `widget` until it shows whole, once the widget,
// just shown, is laid out.
void bringIntoView(QWidget *widget)
{
    // A zero-delay timer runs after the pending show and layout events. With `widget` as context,
    // the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, widget, [widget] {
        for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(ancestor)) {
                // Activating the layout now gives the row its final geometry before
                // ensureWidgetVisible measures it.
                if (QLayout *layout = area->widget()->layout())
                    layout->activate();
                // Only the nearest enclosing scroll area is scrolled. Without one, nothing
                // happens.
                area->ensureWidgetVisible(widget);
                return;
            }
        }
    });
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor withAlpha(QColor colour, float alpha)
{
    // The alpha is replaced, not multiplied, so any alpha the colour already had is lost.
    colour.setAlphaF(alpha);
    return colour;
}

// The card behind the introduction: "LighterOnboardingButton", radius 12, a faint grey outline.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1-pixel outline on pixel centres inside the widget, so
        // its edges are not clipped.
        const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12);
        painter.fillPath(shape, Palette::color(QStringLiteral("LighterOnboardingButton")));
        painter.strokePath(shape, QPen(withAlpha(Qt::gray, 0.2f), 1));
    }
};

} // namespace

// "DockExample" across the full width, its aspect ratio kept, corners rounded by 6.
class Custom_CommunityDocksView::IntroImage : public QWidget {
public:
    explicit IntroImage(QWidget *parent)
        : QWidget(parent)
        , m_svg(QStringLiteral(":/images/DockExample.svg"))
    {
        // The width expands, and the height follows from heightForWidth.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QSize natural = m_svg.defaultSize();
        // The height keeps the SVG's aspect ratio. For example, a natural size of 800 × 200 shown
        // 400 wide gives qRound(400 × 200 / 800) = 100. An SVG with an empty default size gives 0.
        return natural.isEmpty() ? 0 : qRound(double(width) * natural.height() / natural.width());
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The height comes from the aspect ratio, not the widget, so any extra height the layout
        // grants stays unpainted.
        const QRectF target(0, 0, width(), heightForWidth(width()));
        // Clipping to a rounded path is what rounds the picture's corners.
        painter.setClipPath(roundedRect(target, 6));
        m_svg.render(&painter, target);
    }

private:
    QSvgRenderer m_svg;
};

// "Submit Your Dock" with its symbol, white on blue, across the full width.
class Custom_CommunityDocksView::SubmitButton : public QAbstractButton {
public:
    explicit SubmitButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Submit Your Dock"));
        setAccessibleName(text());
        setFont(KitFont::system(14, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    // The height is one text line plus 12 pixels of padding above and below.
    QSize sizeHint() const override { return {200, fontMetrics().height() + 2 * 12}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor blue = Palette::color(QStringLiteral("SystemBlue"));
        // A pressed button is drawn with darker(115), a slightly darker blue.
        painter.fillPath(roundedRect(rect(), 8), isDown() ? blue.darker(115) : blue);
        const int symbol = fontMetrics().height();
        const int gap = 6;
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // The symbol, the gap and the text are centred as one group. For example, width 300,
        // symbol 17 and text 120 give left = (300 − 17 − 6 − 120) / 2 = 78.
        const int left = (width() - symbol - gap - textWidth) / 2;
        SymbolPainter::paint(painter, QRectF(left, (height() - symbol) / 2.0, symbol, symbol),
                             QStringLiteral("square.and.arrow.up"), Qt::white);
        painter.setPen(Qt::white);
        painter.drawText(QRect(left + symbol + gap, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// The green line after a successful submission.
class Custom_CommunityDocksView::StatusRow : public QWidget {
public:
    explicit StatusRow(QWidget *parent)
        : QWidget(parent)
        , m_message(
              PlainLabel::wrapped(QString(), KitFont::system(14), Palette::color(QStringLiteral("SystemGreen")), this))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(8);
        auto *symbol = new QLabel(this);
        // The check mark is one text line high and drawn at the screen's pixel ratio so it stays
        // sharp.
        const int size = m_message->fontMetrics().height();
        symbol->setPixmap(SymbolPainter::pixmap(QStringLiteral("checkmark.circle"),
                                                Palette::color(QStringLiteral("SystemGreen")), size, devicePixelRatioF()));
        // Top alignment keeps the symbol beside the first line when the message wraps.
        row->addWidget(symbol, 0, Qt::AlignTop);
        row->addWidget(m_message, 1);
    }

    QString message() const { return m_message->text(); }
    void setMessage(const QString &message) { m_message->setText(message); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The background is the same green at 10% opacity, behind the opaque green text.
        painter.fillPath(roundedRect(rect(), 8), withAlpha(Palette::color(QStringLiteral("SystemGreen")), 0.1f));
    }

private:
    QLabel *m_message;
};

Custom_CommunityDocksView::Custom_CommunityDocksView(
    const DockViewServices &services, DockViewMakers coverViews, bool customDockSupported,
    CommunityDockRequest &submissions, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_coverViews(std::move(coverViews))
    , m_customDockSupported(customDockSupported)
    , m_submissions(submissions)
    , m_statusRow(new StatusRow(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    column->addWidget(communityIntroCard());
    auto *submit = new SubmitButton(this);
    connect(submit, &QAbstractButton::clicked, this, &Custom_CommunityDocksView::openSubmitSheet);
    column->addWidget(submit);
    // The row stays hidden until the first submission; successMessage reads this hidden state.
    m_statusRow->hide();
    column->addWidget(m_statusRow);
    // The stretch keeps the content at the top when the tab is taller than its widgets.
    column->addStretch();
}

QWidget *Custom_CommunityDocksView::communityIntroCard()
{
    auto *card = new Card(this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const QColor text = Palette::color(QStringLiteral("PrimaryText"));

    column->addWidget(new IntroImage(card));
    column->addSpacing(12);
    column->addWidget(
        PlainLabel::wrapped(QStringLiteral("Submit Your Custom Dock"), KitFont::system(22, QFont::Bold), text, card));
    column->addWidget(
        PlainLabel::wrapped(QStringLiteral("Share your unique dock with the Vantrel community. After submission, "
                                           "your dock will be featured on our website for others to see and "
                                           "perhaps take inspiration from."),
            KitFont::system(14), withAlpha(text, 0.6f), card));
    column->addSpacing(4);

    const QString blue = Palette::color(QStringLiteral("SystemBlue")).name();
    auto *link = new QLabel(
        QStringLiteral("<a href=\"discover\" style=\"color: %1; text-decoration: none\">Browse Community Docks</a>").arg(blue),
        card);
    link->setTextFormat(Qt::RichText);
    link->setFont(KitFont::system(14));
    link->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link and Return follows it.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setAccessibleName(QStringLiteral("Browse Community Docks"));
    connect(link, &QLabel::linkActivated, this, &Custom_CommunityDocksView::openCommunityWebsite);
    column->addWidget(link, 0, Qt::AlignLeft);
    column->addSpacing(12);
    return card;
}

std::optional<QString> Custom_CommunityDocksView::successMessage() const
{
    // Whether the row is hidden is the only record of success; no separate flag is kept.
    if (m_statusRow->isHidden())
        return std::nullopt;
    return m_statusRow->message();
}

bool Custom_CommunityDocksView::isSheetPresented() const
{
    // This holds from openSubmitSheet until the sheet's finished signal resets m_sheet.
    return !m_sheet.isNull();
}

SubmitDockSheet *Custom_CommunityDocksView::sheet() const
{
    return m_sheet;
}

void Custom_CommunityDocksView::openSubmitSheet()
{
    // Repeated clicks while a sheet is open do nothing, so at most one sheet exists.
    if (m_sheet)
        return;
    // The sheet edits m_form itself. The callback captures `this`, and the sheet, as a child of
    // this tab, does not outlive it.
    m_sheet = new SubmitDockSheet(
        m_form, [this] { onCommunityDockSubmitted(); }, m_services, m_coverViews, m_customDockSupported, m_submissions, this);
    connect(m_sheet, &QDialog::finished, this, [this] { m_sheet = nullptr; });
    // open() shows the sheet window-modal and returns at once.
    m_sheet->open();
}

void Custom_CommunityDocksView::onCommunityDockSubmitted()
{
    // The message is set before the row is shown, so it never appears empty.
    m_statusRow->setMessage(submittedMessage);
    m_statusRow->show();
    bringIntoView(m_statusRow);
    // The author's display name is kept so that the next submission starts with it.
    m_form.dockTitle.clear();
    m_form.dockDescription.clear();
    m_form.isDownloadable = false;
}

void Custom_CommunityDocksView::openCommunityWebsite()
{
    // Opens the community presets page; the `workspace` pointer is used without a null check.
    m_services.workspace->openUrl(ProductSite::communityPresets());
}
