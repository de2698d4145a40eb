/*
 * Checks, for each listed control on the pane pages, that operating it changes the running dock,
 * either in its rendered picture or in the layout computed from stored defaults. Each data row
 * names a page, the row title, how to operate the control, an argument, settings preloaded before
 * the dock exists, and which effect to expect. Dock builds a DockView over a fixture holding a
 * pinned, running, frontmost Mail with badge 42, a running Terminal, the clock and an empty trash,
 * and hands pages a PaneServices sharing its defaults and scheduler. The test captures the picture
 * and layout, drives the control, then retries the comparison until it differs.
 */
#include "PageFixture.h"

#include "custom_settings/Custom_AppearanceSettings.h"
#include "custom_settings/Custom_GeneralSettings.h"
#include "custom_settings/Custom_InteractionSettings.h"
#include "custom_settings/NotificationSettings.h"
#include "custom_settings/StoredColorPicker.h"
#include "custom_settings/TimeSettings.h"
#include "custom_settings/TrashSettings.h"
#include "dock/DockViewFixture.h"
#include "dock/geometry/DockLayout.h"
#include "dock/icons/AppIconView.h"
#include "dock/model/TrashCan.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/ToggleSwitch.h"
#include "platform/xdg/TrashFolder.h"
#include "support/TestRegistry.h"

#include <QApplication>

namespace {

enum class Tab { general, appearance, interactions, time, notifications, trash };
// How a row's control is operated; it also decides which control type the row's widget is cast to.
enum class Action { toggle, sliderToEnd, segment, listRow, colour };
// drawn compares rendered images and laidOut compares layout strings.
enum class Effect { drawn, laidOut };

using PageValues = QMap<QString, QVariant>;

// A trash folder that always lists no entries, reports every removal as successful and has an
// empty URL, so the trash can needs no folder on disk.
class EmptyTrash : public TrashFolder {
public:
    std::optional<QStringList> entries(QString *) const override { return QStringList(); }
    bool remove(const QString &, QString *) override { return true; }
    QUrl url() const override { return {}; }
};

// Builds the page for a tab on the given services; null is returned only for a value outside the
// enum.
std::unique_ptr<QWidget> makeFollowedPage(Tab page, const PaneServices &services)
{
    switch (page) {
    case Tab::general:
        return std::make_unique<Custom_GeneralSettings>(services);
    case Tab::appearance:
        return std::make_unique<Custom_AppearanceSettings>(services);
    case Tab::interactions:
        return std::make_unique<Custom_InteractionSettings>(services);
    case Tab::time:
        return std::make_unique<TimeSettings>(services);
    case Tab::notifications:
        return std::make_unique<NotificationSettings>(services);
    case Tab::trash:
        return std::make_unique<TrashSettings>(services);
    }
    return nullptr;
}

// Time, notification and trash pages open their lists in the component popover and the rest in the
// main one; the wrong choice would send keys to a list that is not open.
PopoverState &popoverOf(Tab page, const PaneServices &services)
{
    if (page == Tab::time || page == Tab::notifications || page == Tab::trash)
        return *services.componentPopover;
    return *services.popover;
}

// Chooses a row of the open list with the keyboard.
void chooseInList(PopoverState &popover, int id)
{
    // Starts from 0 unless an item is highlighted, steps one row at a time with Down or Up to the
    // target, then presses Return; e.g. highlighted 1 and target 4 give three Down presses.
    int highlighted = 0;
    for (const DropdownItem *item : popover.content()->findChildren<DropdownItem *>()) {
        if (item->isHighlighted())
            highlighted = item->row().itemID;
    }
    for (; highlighted < id; ++highlighted)
        pressInList(popover, Qt::Key_Down);
    for (; highlighted > id; --highlighted)
        pressInList(popover, Qt::Key_Up);
    pressInList(popover, Qt::Key_Return);
}

// A dock with the clock, a running pinned application carrying a badge and
// in front, another running one, and the trash can.
struct Dock {
    DockViewFixture fixture;
    FakeShellRunner shell;
    NotificationCenter notifications;
    // Two popovers on the fixture's scheduler, matching the two that popoverOf chooses between.
    PopoverState popover { fixture.scheduler };
    PopoverState componentPopover { fixture.scheduler };
    EmptyTrash trashFolder;
    // The can takes members declared above it, which are constructed first.
    TrashCan can { trashFolder, fixture.workspace, fixture.beep, {} };
    std::unique_ptr<DockView> view;

