/*
 * Renders the dock's extra items to images and checks pixels and geometry, not only widget state.
 * ExtrasRow lays the clock, trash, two folders and a shelf file in a row and paints them over a
 * dark rounded background. WholeDock first writes position, clock style and colour settings into
 * the fixture's defaults, then builds a full DockView with an application, the folders, the trash
 * and a one-file shelf. Each test reads colours or item rectangles from these, and keep() saves
 * the images for a person to inspect when the render directory variable is set.
 */
#include "DockViewFixture.h"
#include "dock/icons/FolderIconView.h"
#include "dock/model/FileShelf.h"
#include "dock/model/TrashCan.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "platform/xdg/TrashFolder.h"
#include "support/FakeScheduler.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

namespace {

// Stands in for the desktop trash: it lists no entries, reports every removal as done and has an
// empty URL, so the trash view shows an empty trash and no real files are touched.
class NoTrash : public TrashFolder {
public:
    std::optional<QStringList> entries(QString *) const override { return QStringList(); }
    bool remove(const QString &, QString *) override { return true; }
    QUrl url() const override { return {}; }
};

// A row of the dock's extra items on a dark dock background.
class ExtrasRow : public QWidget {
public:
    // The context's shelf must be non-null and hold at least one file, because the fifth view is
    // built from its first entry; the clock comes from the part factory and the other four views
    // from the item factory, all parented to this row.
    ExtrasRow(DockItemViews &extras, DockPartViews &parts, const DockItemViewFactory::Context &context)
    {
        auto *row = new QHBoxLayout(this);
        // Horizontal margins of 12 and no vertical ones keep the first and last views clear of the
        // rounded corners drawn in render().
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(20);
        clock = parts.createClockView(context.services, this);
        trash = extras.createTrashView(context, this);
        blue = extras.createFolderView(Folder{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("/w"),
                                              QStringLiteral("Blue"), QStringLiteral("doc.text")},
                                       context, this);
        red = extras.createFolderView(Folder{QUuid::createUuid(), QStringLiteral("Music"), QStringLiteral("/m"),
                                             QStringLiteral("Red"), QStringLiteral("music.note")},
                                      context, this);
        file = extras.createShelfFileView(context.shelf->files().first(), context, this);
        for (QWidget *widget : {clock, trash, blue, red, file})
            row->addWidget(widget, 0, Qt::AlignVCenter);
        // A height of 66 matches the strip thickness WholeDock gives the dock.
        setFixedHeight(66);
    }

    QImage render()
    {
        // Resizes to the layout's size hint first, so the image covers exactly the five views plus
        // margins and spacing.
        adjustSize();
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(30, 30, 34));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(rect(), 16, 16);
        }
        // Passing only DrawChildren, without DrawWindowBackground, keeps the row's own background
        // from covering the dark rectangle.
        QWidget::render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Reads the pixel at a point given as fractions of a child's size, offset from the child's
    // top-left in row coordinates; for a view 34 pixels wide at x 100, a relative x of 0.3 gives
    // int(10.2) = 10, so column 110 is read.
    QColor colourAt(const QImage &image, QWidget *widget, QPointF relative) const
    {
        const QPoint topLeft = widget->mapTo(this, QPoint(0, 0));
        return image.pixelColor(topLeft + QPoint(int(relative.x() * widget->width()), int(relative.y() * widget->height())));
    }

    QWidget *clock;
    QWidget *trash;
    QWidget *blue;
    QWidget *red;
    QWidget *file;
};

// A dock view with an application, the trash can, two folders, a shelf file and the clock.
struct WholeDock {
    DockViewFixture fixture;
    NoTrash trashFolder;
    // Declared after fixture and trashFolder, because members are built in declaration order and
    // the can is constructed from both.
    TrashCan can{trashFolder, fixture.workspace, fixture.beep, {}};
    DockViewServices services;
    DockView view;

