#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/view/DockViewMakers.h"
#include "kit/pages/SheetFrame.h"
#include "platform/time/Scheduler.h"

#include <QImage>

#include <functional>
#include <optional>

class CommunityDockRequest;
class DockEditorSheet;
class QAbstractButton;
class QLabel;
class SlidingSteps;
class StepTwoView;
struct CommunityDockForm;

// The submission wizard: step 1 fine-tunes the cover, step 2 asks for the
// texts, Submit sends the dock. The form belongs to the presenter and
// outlives the sheet; the sheet's own state (step, scales, cover, message)
// starts afresh with each sheet. A successful submission closes the sheet
// and runs `onSubmit`, also when the reply comes after the sheet was closed,
// as long as the presenter lives.
class SubmitDockSheet : public SheetFrame {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 650;

    SubmitDockSheet(CommunityDockForm &form, std::function<void()> onSubmit, const DockViewServices &coverServices,
        DockViewMakers coverViews, bool customDockSupported, CommunityDockRequest &submissions, QWidget *presenter);
    ~SubmitDockSheet() override;

    int currentStep() const;
    void goToSubmitStep(int step);
    // A fresh cover from the current scales.
    void renderCoverImage();
    // The same once the scales have rested for a moment; earlier calls
    // before then come to nothing.
    void renderCoverOnceAtRest();
    void submitCommunityDock();

    const std::optional<QImage> &screenshotImage() const { return m_screenshotImage; }
    std::optional<QString> submissionMessage() const { return m_submissionMessage; }
    bool submissionError() const { return m_submissionError; }

    DockEditorSheet *editor() const { return m_editor; }
    StepTwoView *stepTwo() const { return m_stepTwo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    class WizardButton;

    void setSubmissionMessage(const QString &message, bool error);
    void showStepButtons();

    CommunityDockForm &m_form;
    std::function<void()> m_onSubmit;
    // The cover is drawn with these; their settings are also the theme sent.
    DockViewServices m_services;
    DockViewMakers m_coverViews;
    bool m_customDockSupported;
    CommunityDockRequest &m_submissions;
    std::optional<QImage> m_screenshotImage;
    std::optional<Scheduler::TaskId> m_pendingCover;
    std::optional<QString> m_submissionMessage;
    bool m_submissionError = false;

    QLabel *m_stepText;
    DockEditorSheet *m_editor;
    StepTwoView *m_stepTwo;
    SlidingSteps *m_steps;
    QLabel *m_message;
    QAbstractButton *m_cancel;
    QAbstractButton *m_next;
    QAbstractButton *m_back;
    QAbstractButton *m_submit;
};
