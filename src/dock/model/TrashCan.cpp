/*
 * Acts on the user's trash for the dock. Opening makes sure the trash folder exists, then hands
 * its URL to the workspace. Emptying lists the entries and removes them one by one, reporting the
 * first error through a beep, a console line and the alert callback.
 */
#include "dock/model/TrashCan.h"

#include "platform/desktop/Workspace.h"
#include "platform/sound/Beep.h"
#include "platform/xdg/TrashFolder.h"

#include <QMessageBox>

#include <iostream>

TrashCan::TrashCan(TrashFolder &trash, Workspace &workspace, Beep &beep, Alert emptyFailedAlert)
    : m_trash(trash), m_workspace(workspace), m_beep(beep), m_emptyFailedAlert(std::move(emptyFailedAlert))
{
}

void TrashCan::openTrash()
{
    // A new account has no trash until something is deleted; the file
    // manager shows none that is missing.
    m_trash.create(nullptr);
    m_workspace.openUrl(m_trash.url());
}

void TrashCan::emptyTrash()
{
    QString error;
    // One failure path serves both listing and removing; `error` is captured by reference, so it
    // reports whatever the failing call wrote.
    const auto fail = [&] {
        m_beep.play();
        std::cout << "Failed to empty trash: " << error.toStdString() << std::endl;
        // An empty Alert skips the dialog, leaving only the beep and the log line.
        if (m_emptyFailedAlert)
            m_emptyFailedAlert(error);
    };

    const std::optional<QStringList> entries = m_trash.entries(&error);
    if (!entries) {
        fail();
        return;
    }
    for (const QString &entry : *entries) {
        if (!m_trash.remove(entry, &error)) {
            fail();
            return;
        }
    }
    // The desktop has no "Submarine" sound, so success is silent.
    std::cout << "Trash emptied successfully." << std::endl;
}

// Only builds the dialog; showEmptyFailedAlert runs it modally through exec.
std::unique_ptr<QMessageBox> TrashCan::emptyFailedAlert(const QString &error)
{
    auto alert = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Trash"),
                                               QStringLiteral("The Trash could not be emptied."), QMessageBox::Ok);
    alert->setInformativeText(error);
    alert->setWindowModality(Qt::ApplicationModal);
    return alert;
}

void TrashCan::showEmptyFailedAlert(const QString &error)
{
    emptyFailedAlert(error)->exec();
}
