/*
 * Tests the dock's extra views one at a time, without a full dock: folder, trash and shelf-file
 * icons, the shelf item's column, the factories that build them, menus, drops, hover effects and
 * sounds. Most tests create a ViewFixture, write settings through set(), build views from its
 * services and check sizes, strings, hover values, log lines or pixels. Several change a setting
 * after the view exists, to show that views follow later changes. FakeWorkspace records each open
 * or reveal as a line of text, and tests parse those lines back.
 */
#include "DockViewFixture.h"
#include "dock/icons/FileShelfItem.h"
#include "dock/icons/FolderIconView.h"
#include "dock/icons/TemporaryFileIconView.h"
#include "dock/icons/TrashIconView.h"
#include "dock/model/FileShelf.h"
#include "dock/model/TrashCan.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/FileDropZone.h"
#include "platform/xdg/TrashFolder.h"
#include "support/TestRegistry.h"

#include <QMenu>
#include <QSignalSpy>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A trash that opens at a fixed URL and never empties.
class FixedTrash : public TrashFolder {
public:
    // No entries, so the trash is shown empty.
    std::optional<QStringList> entries(QString *) const override { return QStringList(); }
    bool remove(const QString &, QString *) override { return true; }
    // The fixed URL lets a test check that clicking the trash opens exactly this address.
    QUrl url() const override { return QUrl(QStringLiteral("trash:///")); }
};

// A dock view's services with helpers for the extras' tests.
struct ViewFixture : DockViewFixture {
    // Converts the Latin-1 key and writes the value into the fixture's defaults, which views built
    // from services() read.
    void set(const char *key, const QVariant &value) { defaults.setValue(QString::fromLatin1(key), value); }

    // Icon size 40 and the Enlarge animation; no shelf is set, so tests that build shelf items set
    // context.shelf themselves.
    DockItemViewFactory::Context context(bool vertical = false)
    {
        return {services(), 40.0, HoverAnimation::Enlarge, vertical};
    }
};

Folder folder(const QString &name, const QString &path, const QString &color, std::optional<QString> icon = {})
{
    // Each folder gets a fresh random id; the foreground icon is absent unless given.
    return Folder{QUuid::createUuid(), name, path, color, std::move(icon)};
}

// Where the icon stands in its column: 0 alone, -1 below the room, 1 above it.
int iconPlace(QWidget *column, QWidget *icon)
{
    // The column must use a QVBoxLayout, because the cast is not checked. With the icon alone
    // there is no indicator room; otherwise index 0 means the icon sits above the room.
    auto *layout = static_cast<QVBoxLayout *>(column->layout());
    if (layout->count() == 1)
        return 0;
    return layout->indexOf(icon) == 0 ? 1 : -1;
}

} // namespace

class DockExtrasViewsTest : public QObject {
    Q_OBJECT
private slots:
    void indicatorRoomSide_data()
    {
        QTest::addColumn<bool>("indicators");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("place");
        QTest::newRow("bottom") << true << "Bottom Center" << 1;
        QTest::newRow("left") << true << "Left" << 1;
        QTest::newRow("top") << true << "Top Right" << 1;
        // Only Right places the icon below the room. The lower-case right gives 1, like the other
        // positions, so the match is case-sensitive.
        QTest::newRow("right") << true << "Right" << -1;
        QTest::newRow("right in other case") << true << "right" << 1;
        // With indicators off the column holds the icon alone, whatever the position.
        QTest::newRow("indicators off") << false << "Right" << 0;
    }

    void indicatorRoomSide()
    {
        QFETCH(bool, indicators);
        QFETCH(QString, position);
        QFETCH(int, place);
        ViewFixture f;
        f.set("CustomDockOpenAppsIndicator", indicators);
        f.set("CustomDockPosition", position);
        FileShelf shelf(f.defaults);
        const QUrl url = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
        FileShelfItem item(f.services(), shelf, url);
        QCOMPARE(iconPlace(&item, item.iconView()), place);

        // An item already on the dock follows a later change of either setting.
        f.set("CustomDockOpenAppsIndicator", !indicators);
        // Flips indicators and moves the position to Left when it was Right, otherwise to Right,
        // so the restore below is a real change for every row.
        f.set("CustomDockPosition", position == QLatin1String("Right") ? "Left" : "Right");
        FileShelfItem shown(f.services(), shelf, url);
        f.set("CustomDockOpenAppsIndicator", indicators);
        f.set("CustomDockPosition", position);
        // shown was built under the opposite settings, so matching place shows its column followed
        // both changes.
        QCOMPARE(iconPlace(&shown, shown.iconView()), place);
    }