    explicit Dock(const PageValues &settings)
    {
        // Row settings go into defaults before the view exists, so the dock starts from them.
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            fixture.defaults.setValue(it.key(), it.value());
        fixture.pin(QStringLiteral("Mail"));
        const QString mail = fixture.home.filePath(QStringLiteral("Mail.desktop"));
        fixture.badges.insert(mail, 42);
        const RunningApplication running
            = FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("org.example.Mail"), mail);
        fixture.workspace.apps.append(running);
        fixture.workspace.frontmost = running;
        fixture.run(QStringLiteral("Terminal"));
        // The view is built last, after the apps and the badge are in place, so its first layout
        // includes them.
        view = std::make_unique<DockView>(fixture.services(true), fixture.items(true),
            std::make_unique<DockItemViews>(std::function<void()>(), can),
            std::make_unique<DockPartViews>(DockPartViews::Actions {}, fixture.defaults));
        view->resize(1000, 120);
        view->show();
        QApplication::processEvents();
    }

    ~Dock()
    {
        // The view is destroyed first and the global pool drained, so no pool task is still
        // running while the remaining members are destroyed.
        view.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    // The pages on the dock's settings and time.
    PaneServices panes()
    {
        // Every service points at this Dock's members, so pages write to the same defaults the
        // dock reads; the result must not outlive the Dock.
        PaneServices services;
        services.defaults = &fixture.defaults;
        services.notifications = &notifications;
        services.scheduler = &fixture.scheduler;
        services.workspace = &fixture.workspace;
        services.shell = &shell;
        services.popover = &popover;
        services.componentPopover = &componentPopover;
        return services;
    }

    // The first app icon, expected to be Mail; value(0) yields null when the list is empty.
    AppIconView *mail() const { return view->appList()->appIcons().value(0); }

    QImage render()
    {
        // The clock takes its text at its next tick.
        fixture.scheduler.advance(std::chrono::seconds(1));
        QApplication::processEvents();
        // The badge is refreshed before drawing so a changed badge setting is painted.
        if (mail())
            mail()->startBadgeRefresh();
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        // A transparent fill makes two renders differ only in what the view draws.
        image.fill(Qt::transparent);
        view->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }

    QString layout()
    {
        // Lays out apart from the view: the stored settings with two application items, one
        // pinned, on a single 1440 by 900 display, so only settings changes can alter the result.
        DockLayoutInput input = DockLayoutInput::fromSettings(fixture.defaults);
        input.items = {DockItemKind::Application, DockItemKind::Application};
        input.pinnedCount = 1;
        const QRectF display(0, 0, 1440, 900);
        const DockLayout layout = computeDockLayout(input, { display }, display);
        QStringList parts;
        for (const QRectF &frame : layout.frames)
            parts << QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        // Each frame becomes "x,y wxh", joined by spaces and followed by the dock thickness, so
        // any change in a frame or in the thickness changes the string.
        return parts.join(u' ') + QStringLiteral(" thickness %1").arg(layout.dockThickness);
    }
};

} // namespace

Q_DECLARE_METATYPE(Tab)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Effect)

