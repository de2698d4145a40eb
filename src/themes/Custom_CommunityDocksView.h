#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/view/DockViewMakers.h"
#include "themes/CommunityDockForm.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CommunityDockRequest;
class QLabel;
class SubmitDockSheet;

// The "Community Docks" tab of the custom pane: an introduction with a link
// to the community website and the button that opens the submission
// wizard. It keeps what the user typed into the wizard while it lives, and
// shows a green line after a successful submission.
class Custom_CommunityDocksView : public QWidget {
    Q_OBJECT
public:
    // The cover shows the views `coverViews` make, on `services`
    // (VantrelScreenshotView::coverServices()); `submissions` sends what the sheet submits.
    Custom_CommunityDocksView(const DockViewServices &services, DockViewMakers coverViews, bool customDockSupported,
        CommunityDockRequest &submissions, QWidget *parent = nullptr);

    const CommunityDockForm &form() const { return m_form; }
    bool isSheetPresented() const;
    SubmitDockSheet *sheet() const;
    // The green line's text while it shows.
    std::optional<QString> successMessage() const;

    void openSubmitSheet();
    void onCommunityDockSubmitted();
    void openCommunityWebsite();

private:
    class IntroImage;
    class SubmitButton;
    class StatusRow;

    QWidget *communityIntroCard();

    DockViewServices m_services;
    DockViewMakers m_coverViews;
    bool m_customDockSupported;
    CommunityDockRequest &m_submissions;
    CommunityDockForm m_form;
    QPointer<SubmitDockSheet> m_sheet;
    StatusRow *m_statusRow;
};