    // services is initialised by prepare(), which writes the settings and adds the app and folders
    // before fixture.services() is read; view comes after it, so the dock is built with these
    // settings in place. The view takes ownership of both factories and of the shelf.
    WholeDock(const QString &position, const QString &clockStyle)
        : services(prepare(position, clockStyle))
        , view(services, fixture.items(), std::make_unique<DockItemViews>(std::function<void()>(), can),
               std::make_unique<DockPartViews>(DockPartViews::Actions{}, fixture.defaults), shelf())
    {
        // A vertical dock gets a 66 by 700 strip and a horizontal one 700 by 66, so both
        // orientations have the same length to lay items along.
        view.resize(view.isVertical() ? QSize(66, 700) : QSize(700, 66));
        view.show();
        // Runs the events posted by the resize and show() before any test reads positions or
        // renders.
        QApplication::processEvents();
    }

    DockViewServices prepare(const QString &position, const QString &clockStyle)
    {
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockClockStyle.key(), clockStyle);
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#202024"));
        fixture.defaults.setValue(Keys::customDockBlendBackground.key(), false);
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 1.0);
        // Mail is both pinned and running, which gives the dock one application icon beside the
        // extras.
        fixture.pin(QStringLiteral("Mail"));
        fixture.run(QStringLiteral("Mail"));
        fixture.folders.addFolder(QStringLiteral("Work"), QStringLiteral("/w"), QStringLiteral("Blue"),
                                  QStringLiteral("doc.text"));
        fixture.folders.addFolder(QStringLiteral("Music"), QStringLiteral("/m"), QStringLiteral("Red"),
                                  QStringLiteral("music.note"));
        return fixture.services();
    }

    // Registers an icon for notes.txt in the fake workspace before shelving it, so the shelf file
    // view has an icon to draw; the file itself is never created.
    std::unique_ptr<DockShelf> shelf()
    {
        const QString document = fixture.home.filePath(QStringLiteral("notes.txt"));
        fixture.workspace.fileIcons.insert(document, QIcon::fromTheme(QStringLiteral("text-x-generic")));
        auto shelf = std::make_unique<FileShelf>(fixture.defaults);
        shelf->addFileToShelf(QUrl::fromLocalFile(document));
        return shelf;
    }

    // Maps the centre of the icon's item rectangle into view coordinates, so icons in different
    // rows can be compared with dockRect() and with each other.
    QPointF centreOf(const DockIconView *icon) const { return icon->mapTo(&view, icon->itemRect().center()); }

    QImage render()
    {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
};