// A page control writes a key the dock reads: the dock's picture or its
// frame changes. A key spelt differently on either side fails here.
class DockFollowsThePagesTest : public QObject {
    Q_OBJECT
private slots:
    void dockFollowsTheControl_data()
    {
        QTest::addColumn<Tab>("page");
        QTest::addColumn<QString>("row");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<PageValues>("settings");
        QTest::addColumn<Effect>("effect");

        // Preloaded settings for rows whose effect is expected only with full width on, or with
        // background blending off.
        const PageValues fullWidth { { "CustomDockFullWidth", true } };
        const PageValues opaque { { "CustomDockBlendBackground", false } };
        // By default a row has no argument, preloads nothing and expects a drawn effect.
        const auto row = [](const char *name, Tab page, const char *title, Action action, QVariant argument = {},
                             PageValues settings = {}, Effect effect = Effect::drawn) {
            QTest::newRow(name) << page << QString::fromLatin1(title) << action << argument << settings << effect;
        };
        using enum Action;
        // For listRow and segment the argument is the index to pick; for colour it is the colour
        // to set.
        row("position", Tab::general, "Position", listRow, 0, {}, Effect::laidOut);
        row("offset", Tab::general, "Position Offset", sliderToEnd, {}, {}, Effect::laidOut);
        row("full width", Tab::general, "Full Width", toggle, {}, {}, Effect::laidOut);
        row("width multiplier", Tab::general, "Width Multiplier", sliderToEnd, {}, {}, Effect::laidOut);
        row("indicator", Tab::general, "Open App Indicator", toggle);
        row("app alignment", Tab::general, "App Alignment", listRow, 0, fullWidth);
        row("time alignment", Tab::general, "Date & Time Alignment", listRow, 0, fullWidth);

        row("opacity", Tab::appearance, "Background Opacity", sliderToEnd);
        row("blend", Tab::appearance, "Blend Background", toggle);
        row("background colour", Tab::appearance, "Background Color", colour, QColor(Qt::red), opaque);
        row("border", Tab::appearance, "Show Border Around Dock", toggle);
        row("corner radius", Tab::appearance, "Corner Radius", sliderToEnd);
        row("app spacing", Tab::appearance, "App Spacing", sliderToEnd);
        row("icon size", Tab::appearance, "App Icon Size", sliderToEnd);
        row("circular icons", Tab::appearance, "Circular App Icons", toggle);
        row("indicator colour", Tab::appearance, "Open App Indicator Color", colour, QColor(Qt::green));
        row("bright indicators", Tab::appearance, "Brighter Open App Indicator", toggle);
        row("rectangular indicator", Tab::appearance, "Rectangular Open App Indicator", toggle);
        row("inverted indicator", Tab::appearance, "Inverted Focused App Indicator", toggle);

        // Reserving screen space is switched on beforehand so the multiplier can move the layout.
        row("reserved space", Tab::interactions, "Reserved Space Multiplier", sliderToEnd, {},
            { { "CustomDockReserveScreenSpace", true } }, Effect::laidOut);
        // Hover effects show on the hovered icon; the duration only times them.
        row("hover animation", Tab::interactions, "Icon Hover Animation", listRow, 3);
        row("hover intensity", Tab::interactions, "Icon Hover Intensity", sliderToEnd);
        row("backdrop shape", Tab::interactions, "Icon Hover Backdrop Shape", segment, 1,
            { { "CustomDockIconHoverAnimation", "Backdrop" } });

        row("clock style", Tab::time, "Clock Style", segment, 0);
        row("date", Tab::time, "Show Date", toggle);
        row("time colour", Tab::time, "Text Color", colour, QColor(Qt::red));
        row("font size", Tab::time, "Font Size Adjustment", sliderToEnd);
        row("font weight", Tab::time, "Font Weight", listRow, 4);
        row("font design", Tab::time, "Font Design", listRow, 2);
        row("italic", Tab::time, "Italic", toggle);
        row("letter spacing", Tab::time, "Letter Spacing", sliderToEnd);
        row("upper case", Tab::time, "Uppercase", toggle);
        row("text shadow", Tab::time, "Text Shadow", toggle);
        row("colon", Tab::time, "Use Colon (:) as Time Separator", toggle);
        row("12-hour", Tab::time, "12-Hour Time Format", toggle);

        row("badge size", Tab::notifications, "Badge Size", segment, 2);
        row("badge corner", Tab::notifications, "Badge Alignment", listRow, 3);
        row("badge colour", Tab::notifications, "Background Color", listRow, 4);
        row("badge border", Tab::notifications, "Border", toggle);
        row("badge bold", Tab::notifications, "Bold Font Weight", toggle);
        row("badge square", Tab::notifications, "Square Badge Icon", toggle);

        row("trash background", Tab::trash, "Show Background", toggle);
        row("trash image", Tab::trash, "Trash Icon", listRow, 4);
        row("trash size", Tab::trash, "Trash Can Size", sliderToEnd);
        row("trash theme", Tab::trash, "Background Theme", listRow, 0);
    }

    void dockFollowsTheControl()
    {
        QFETCH(Tab, page);
        QFETCH(QString, row);
        QFETCH(Action, action);
        QFETCH(QVariant, argument);
        QFETCH(PageValues, settings);
        QFETCH(Effect, effect);

        Dock dock(settings);
        // Interaction rows act on hover effects, so Mail is put in its hovered state before the
        // first render.
        if (page == Tab::interactions)
            dock.mail()->handleHover(true);
        const QImage before = dock.render();
        const QString layoutBefore = dock.layout();

        auto widget = makeFollowedPage(page, dock.panes());
        widget->resize(700, 1200);
        widget->show();
        // Finds the row by title; a missing row, or one without a control, fails with the title
        // printed.
        QWidget *control = rowTitled(widget.get(), row) ? rowTitled(widget.get(), row)->control() : nullptr;
        QVERIFY2(control, qPrintable(row));
        switch (action) {
        case Action::toggle:
            static_cast<ToggleSwitch *>(control)->click();
            break;
        case Action::sliderToEnd: {
            auto *slider = static_cast<CompactSlider *>(control);
            // Clicks the last pixel column at half height, driving the slider to its far end.
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, slider->height() / 2));
            break;
        }
        case Action::segment: {
            auto *picker = static_cast<CustomSegmentedPicker *>(control);
            QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(argument.toInt()).center().toPoint());
            break;
        }
        case Action::listRow:
            // Opens the dropdown, then picks the entry by keyboard in the popover that page uses.
            static_cast<QAbstractButton *>(control)->click();
            chooseInList(popoverOf(page, dock.panes()), argument.toInt());
            break;
        case Action::colour:
            static_cast<StoredColorPicker *>(control)->setColor(argument.value<QColor>());
            break;
        }

        // The dock takes a turn's changes together, on the next turn.
        if (effect == Effect::laidOut)
            QTRY_VERIFY2(dock.layout() != layoutBefore, qPrintable(layoutBefore));
        else
            QTRY_VERIFY(dock.render() != before);
    }
};

VANTREL_TEST(DockFollowsThePagesTest)
#include "DockFollowsThePagesTest.moc"
