/*
 * A feedback sheet with a required message, an optional email, a send button, and a confetti burst
 * laid over the whole sheet. Send rejects a completely empty message; each rejection is counted,
 * and while the count is above zero the message frame is flagged. Otherwise both fields are posted
 * to the web service. A reply whose message is exactly "Success" fires confetti from the centre of
 * the send button and closes the sheet half a second later. Any other reply or a request error
 * opens the error alert, at most one at a time, and beeps.
 */
#include "main_window/FeedbackFormView.h"

#include "items/APIManager.h"
#include "kit/controls/Divider.h"
#include "kit/controls/FieldFrame.h"
#include "kit/controls/RejectedAttempts.h"
#include "kit/style/KitFont.h"
#include "main_window/ConfettiBurst.h"
#include "main_window/FormParts.h"
#include "main_window/ResponseText.h"
#include "platform/look/Palette.h"
#include "platform/sound/Beep.h"
#include "platform/time/Scheduler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <iostream>

namespace {

using namespace std::chrono_literals;

constexpr auto closesAfter = 500ms;
const QString success = QStringLiteral("Success");
const QString alertTitle
    = QStringLiteral("An error has occured. Please make sure you have a stable internet connection and try again.");

// Returns the system grey at the given alpha. 1.0 is used for section titles and 0.7 for the intro
// text.
QColor grey(qreal opacity)
{
    QColor colour = Palette::color(QStringLiteral("SystemGray"));
    colour.setAlphaF(float(opacity));
    return colour;
}

// A text field's look: no frame, no fill of its own, primary text.
void makePlain(QWidget *field)
{
    QPalette colours = field->palette();
    // A transparent base lets the surrounding FieldFrame's fill show through.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Palette::color(QStringLiteral("PrimaryText")));
    field->setPalette(colours);
    field->setFont(KitFont::system(13));
}

// Builds the title label above the field, 4 px apart, with no outer margins.
QWidget *section(const QString &title, QWidget *field)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(FormParts::label(title, KitFont::system(13, QFont::Medium), grey(1.0)));
    layout->addWidget(field);
    return box;
}

// Uses all five shapes and seven system colours; every other setting keeps its default (20 pieces,
// 300 px reach, 600 px fall).
ConfettiBurst::Settings confettiSettings()
{
    using Shape = ConfettiBurst::Shape;
    ConfettiBurst::Settings settings;
    settings.shapes = { Shape::circle, Shape::triangle, Shape::square, Shape::slimRectangle, Shape::roundedCross };
    for (const char *name :
        { "SystemBlue", "SystemRed", "SystemGreen", "SystemYellow", "SystemPink", "SystemPurple", "SystemOrange" })
        settings.colors << Palette::color(QString::fromLatin1(name));
    return settings;
}

} // namespace