    void shelfItemShowsTheLastPathComponent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // The '#' stays in the name, and a trailing slash must not yield an empty last component.
        QTest::newRow("file") << "/home/u/Report #2.pdf" << "Report #2.pdf";
        QTest::newRow("folder with trailing slash") << "/home/u/Music/" << "Music";
    }

    void shelfItemShowsTheLastPathComponent()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        ViewFixture f;
        FileShelf shelf(f.defaults);
        FileShelfItem item(f.services(), shelf, QUrl::fromLocalFile(path));
        QCOMPARE(item.iconView()->fileName(), name);
    }

    void folderOpensExactlyItsPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("hash and space") << "/home/u/Work #1/Drafts";
        QTest::newRow("query and percent") << "/home/u/100% done?";
    }

    void folderOpensExactlyItsPath()
    {
        QFETCH(QString, path);
        FakeWorkspace workspace;
        // Exactly one openUrl line is expected; the text after the prefix is parsed back as a URL.
        openFolder(path, workspace);
        QCOMPARE(workspace.log.size(), 1);
        const QUrl opened(workspace.log.first().mid(QStringLiteral("openUrl ").size()));
        QCOMPARE(opened.toLocalFile(), path);
        // With no fragment and no query, the '#' and '?' in the path were encoded rather than
        // taken as URL syntax.
        QVERIFY(!opened.hasFragment());
        QVERIFY(!opened.hasQuery());

        // An empty path opens nothing, so the log still holds one line.
        openFolder(QString(), workspace);
        QCOMPARE(workspace.log.size(), 1);
    }

    void extrasBuildFoldersTrashAndShelfFiles()
    {
        ViewFixture f;
        FixedTrash trashFolder;
        TrashCan can(trashFolder, f.workspace, f.beep, {});
        DockItemViews extras({}, can);
        QWidget parent;

        auto *folderIcon = qobject_cast<FolderIconView *>(extras.createFolderView(
            folder("Photos", "/home/u/My Photos #2", "PURPLE", QStringLiteral("photo")), f.context(true), &parent));
        QVERIFY(folderIcon);
        // The icon name keeps the colour as written, PURPLE, while color() returns it in lower
        // case.
        QCOMPARE(folderIcon->folderIcon(), QStringLiteral("Folder-PURPLE"));
        QCOMPARE(folderIcon->color(), QStringLiteral("purple"));
        QCOMPARE(folderIcon->foregroundIcon(), QStringLiteral("photo"));
        QVERIFY(folderIcon->verticalMode());
        // A side dock runs the row down the screen: the picture's width goes along the column.
        QCOMPARE(folderIcon->itemSize(), QSizeF(66, 34));
        folderIcon->handleIconClick();
        // takeFirst removes the open line, so the trash check below can compare the whole log with
        // one entry.
        QCOMPARE(QUrl(f.workspace.log.takeFirst().mid(QStringLiteral("openUrl ").size())).toLocalFile(),
                 QStringLiteral("/home/u/My Photos #2"));
        auto *plain = qobject_cast<FolderIconView *>(extras.createFolderView(folder("Plain", "/q", "Blue"), f.context(), &parent));
        QCOMPARE(plain->foregroundIcon(), QString());
        // A horizontal context gives the same size turned: 34 wide by 66 high, against 66 by 34 in
        // the side dock.
        QCOMPARE(plain->itemSize(), QSizeF(34, 66));

        auto *trash = qobject_cast<TrashIconView *>(extras.createTrashView(f.context(), &parent));
        QVERIFY(trash);
        trash->handleIconClick();
        // Clicking the trash opens FixedTrash's URL and nothing else.
        QCOMPARE(f.workspace.log, QStringList{QStringLiteral("openUrl trash:///")});

        FileShelf shelf(f.defaults);
        // The spy is attached before the first add, so the count of 1 covers exactly that add.
        QSignalSpy changed(&shelf, &DockShelf::changed);
        shelf.addFileToShelf(QUrl::fromLocalFile(QStringLiteral("/tmp/a")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shelf.files(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
        DockItemViewFactory::Context context = f.context();
        // context() sets no shelf, so it is set here before asking for a shelf item.
        context.shelf = &shelf;
        QVERIFY(qobject_cast<FileShelfItem *>(extras.createShelfFileView(shelf.files().first(), context, &parent)));
    }

    // The trash's stack is kept between paints and drawn again for a new look.
    void trashRedrawsItsStackForANewLook()
    {
        ViewFixture f;
        TrashIconView trash(f.services());
        trash.resize(trash.itemSize().toSize());
        // Each call renders into a fresh transparent image, so two results differ only if the
        // drawn pixels differ.
        const auto render = [&trash] {
            QImage image(trash.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            trash.render(&image);
            return image;
        };
        const QImage dark = render();
        // Two renders with no setting change must be pixel-equal.
        QCOMPARE(render(), dark);
        f.set("CustomDockTrashBackgroundTheme", "Vibrant");
        const QImage vibrant = render();
        QVERIFY(vibrant != dark);
        f.set("CustomDockCircularIcons", true);
        QVERIFY(render() != vibrant);
        f.set("CustomDockCircularIcons", false);
        f.set("CustomDockTrashBackgroundTheme", "Dark");
        // Restoring both settings must give back the first image exactly, so nothing kept between
        // paints can still show the Vibrant or circular look.
        QCOMPARE(render(), dark);
    }

    void extrasMenus()
    {
        ViewFixture f;
        int quits = 0;
        // Actions takes two callbacks; the first is left empty and the second counts quits.
        DockPartViews parts({{}, [&quits] { ++quits; }}, f.defaults);
        std::unique_ptr<QMenu> background(parts.createBackgroundMenu(nullptr));
        QCOMPARE(background->actions().size(), 3);
        // Triggering the last of the three background actions must call the counting callback
        // once.
        background->actions().last()->trigger();
        QCOMPARE(quits, 1);
    }

    void extrasTakeDropsOfFilesOnly()
    {
        ViewFixture f;
        DockPartViews parts({}, f.defaults);
        FileShelf shelf(f.defaults);
        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QVERIFY(!shelf.takesDrop(&text));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl(QStringLiteral("https://example.org"))});
        // A drop with URLs is taken even when one is not a local file; handling it keeps only the
        // local one.
        QVERIFY(shelf.takesDrop(&files));
        shelf.handleFileDrop(&files);
        QCOMPARE(shelf.files(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});

        // A stale count of 2 is stored while the shelf holds one file; viewShown must leave the
        // stored count at 1.
        f.set("CustomDockTemporaryFilesCount", 2);
        shelf.viewShown();
        QCOMPARE(f.defaults.intValue(QStringLiteral("CustomDockTemporaryFilesCount"), -1), 1);

        QWidget host;
        std::unique_ptr<QWidget> zone(parts.createDropZone(true, &host));
        // true asks for a vertical zone; the returned widget is cast unchecked to FileDropZone.
        QVERIFY(static_cast<FileDropZone *>(zone.get())->isVertical());
    }

    void hoverEffectsPerIcon_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<double>("trashScale");
        QTest::addColumn<double>("shelfScale");
        QTest::addColumn<double>("trashOffset");
        QTest::addColumn<double>("shelfOffset");
        // Enlarge at 1.2 scales the trash by 1.2 squared, 1.44, and the shelf file by 1.2; Shrink
        // at 0.9 gives the trash 0.8 / 0.9, about 0.889, and the shelf 0.8.
        QTest::newRow("Enlarge 1.2") << "Enlarge" << 1.2 << 1.44 << 1.2 << 0.0 << 0.0;
        QTest::newRow("Shrink 0.9") << "Shrink" << 0.9 << 0.8 / 0.9 << 0.8 << 0.0 << 0.0;
        // Move Up at intensity 1 shifts the trash by -7.5 and the shelf by -5; Move Down at 1.2
        // shifts the trash by 7.5 × 1.2 = 9, while the shelf moves 5, the distance it moved up at
        // intensity 1.
        QTest::newRow("Move Up") << "Move Up" << 1.0 << 1.0 << 1.0 << -7.5 << -5.0;
        QTest::newRow("Move Down 1.2") << "Move Down" << 1.2 << 1.0 << 1.0 << 9.0 << 5.0;
        QTest::newRow("Backdrop") << "Backdrop" << 1.0 << 1.0 << 1.0 << 0.0 << 0.0;
    }

    void hoverEffectsPerIcon()
    {
        QFETCH(QString, animation);
        QFETCH(double, intensity);
        QFETCH(double, trashScale);
        QFETCH(double, shelfScale);
        QFETCH(double, trashOffset);
        QFETCH(double, shelfOffset);
        ViewFixture f;
        f.set("CustomDockIconHoverAnimationIntensity", intensity);
        TrashIconView trash(f.services());
        TemporaryFileIconView shelf(f.services(), QStringLiteral("a.txt"), QIcon());
        FolderIconView folderIcon(f.services(), QStringLiteral("F"), QStringLiteral("Folder-Blue"), {}, QStringLiteral("blue"));
        for (DockIconView *icon : std::initializer_list<DockIconView *>{&trash, &shelf, &folderIcon}) {
            // All three icons get the same animation, vertical mode and a hover start; the folder
            // is checked against the trash's offsets.
            icon->setSelectedAnimation(HoverAnimations::played(animation));
            icon->setVerticalMode(true);
            icon->handleHover(true);
        }
        QCOMPARE(trash.hoverEffect().scale, trashScale);
        QCOMPARE(shelf.hoverEffect().scale, shelfScale);
        // Screen directions stay those of the horizontal dock.
        QCOMPARE(trash.hoverEffect().offset, QPointF(0, trashOffset));
        QCOMPARE(folderIcon.hoverEffect().offset, QPointF(0, trashOffset));
        QCOMPARE(shelf.hoverEffect().offset, QPointF(0, shelfOffset));
        QVERIFY(!trash.hoverEffect().backdrop);
        QVERIFY(!shelf.hoverEffect().backdrop);
        // Only the folder draws a backdrop, and only under the Backdrop animation.
        QCOMPARE(folderIcon.hoverEffect().backdrop, animation == QLatin1String("Backdrop"));
    }

    void shelfShadowHasFixedStrength()
    {
        ViewFixture f;
        f.set("CustomDockIconHoverAnimationIntensity", 1.2);
        TemporaryFileIconView shelf(f.services(), QStringLiteral("a.txt"), QIcon());
        shelf.setSelectedAnimation(HoverAnimation::Shadow);
        shelf.handleHover(true);
        // Even at intensity 1.2 the shelf's shadow alpha rounds to 0.70.
        QCOMPARE(qRound(shelf.hoverEffect().shadowColor.alphaF() * 100), 70);
    }

    void shelfSoundsOnLeaveWithItsOwnSpacing()
    {
        ViewFixture f;
        f.set("CustomDockIconHoverPlaySound", true);
        TrashIconView trash(f.services());
        TemporaryFileIconView shelf(f.services(), QStringLiteral("a.txt"), QIcon());
        trash.handleHover(true);
        shelf.handleHover(true);
        // Entering the trash and the shelf in turn plays two sounds, so one icon's sound does not
        // hold back the other's.
        QCOMPARE(f.sounds.names(), (QStringList{"IconHoverSound", "IconHoverSound"}));
        f.scheduler.advance(300ms);
        // 300 ms after the shelf's sound, leaving it adds no sound.
        shelf.handleHover(false);
        QCOMPARE(f.sounds.played.size(), 2);
        f.scheduler.advance(300ms);
        // At 600 ms, entering again plays a third sound.
        shelf.handleHover(true);
        QCOMPARE(f.sounds.played.size(), 3);
    }

    void trashSizeFollowsTheTile()
    {
        ViewFixture f;
        TrashIconView trash(f.services());
        // 34 by 34 with the tile background shown, 24 by 24 without it.
        QCOMPARE(trash.itemSize(), QSizeF(34, 34));
        f.set("CustomDockShowTrashBackground", false);
        QCOMPARE(trash.itemSize(), QSizeF(24, 24));
        // A NaN trash size must leave the size at 24 by 24.
        f.set("CustomDockTrashSize", qQNaN());
        QCOMPARE(trash.itemSize(), QSizeF(24, 24));
    }

    void shelfItemRevealsAndRemoves()
    {
        ViewFixture f;
        FileShelf shelf(f.defaults);
        const QUrl url = QUrl::fromLocalFile(QStringLiteral("/home/u/Report #2.pdf"));
        shelf.addFileToShelf(url);
        FileShelfItem item(f.services(), shelf, url);
        QCOMPARE(item.iconView()->fileName(), QStringLiteral("Report #2.pdf"));
        item.iconView()->handleIconClick();
        // The reveal line holds the plain path, not a URL, so '#' and the space appear as written.
        QCOMPARE(f.workspace.log, QStringList{QStringLiteral("reveal /home/u/Report #2.pdf")});
        // Revealing leaves the file on the shelf.
        QCOMPARE(shelf.temporaryFileList().size(), 1);

        const DockMenuEntries menu = item.fileShelfItemMenu();
        QCOMPARE(menu.size(), 2);
        QCOMPARE(menu.at(0).title, QStringLiteral("Reveal in Finder"));
        QCOMPARE(menu.at(1).title, QStringLiteral("Remove"));
        // Running the Remove entry's action takes the file off the shelf.
        menu.at(1).action();
        QVERIFY(shelf.temporaryFileList().isEmpty());
    }

};

VANTREL_TEST(DockExtrasViewsTest)
#include "DockExtrasViewsTest.moc"
