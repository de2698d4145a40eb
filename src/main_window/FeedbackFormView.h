#pragma once

#include "items/APIResponse.h"
#include "kit/pages/SheetFrame.h"

#include <QPointer>

class APIManager;
class Beep;
class ConfettiBurst;
class FieldFrame;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class RejectedAttempts;
class Scheduler;

// The sheet in which the user writes to the makers: a message and an
// optional e-mail address, sent to the web service's feedback form. An empty
// message is refused with a beep and a shake; a sent one is confirmed with
// confetti and the sheet closes itself; anything else shows an error alert.
class FeedbackFormView : public SheetFrame {
    Q_OBJECT
public:
    FeedbackFormView(APIManager &api, Scheduler &scheduler, Beep &beep, QWidget *presenter);
    ~FeedbackFormView() override;

    QPlainTextEdit *messageEditor() const { return m_messageEditor; }
    QLineEdit *emailField() const { return m_emailField; }
    QAbstractButton *sendButton() const { return m_sendButton; }
    ConfettiBurst *confetti() const { return m_confetti; }
    QMessageBox *errorAlert() const;

    // Refusals still being signalled; the editor's outline is red while any are.
    int attempts() const;
    int feedbackSubmitted() const { return m_feedbackSubmitted; }
    QString responseMessage() const { return m_responseMessage; }
    bool showingErrorAlert() const;

    // The send button's action, also Ctrl+Return.
    void submitFeedback();

private:
    void sendFeedback();
    void handleReply(const APIResult &result);
    void showErrorAlert();

    APIManager &m_api;
    Scheduler &m_scheduler;
    Beep &m_beep;
    QPlainTextEdit *m_messageEditor;
    QLineEdit *m_emailField;
    FieldFrame *m_messageFrame;
    RejectedAttempts *m_attempts;
    QAbstractButton *m_sendButton;
    ConfettiBurst *m_confetti;
    QPointer<QMessageBox> m_errorAlert;
    int m_feedbackSubmitted = 0;
    QString m_responseMessage;
};
