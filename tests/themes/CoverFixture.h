#pragma once

#include "dock/DockViewFixture.h"
#include "dock/model/TrashCan.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/DockViewMakers.h"
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "platform/xdg/TrashFolder.h"
#include "themes/CommunityDockRequest.h"

#include <QDir>
#include <QImage>

// A dock for cover pictures: pinned applications with icons of their own and
// the real trash can and clock, on an empty trash.
struct CoverFixture {
    class EmptyTrash : public TrashFolder {
    public:
        std::optional<QStringList> entries(QString *) const override { return QStringList(); }
        bool remove(const QString &, QString *) override { return true; }
        QUrl url() const override { return {}; }
    };

    DockViewFixture dock;
    EmptyTrash trashFolder;
    TrashCan trash{trashFolder, dock.workspace, dock.beep, {}};
    // Submissions reach real servers, on real time.
    QtScheduler webTime;
    SystemHostLookup hostLookup;
    CommunityDockRequest submissions{webTime, hostLookup};

    CoverFixture()
    {
        for (const QString &name : {QStringLiteral("Mail"), QStringLiteral("Notes"), QStringLiteral("Music")})
            dock.pin(name);
        dock.run(QStringLiteral("Mail"));
    }
    DockViewServices services() { return dock.services(); }
    // The real trash can and clock, on the empty trash.
    DockViewMakers views()
    {
        return {[this] { return std::make_unique<DockItemViews>(std::function<void()>(), trash); },
                [this] { return std::make_unique<DockPartViews>(DockPartViews::Actions{}, dock.defaults); }};
    }

    // A plain red background, so that the dock's pixels are easy to tell.
    void paintDockRed()
    {
        dock.defaults.setValue(Keys::customDockBlendBackground.key(), false);
        dock.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#ff0000"));
        dock.defaults.setValue(Keys::customDockOpacity.key(), 1.0);
    }
};

// Keeps a picture for looking at by eye when VANTREL_PICTURES names a folder.
inline void keepPicture(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTREL_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}
