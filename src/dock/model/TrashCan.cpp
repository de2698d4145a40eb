#include "dock/model/TrashCan.h"

#include "platform/Platform.h"
#include "platform/desktop/Workspace.h"
#include "platform/sound/Beep.h"
#include "platform/xdg/TrashFolder.h"

#include <QMessageBox>
#include <QPushButton>

#include <iostream>

TrashCan::TrashCan(TrashFolder &trash, Alert fullDiskAccessAlert)
    : m_trash(trash), m_fullDiskAccessAlert(std::move(fullDiskAccessAlert))
{
}

TrashCan &TrashCan::user()
{
    static TrashCan can(Platform::trashFolder());
    return can;
}

void TrashCan::openTrash()
{
    // A new account has no trash until something is deleted; the file
    // manager shows none that is missing.
    m_trash.create(nullptr);
    Platform::workspace().openUrl(m_trash.url());
}

void TrashCan::emptyTrash()
{
    QString error;
    const auto fail = [&] {
        Platform::beep().play();
        std::cout << "Failed to empty trash: " << error.toStdString() << std::endl;
        if (m_fullDiskAccessAlert)
            m_fullDiskAccessAlert();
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

void TrashCan::showFullDiskAccessAlert()
{
    QMessageBox alert(QMessageBox::Critical, QStringLiteral("Permission Required"),
                      QStringLiteral("Permission Required"));
    alert.setInformativeText(QStringLiteral("To empty the Trash, this app requires Full Disk Access. Please grant "
                                            "access in System Preferences."));
    QPushButton *openSettings = alert.addButton(QStringLiteral("Open Settings"), QMessageBox::AcceptRole);
    alert.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    alert.setDefaultButton(openSettings);
    alert.setWindowModality(Qt::ApplicationModal);
    // "Open Settings" has nothing to open: this desktop has no Full Disk Access setting.
    alert.exec();
}