// Saves nothing when the variable is unset or empty.
void keep(const QImage &image, const QString &name)
{
    // Pictures for a person to look at, when asked for.
    const QString folder = qEnvironmentVariable("VANTREL_RENDER_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

} // namespace

class DockExtrasRenderTest : public QObject {
    Q_OBJECT
private slots:
    void extrasLookLikeADock()
    {
        // Builds the services by hand rather than through DockViewFixture, with Still mode, a fake
        // scheduler and a fake workspace.
        TemporaryDefaults defaults;
        FakeScheduler scheduler;
        FakeWorkspace workspace;
        QTemporaryDir home;
        const QString document = home.filePath(QStringLiteral("notes.txt"));
        workspace.fileIcons.insert(document, QIcon::fromTheme(QStringLiteral("text-x-generic")));
        DockSettingsWatcher settingsWatcher(defaults);
        DockViewServices services;
        services.defaults = &defaults;
        services.settingsWatcher = &settingsWatcher;
        services.scheduler = &scheduler;
        services.workspace = &workspace;
        services.mode = DockViewServices::Mode::Still;
        NoTrash trashFolder;
        FakeBeep beep;
        TrashCan can(trashFolder, workspace, beep, {});
        DockItemViews extras({}, can);
        DockPartViews parts({}, defaults);
        FileShelf shelf(defaults);
        shelf.addFileToShelf(QUrl::fromLocalFile(document));

        // The context gives an icon size of 40, the Enlarge hover animation, a horizontal layout
        // and this shelf.
        ExtrasRow row(extras, parts, {services, 40.0, HoverAnimation::Enlarge, false, &shelf});
        const QImage digital = row.render();
        keep(digital, QStringLiteral("extras-digital.png"));

        // The "Dark" tile is a faint gray over the dock, the folders carry their colours.
        const QColor tile = row.colourAt(digital, row.trash, {0.08, 0.5});
        QVERIFY2(tile.lightness() > 35 && tile.lightness() < 90, qPrintable(tile.name()));
        const QColor blue = row.colourAt(digital, row.blue, {0.3, 0.6});
        // A 60-step margin between channels requires the folder colour to dominate, not just tint
        // a gray.
        QVERIFY2(blue.blue() > blue.red() + 60, qPrintable(blue.name()));
        const QColor red = row.colourAt(digital, row.red, {0.3, 0.6});
        QVERIFY2(red.red() > red.blue() + 60, qPrintable(red.name()));
        int whitePixels = 0;
        // QRect's right() and bottom() are inclusive, so these loops cover exactly the clock's
        // width and height; more than 20 bright pixels shows the digital text was drawn.
        const QRect clockArea(row.clock->mapTo(&row, QPoint(0, 0)), row.clock->size());
        for (int y = clockArea.top(); y <= clockArea.bottom(); ++y)
            for (int x = clockArea.left(); x <= clockArea.right(); ++x)
                whitePixels += digital.pixelColor(x, y).lightness() > 200;
        QVERIFY(whitePixels > 20);

        // Delivering posted queued calls after changing the stored style lets any queued reaction
        // to the setting run before the next render, without entering an event loop.
        defaults.setValue(QStringLiteral("CustomDockClockStyle"), QStringLiteral("analog"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        const QImage analog = row.render();
        keep(analog, QStringLiteral("extras-analog.png"));
        // The centre dot is white on the default black background.
        QCOMPARE(row.colourAt(analog, row.clock, {0.5, 0.5}).lightness() > 200, true);
    }

    void wholeDockInEveryOrientation_data()
    {
        QTest::addColumn<QString>("clockStyle");
        QTest::newRow("digital") << "digital";
        QTest::newRow("analog") << "analog";
    }

    void wholeDockInEveryOrientation()
    {
        QFETCH(QString, clockStyle);
        // One distance between folder centres per position: index 0 for the bottom dock, index 1
        // for the left one.
        QList<double> folderDistances;
        for (const QString &position : {QStringLiteral("Bottom Center"), QStringLiteral("Left")}) {
            WholeDock dock(position, clockStyle);
            // The name uses the position's first word in lower case, so Bottom Center with digital
            // gives dock-bottom-digital.png.
            keep(dock.render(), QStringLiteral("dock-%1-%2.png").arg(position.section(QLatin1Char(' '), 0, 0).toLower(), clockStyle));

            const QList<FolderIconView *> folders = dock.view.findChildren<FolderIconView *>();
            // Exactly two folders shows that the ones added in prepare() appear once each.
            QCOMPARE(folders.size(), 2);
            const QPointF first = dock.centreOf(folders[0]);
            const QPointF second = dock.centreOf(folders[1]);
            folderDistances << QLineF(first, second).length();

            // Every extra stands inside the dock's strip.
            const QRectF strip = dock.view.dockRect();
            // findChildren searches recursively, so every icon in the dock is checked,
            // applications included, and its class name labels a failure.
            for (DockIconView *icon : dock.view.findChildren<DockIconView *>())
                QVERIFY2(strip.contains(dock.centreOf(icon)), icon->metaObject()->className());
        }
        // A side dock shows the same row turned: folders are as far apart as in a bottom dock.
        QCOMPARE(folderDistances[1], folderDistances[0]);
    }

    // The room under a folder's picture is the indicator's, not the folder's.
    void folderReactsOnlyOverItsPicture()
    {
        WholeDock dock(QStringLiteral("Bottom Center"), QStringLiteral("digital"));
        FolderIconView *folder = dock.view.findChildren<FolderIconView *>().first();
        QWidget *row = folder->parentWidget();
        const QRectF picture = folder->hitArea().translated(folder->pos());
        const QRectF frame = folder->itemRect().translated(folder->pos());
        // The gap must exceed 4 pixels, so the second probe, 2 pixels above the frame's bottom,
        // falls inside the frame but below the picture.
        QVERIFY(frame.bottom() - picture.bottom() > 4);

        QTest::mouseMove(row, picture.center().toPoint());
        QVERIFY(folder->isHovered());
        QTest::mouseMove(row, QPointF(frame.center().x(), frame.bottom() - 2).toPoint());
        QVERIFY(!folder->isHovered());
    }
};

VANTREL_TEST(DockExtrasRenderTest)
#include "DockExtrasRenderTest.moc"
