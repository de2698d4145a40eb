/*
 * Runs the submission wizard in a sheet whose body stacks a header, the sliding steps, a hidden
 * message label and a row of buttons. The cover is drawn off screen at 1920 × 1080 from the
 * editor's two scales, kept in m_screenshotImage, shown in the editor, and sent with the form on
 * Submit. Covers are drawn in three cases: once, queued, after the sheet first shows; whenever
 * step 1 slides back in; and 150 ms after the sliders stop moving. Cancel and Next appear on step
 * 1, Back and Submit on step 2. The submission reply sets a red or green message and, on success,
 * closes the sheet.
 */
#include "themes/SubmitDockSheet.h"

#include "kit/controls/Divider.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/WideButton.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"
#include "themes/CommunityDockForm.h"
#include "themes/CommunityDockRequest.h"
#include "themes/DockEditorSheet.h"
#include "themes/SlidingSteps.h"
#include "themes/StepTwoView.h"
#include "themes/VantrelScreenshotView.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int submitSpacing = 16;
// The cover on show in step 1 and sent with the dock.
constexpr QSize coverPixels(1920, 1080);
// How long the sliders rest before the cover is drawn for them.
constexpr std::chrono::milliseconds coverRest(150);

const QString stepOneText = QStringLiteral("Step 1: Fine tune the cover image.");
const QString stepTwoText = QStringLiteral(
    "Step 2: Provide a title and description for your dock. Once submitted, your unique creation will be showcased "
    "on our community website for all to admire and get inspired by.");

} // namespace

// A full-width button of the wizard: an optional symbol before the text
// (14) with 10 above and below, on a colour of the palette.
class SubmitDockSheet::WizardButton : public WideButton {
public:
    WizardButton(const QString &text, const QString &fillName, QWidget *parent, const QString &symbol = {})
        : WideButton(text, fillName, QFontMetrics(KitFont::system(14)).height(), 10, parent)
        , m_symbol(symbol)
    {
        setFont(KitFont::system(14));
        setPressedDarkness(115);
    }

protected:
    void paintLabel(QPainter &painter, const QRectF &rect, const QColor &colour) override
    {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // The symbol is 4 smaller than the font height and sits 4 before the text. The symbol, gap
        // and text are centred as one block. For a width of 300, text 40 wide and font height 17,
        // the symbol is 13 and left = (300 − 13 − 4 − 40) / 2 = 121 by integer division, so the
        // text starts at 138.
        const int symbolSize = m_symbol.isEmpty() ? 0 : fontMetrics().height() - 4;
        const int gap = m_symbol.isEmpty() ? 0 : 4;
        const int left = (int(rect.width()) - symbolSize - gap - textWidth) / 2;
        if (!m_symbol.isEmpty()) {
            SymbolPainter::paint(
                painter, QRectF(left, rect.center().y() - symbolSize / 2.0, symbolSize, symbolSize), m_symbol, colour);
        }
        painter.setPen(colour);
        // The text is drawn left-aligned right after the symbol and gap, centred vertically in the
        // button.
        painter.drawText(QRectF(left + symbolSize + gap, rect.top(), textWidth + 1, rect.height()),
            Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_symbol;
};

SubmitDockSheet::SubmitDockSheet(CommunityDockForm &form, std::function<void()> onSubmit,
    const DockViewServices &coverServices, DockViewMakers coverViews, bool customDockSupported,
    CommunityDockRequest &submissions, QWidget *presenter)
    : SheetFrame(QSize(sheetWidth, 0), presenter)
    , m_form(form)
    , m_onSubmit(std::move(onSubmit))
    , m_services(coverServices)
    , m_coverViews(std::move(coverViews))
    , m_customDockSupported(customDockSupported)
    , m_submissions(submissions)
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
    // Closing deletes the sheet, which is why the scales, cover and message start afresh with each
    // sheet, while the form, held by reference, survives.
    setAttribute(Qt::WA_DeleteOnClose);
    body()->setSpacing(submitSpacing);

    auto *header = new QVBoxLayout;
    header->setSpacing(submitSpacing);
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
    // The message stays hidden until a submission reply sets it.
    m_message->hide();
    body()->addWidget(m_message);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(submitSpacing);
    for (QAbstractButton *button : {m_cancel, m_next, m_back, m_submit})
        buttons->addWidget(button);
    body()->addLayout(buttons);
    // The constructor starts on step 1, so only Cancel and Next are shown at first.
    showStepButtons();

    connect(m_cancel, &QAbstractButton::clicked, this, &SheetFrame::dismiss);
    connect(m_next, &QAbstractButton::clicked, this, [this] { goToSubmitStep(1); });
    connect(m_back, &QAbstractButton::clicked, this, [this] { goToSubmitStep(0); });
    connect(m_submit, &QAbstractButton::clicked, this, &SubmitDockSheet::submitCommunityDock);
    connect(m_editor, &DockEditorSheet::scalesChanged, this, &SubmitDockSheet::renderCoverOnceAtRest);
    // Step 1 appears at once only after Back, so returning redraws the cover from the current
    // scales.
    connect(m_steps, &SlidingSteps::stepAppeared, this, [this](int step) {
        if (step == 0)
            renderCoverImage();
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

// A cover takes a tenth of a second to draw, longer than the steps of a drag
// take to come: the sliders follow the hand at once and the cover follows
// them once they have rested, drawn once for the whole drag.
void SubmitDockSheet::renderCoverOnceAtRest()
{
    // Each slider change cancels the pending draw and schedules a new one. Only the position where
    // the sliders come to rest is drawn.
    if (m_pendingCover)
        m_services.scheduler->cancel(*m_pendingCover);
    m_pendingCover = m_services.scheduler->singleShot(coverRest, this, [this] {
        // The pending id is cleared before drawing, so a later call does not try to cancel a task
        // that has already run.
        m_pendingCover.reset();
        renderCoverImage();
    });
}

void SubmitDockSheet::renderCoverImage()
{
    // A new cover view is built on the stack for each draw, from the sliders' values at the moment
    // of the draw.
    VantrelScreenshotView cover(
        m_editor->dockScale(), m_editor->dockAreaScale(), m_services, m_coverViews, m_customDockSupported);
    m_screenshotImage = renderViewToImage(cover, coverPixels.width(), coverPixels.height());
    m_editor->setScreenshotImage(m_screenshotImage);
}

void SubmitDockSheet::submitCommunityDock()
{
    // The reply may come after the sheet has closed: it then reaches only
    // the presenter's action, and only while the presenter lives.
    QPointer<SubmitDockSheet> sheet(this);
    // The presenter is the context when there is one; a sheet without a parent widget uses itself.
    QObject *context = parentWidget() ? static_cast<QObject *>(parentWidget()) : this;
    m_submissions.submitCommunityDock(
        m_screenshotImage, m_form, *m_services.defaults, context,
        [sheet, onSubmit = m_onSubmit](const CommunityDockRequest::Outcome &outcome) {
            if (sheet)
                sheet->setSubmissionMessage(outcome.message, outcome.error);
            // On an error the sheet stays open with the red message, so the user can change the
            // form and press Submit again.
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
    // Show events from the window system are skipped, and so is a sheet that already has a cover.
    // Only the first programmatic show starts a draw.
    if (event->spontaneous() || m_screenshotImage)
        return;
    // After the sheet has drawn itself with "Rendering...".
    QMetaObject::invokeMethod(
        this, [this] { renderCoverImage(); }, Qt::QueuedConnection);
}
