#include "DockViewFixture.h"

#include "dock/model/DockItemFeed.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockView.h"
#include "items/DockApplications.h"
#include "items/SettingsKeys.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A workspace that counts the reads of its running applications.
class CountingWorkspace : public FakeWorkspace {
public:
    QList<RunningApplication> runningApplications() const override
    {
        ++reads;
        return FakeWorkspace::runningApplications();
    }
    mutable int reads = 0;
};

// The stores and clock one dock reads its items from.
struct Sources {
    TemporaryDefaults defaults;
    FakeScheduler scheduler;
    CountingWorkspace workspace;
    QTemporaryDir home;
    AppIconCache icons{workspace};
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    ExcludedAppsManager excluded{defaults};
    FolderManager folders{defaults};
    DockSettingsWatcher settingsWatcher{defaults};

    DockSources sources() { return {workspace, included, excluded, icons, defaults}; }
    DockViewServices services() { return dockViewServicesOn(sources(), folders, settingsWatcher, scheduler); }
};

// A shelf holding the files the test gives it.
class FeedShelf : public DockShelf {
public:
    explicit FeedShelf(QList<QUrl> files)
        : m_files(std::move(files))
    {
    }
    QList<QUrl> files() const override { return m_files; }

private:
    QList<QUrl> m_files;
};

QStringList itemNames(const DockItemModel &model)
{
    QStringList itemNames;
    for (const DockItem &item : model.items())
        itemNames << (item.id.kind == DockItemKind::ShelfFile ? QStringLiteral("file") : item.name);
    return itemNames;
}

} // namespace

class DockItemFeedTest : public QObject {
    Q_OBJECT
private slots:
    // Every window shows the one feed: a change of the running applications
    // is read once, however many windows show it, and each shows it.
    void windowsReadTheWorkspaceOnce()
    {
        QList<int> readsPerChange;
        for (const int windows : {1, 3}) {
            Sources s;
            s.workspace.apps = {FakeWorkspace::app(QStringLiteral("Mail"))};
            DockItemFeed feed(s.sources(), s.folders, s.settingsWatcher, &s.scheduler);
            std::vector<std::unique_ptr<DockView>> views;
            for (int i = 0; i < windows; ++i)
                views.push_back(std::make_unique<DockView>(s.services(), &feed));
            s.scheduler.advance(1s);

            s.workspace.reads = 0;
            s.workspace.setApps(s.workspace.apps + QList{FakeWorkspace::app(QStringLiteral("Music"))});
            s.scheduler.advance(1s);
            QCoreApplication::sendPostedEvents();
            readsPerChange << s.workspace.reads;
            for (const auto &view : views)
                QCOMPARE(itemNames(view->items()), (QStringList{"Mail", "Music", ""}));
        }
        QVERIFY(readsPerChange[0] > 0);
        QCOMPARE(readsPerChange[1], readsPerChange[0]);
    }

    // The file shelf is each window's own: a file dropped on one display's
    // dock shows only there.
    void eachWindowKeepsItsOwnShelf()
    {
        Sources s;
        s.defaults.setValue(Keys::customDockShowTrash.key(), false);
        s.workspace.apps = {FakeWorkspace::app(QStringLiteral("Mail"))};
        DockItemFeed feed(s.sources(), s.folders, s.settingsWatcher);
        const QUrl file = QUrl::fromLocalFile(s.home.filePath(QStringLiteral("notes.txt")));
        DockView first(s.services(), &feed, {}, {}, std::make_unique<FeedShelf>(QList{file}));
        DockView second(s.services(), &feed);
        QCOMPARE(itemNames(first.items()), (QStringList{"Mail", "", "file"}));
        QCOMPARE(itemNames(second.items()), QStringList{"Mail"});
    }

    // With no dock view showing it (the dock switched off) the feed keeps
    // no timer and prints nothing; a view that comes looks a second later,
    // and once it goes the feed rests again.
    void aFeedNoViewShowsRests()
    {
        Sources s;
        DockItemFeed feed(s.sources(), s.folders, s.settingsWatcher, &s.scheduler);
        CapturedOutput output;
        s.workspace.setApps({FakeWorkspace::app(QStringLiteral("Mail"))});
        s.scheduler.advance(2s);
        QCOMPARE(s.scheduler.pendingCount(), 0);
        QVERIFY(output.lines().isEmpty());

        auto view = std::make_unique<DockView>(s.services(), &feed);
        s.scheduler.advance(1s);
        QCOMPARE(output.lines().filter(QStringLiteral("Apps updated!")).size(), 1);
        QCOMPARE(itemNames(view->items()), (QStringList{"Mail", ""}));

        view.reset();
        s.workspace.setApps({});
        s.scheduler.advance(3s);
        QCOMPARE(s.scheduler.pendingCount(), 0);
        QCOMPARE(output.lines().filter(QStringLiteral("Apps updated!")).size(), 1);
    }
};

VANTREL_TEST(DockItemFeedTest)
#include "DockItemFeedTest.moc"