FeedbackFormView::FeedbackFormView(APIManager &api, Scheduler &scheduler, Beep &beep, QWidget *presenter)
    : SheetFrame(QSize(550, 460), presenter)
    , m_api(api)
    , m_scheduler(scheduler)
    , m_beep(beep)
    , m_messageEditor(new QPlainTextEdit)
    , m_emailField(new QLineEdit)
    , m_messageFrame(new FieldFrame(m_messageEditor, QMargins(8, 8, 8, 8)))
    , m_attempts(new RejectedAttempts(m_messageFrame, scheduler, beep))
    , m_sendButton(createBottomButton(QStringLiteral("Send Feedback")))
    , m_confetti(new ConfettiBurst(confettiSettings(), this))
{
    // Tab goes on to the next field: the message is text, not a place for tabs.
    m_messageEditor->setTabChangesFocus(true);
    // The editor's own frame is turned off because FieldFrame draws the frame around it.
    m_messageEditor->setFrameShape(QFrame::NoFrame);
    makePlain(m_messageEditor);
    m_messageFrame->setFixedHeight(100);
    m_emailField->setFrame(false);
    m_emailField->setPlaceholderText(QStringLiteral("you@example.com"));
    // The sections' labels name the fields to a screen reader.
    m_messageEditor->setAccessibleName(QStringLiteral("Message"));
    m_emailField->setAccessibleName(QStringLiteral("Email (Optional)"));
    makePlain(m_emailField);
    auto *emailFrame = new FieldFrame(m_emailField, QMargins(6 + 8, 6, 6, 6));
    emailFrame->setFixedHeight(30);

    QVBoxLayout *column = body();
    column->setSpacing(16);
    column->addWidget(FormParts::padded(createHeader(QStringLiteral("Send Feedback")), QMargins(0, 8, 0, 0)));
    column->addWidget(FormParts::label(QStringLiteral("We'd love to hear how we can make Vantrel better. Fill out "
                                                      "the form below and we'll get back to you as soon as possible."),
        KitFont::system(13), grey(0.7)));
    column->addWidget(FormParts::padded(new Divider, QMargins(0, 8, 0, 8)));
    column->addWidget(section(QStringLiteral("Message"), m_messageFrame));
    column->addWidget(section(QStringLiteral("Email (Optional)"), emailFrame));
    // The stretch keeps the send button at the bottom of the fixed-size sheet.
    column->addStretch();
    column->addWidget(FormParts::padded(m_sendButton, QMargins(0, 0, 0, 8)));

    connect(
        m_attempts, &RejectedAttempts::countChanged, this, [this](int count) { m_messageFrame->setAlert(count > 0); });
    connect(m_sendButton, &QAbstractButton::clicked, this, &FeedbackFormView::submitFeedback);
    // The burst covers the sheet's rect, so pieces can fly anywhere over the form; clicks still
    // reach the form.
    m_confetti->setGeometry(rect());
}

FeedbackFormView::~FeedbackFormView() = default;

QMessageBox *FeedbackFormView::errorAlert() const
{
    return m_errorAlert;
}

bool FeedbackFormView::showingErrorAlert() const
{
    return m_errorAlert != nullptr;
}

int FeedbackFormView::attempts() const
{
    return m_attempts->count();
}

void FeedbackFormView::submitFeedback()
{
    // White space is a message too.
    if (m_messageEditor->toPlainText().isEmpty()) {
        // Nothing is sent, and the rejection is counted instead.
        m_attempts->reject();
        return;
    }
    sendFeedback();
}

void FeedbackFormView::sendFeedback()
{
    // The email is sent as typed, even when it is empty.
    const FormParameters parameters { { QStringLiteral("email"), m_emailField->text() },
        { QStringLiteral("message"), m_messageEditor->toPlainText() } };
    // The line is printed even when the sheet has closed meanwhile; nothing else happens then.
    m_api.postFormRequest(QStringLiteral("sendFeedback.php"), parameters, &m_api,
        [form = QPointer<FeedbackFormView>(this)](const APIResult &result) {
            std::cout << responseText(result).toStdString() << std::endl;
            if (form)
                form->handleReply(result);
        });
}

void FeedbackFormView::handleReply(const APIResult &result)
{
    // The reply text is kept for any result, including errors.
    m_responseMessage = responseText(result);
    const auto *response = std::get_if<APIResponse>(&result);
    // A reply with any message other than exactly "Success", or a request error, falls through to
    // the alert.
    if (response && response->message == success) {
        ++m_feedbackSubmitted;
        // The button's top-left is mapped into sheet coordinates and its rect's centre is taken.
        // For a 510×32 button at (20, 400), confetti starts at (275, 416).
        m_confetti->fire(QRectF(m_sendButton->mapTo(this, QPoint(0, 0)), m_sendButton->size()).center());
        // Bound to this sheet: a newer one is never closed by it.
        m_scheduler.singleShot(closesAfter, this, [this] { dismiss(); });
        return;
    }
    showErrorAlert();
    m_beep.play();
}

void FeedbackFormView::showErrorAlert()
{
    // While an alert is open, a further failure only beeps.
    if (m_errorAlert)
        return;
    // With plain-text format, the alert text is never read as rich text.
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QString(), alertTitle, QMessageBox::Ok, this);
    alert->setTextFormat(Qt::PlainText);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    m_errorAlert = alert;
    alert->open();
}
