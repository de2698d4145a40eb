#include "themes/SubmitDockSheet.h"

#include "kit/Divider.h"
#include "kit/KitFont.h"
#include "kit/PlainLabel.h"
#include "kit/SymbolPainter.h"
#include "platform/Palette.h"
#include "themes/CommunityDockForm.h"
#include "themes/CommunityDockRequest.h"
#include "themes/DockEditorSheet.h"
#include "themes/SlidingSteps.h"
#include "themes/StepTwoView.h"
#include "themes/VantrelScreenshotView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int spacing = 16;
constexpr QSize sheetCoverPixels(1280, 720);
constexpr QSize stepCoverPixels(1920, 1080);

const QString stepOneText = QStringLiteral("Step 1: Fine tune the cover image.");
const QString stepTwoText = QStringLiteral(
    "Step 2: Provide a title and description for your dock. Once submitted, your unique creation will be showcased "
    "on our community website for all to admire and get inspired by.");

} // namespace

// A full-width button of the wizard: an optional symbol and the text (14,
// "PrimaryText") with 10 above and below, on a colour of the palette, with
// a grey outline; radius 8.
class SubmitDockSheet::WizardButton : public QAbstractButton {
public:
    WizardButton(const QString &text, const QString &fillName, QWidget *parent, const QString &symbol = {})
        : QAbstractButton(parent)
        , m_fillName(fillName)
        , m_symbol(symbol)
    {
        setText(text);
        setAccessibleName(text);
        setFont(KitFont::system(14));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override { return {120, fontMetrics().height() + 2 * 10}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QColor fill = Palette::color(m_fillName);
        painter.fillPath(shape, isDown() ? fill.darker(115) : fill);
        QColor outline(Qt::gray);
        outline.setAlphaF(0.3f);
        painter.strokePath(shape, QPen(outline, 1));

        const QColor ink = Palette::color(QStringLiteral("PrimaryText"));
        const int textWidth = fontMetrics().horizontalAdvance(text());
        const int symbolSize = m_symbol.isEmpty() ? 0 : fontMetrics().height() - 4;
        const int gap = m_symbol.isEmpty() ? 0 : 4;
        const int left = (width() - symbolSize - gap - textWidth) / 2;
        if (!m_symbol.isEmpty())
            SymbolPainter::paint(painter, QRectF(left, (height() - symbolSize) / 2.0, symbolSize, symbolSize), m_symbol, ink);
        painter.setPen(ink);
        painter.drawText(QRect(left + symbolSize + gap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

private:
    QString m_fillName;
    QString m_symbol;
};

SubmitDockSheet::SubmitDockSheet(
    CommunityDockForm &form, std::function<void()> onSubmit, const DockViewServices &coverServices, QWidget *presenter)
    : SheetFrame(QSize(sheetWidth, 0), presenter)
    , m_form(form)
    , m_onSubmit(std::move(onSubmit))
    , m_services(coverServices)
    , m_stepText(PlainLabel::wrapped(stepOneText, KitFont::system(13), this))
    , m_editor(new DockEditorSheet)
    , m_stepTwo(new StepTwoView(form))
    , m_steps(new SlidingSteps(m_editor, m_stepTwo, sheetWidth, this))
    , m_message(PlainLabel::wrapped(QString(), KitFont::system(13), this))
    , m_cancel(new WizardButton(QStringLiteral("Cancel"), QStringLiteral("LighterOnboardingButton"), this))
    , m_next(new WizardButton(QStringLiteral("Next"), QStringLiteral("SystemBlue"), this))
    , m_back(new WizardButton(
          QStringLiteral("Back"), QStringLiteral("LighterOnboardingButton"), this, QStringLiteral("chevron.left")))
    , m_submit(new WizardButton(QStringLiteral("Submit"), QStringLiteral("SystemBlue"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    body()->setSpacing(spacing);

    auto *header = new QVBoxLayout;
    header->setSpacing(spacing);
    header->addWidget(createHeader(QStringLiteral("Submit Your Dock")));
    QColor grey = Palette::color(QStringLiteral("SystemGray"));
    grey.setAlphaF(0.7f);
    PlainLabel::setColour(m_stepText, grey);
    header->addWidget(m_stepText);
    auto *divider = new QVBoxLayout;
    divider->setContentsMargins(0, 8, 0, 8);
    divider->addWidget(new Divider(this));
    header->addLayout(divider);
    body()->addLayout(header);

    body()->addWidget(m_steps);
    m_message->hide();
    body()->addWidget(m_message);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(spacing);
    for (QAbstractButton *button : {m_cancel, m_next, m_back, m_submit})
        buttons->addWidget(button);
    body()->addLayout(buttons);
    showStepButtons();

    connect(m_cancel, &QAbstractButton::clicked, this, &SheetFrame::dismiss);
    connect(m_next, &QAbstractButton::clicked, this, [this] { goToSubmitStep(1); });
    connect(m_back, &QAbstractButton::clicked, this, [this] { goToSubmitStep(0); });
    connect(m_submit, &QAbstractButton::clicked, this, &SubmitDockSheet::submitCommunityDock);
    connect(m_editor, &DockEditorSheet::scalesChanged, this, [this] { renderCoverImage(stepCoverPixels); });
    connect(m_steps, &SlidingSteps::stepAppeared, this, [this](int step) {
        if (step == 0)
            renderCoverImage(stepCoverPixels);
    });
}

SubmitDockSheet::~SubmitDockSheet() = default;

int SubmitDockSheet::currentStep() const
{
    return m_steps->currentStep();
}

void SubmitDockSheet::goToSubmitStep(int step)
{
    m_steps->setCurrentStep(step);
    m_stepText->setText(step == 0 ? stepOneText : stepTwoText);
    showStepButtons();
}

void SubmitDockSheet::showStepButtons()
{
    const bool first = currentStep() == 0;
    m_cancel->setVisible(first);
    m_next->setVisible(first);
    m_back->setVisible(!first);
    m_submit->setVisible(!first);
}

void SubmitDockSheet::renderCoverImage(QSize pixels)
{
    VantrelScreenshotView cover(m_editor->dockScale(), m_editor->dockAreaScale(), m_services);
    m_screenshotImage = renderViewToImage(cover, pixels.width(), pixels.height());
    m_editor->setScreenshotImage(m_screenshotImage);
}

void SubmitDockSheet::submitCommunityDock()
{
    // The reply may come after the sheet has closed: it then reaches only
    // the presenter's action, and only while the presenter lives.
    QPointer<SubmitDockSheet> sheet(this);
    QObject *context = parentWidget() ? static_cast<QObject *>(parentWidget()) : this;
    CommunityDockRequest::shared().submitCommunityDock(
        m_screenshotImage, m_form, *m_services.defaults, context,
        [sheet, onSubmit = m_onSubmit](const CommunityDockRequest::Outcome &outcome) {
            if (sheet)
                sheet->setSubmissionMessage(outcome.message, outcome.error);
            if (outcome.error)
                return;
            if (sheet)
                sheet->dismiss();
            if (onSubmit)
                onSubmit();
        });
}

void SubmitDockSheet::setSubmissionMessage(const QString &message, bool error)
{
    m_submissionMessage = message;
    m_submissionError = error;
    m_message->setText(message);
    PlainLabel::setColour(
        m_message, Palette::color(error ? QStringLiteral("SystemRed") : QStringLiteral("SystemGreen")));
    m_message->show();
}

void SubmitDockSheet::showEvent(QShowEvent *event)
{
    SheetFrame::showEvent(event);
    if (event->spontaneous() || m_screenshotImage)
        return;
    // After the sheet has drawn itself with "Rendering...": the sheet's own
    // cover first, then step 1's, whose full composition stays on show and is sent.
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderCoverImage(sheetCoverPixels);
            renderCoverImage(stepCoverPixels);
        },
        Qt::QueuedConnection);
}
