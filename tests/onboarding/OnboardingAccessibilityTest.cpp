#include "OnboardingFixture.h"

#include "items/SettingsKeys.h"
#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "onboarding/CinematicText.h"
#include "onboarding/NewsletterAlert.h"
#include "onboarding/OnboardingNavigationBar.h"
#include "support/AccessibleWalk.h"
#include "support/RingWalk.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// What a user reads or works on a page: its texts and its controls.
QList<QWidget *> parts(QWidget *page)
{
    QList<QWidget *> found;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(page))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        const bool text = qobject_cast<CinematicText *>(widget)
            || (qobject_cast<QLabel *>(widget) && !static_cast<QLabel *>(widget)->text().isEmpty());
        if (text || (node && AccessibleWalk::isControl(node->role())))
            found << widget;
    }
    return found;
}

QString name(const QWidget *widget)
{
    const QString text
        = qobject_cast<const QLabel *>(widget) ? static_cast<const QLabel *>(widget)->text() : widget->accessibleName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), text.left(30));
}

// What is wrong with the page on screen: two of its parts overlapping, a part
// squeezed below its height or cut off by the page's edge where the page does
// not scroll, the page showing under the navigation bar.
QStringList layoutFaults(const OnboardingView &view)
{
    QStringList faults;
    QWidget *page = view.currentPage();
    const auto frameOf
        = [&view](const QWidget *widget) { return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size()); };
    const QList<QWidget *> shown = parts(page);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QWidget *part = shown.at(i);
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget *other = shown.at(j);
            if (part->isAncestorOf(other) || other->isAncestorOf(part))
                continue;
            if (frameOf(part).intersects(frameOf(other)))
                faults << name(part) + QStringLiteral(" overlaps ") + name(other);
        }
        const auto *label = qobject_cast<const QLabel *>(part);
        const int needed
            = label && label->wordWrap() ? label->heightForWidth(label->width()) : part->minimumSizeHint().height();
        if (part->height() < needed)
            faults << name(part) + QStringLiteral(" is %1 high and needs %2").arg(part->height()).arg(needed);
    }
    // Everything the page holds lies in its content, which its area shows
    // whole or scrolls.
    auto *area = page->findChild<QAbstractScrollArea *>();
    QWidget *shownArea = area ? area->viewport() : page;
    QWidget *content = area ? area->viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) : page;
    const bool scrolls = area && area->verticalScrollBar()->maximum() > 0;
    for (QWidget *part : shown) {
        if (!frameOf(content).contains(frameOf(part)))
            faults << name(part) + QStringLiteral(" lies outside its page");
        else if (!scrolls && !frameOf(shownArea).contains(frameOf(part)))
            faults << name(part) + QStringLiteral(" is cut off and the page does not scroll");
    }
    if (frameOf(shownArea).intersects(frameOf(view.navigationBar())))
        faults << QStringLiteral("the page shows under the navigation bar");
    return faults;
}

} // namespace

// The onboarding as a keyboard user and a screen-reader user meet it: Tab
// reaches and rings every control of every page (cards, option rows, the
// bar's buttons), Space works them, the reader names them and reads the
// titles; and every page lays out whole in the lowest window.
class OnboardingAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KitAccessibility::install();
        FocusRing::install();
    }

    void everyPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("locked");
        QTest::newRow("welcome") << int(OnboardingFlow::Welcome) << "Custom" << false;
        QTest::newRow("dock choice") << int(OnboardingFlow::ChooseDock) << "Custom" << false;
        QTest::newRow("dock choice, custom dock locked") << int(OnboardingFlow::ChooseDock) << "Custom" << true;
        QTest::newRow("presets") << int(OnboardingFlow::Presets) << "Custom" << false;
        QTest::newRow("personalise, custom dock") << int(OnboardingFlow::Personalize) << "Custom" << false;
        QTest::newRow("personalise, native Dock") << int(OnboardingFlow::Personalize) << "Native" << false;
    }
    void everyPage()
    {
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(bool, locked);
        ShownOnboarding o({}, !locked);
        Setting<QString>(Keys::appFocus, o.defaults).setValue(focus);
        o.goTo(page);
        const QStringList faults = RingWalk::keyboardAndReaderFaults(&o.view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The titles are read as the texts they are; the bar's back button by what it does.
        QStringList titles;
        for (CinematicText *title : o.view.currentPage()->findChildren<CinematicText *>()) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(title);
            QCOMPARE(node->role(), QAccessible::StaticText);
            titles << node->text(QAccessible::Name);
        }
        QVERIFY(!titles.isEmpty());
        QVERIFY2(!titles.first().isEmpty() && !titles.first().contains(u'\n'), qPrintable(titles.first()));
        QAbstractButton *back = o.view.navigationBar()->backButton();
        QAccessibleInterface *backNode = QAccessible::queryAccessibleInterface(back);
        QCOMPARE(backNode->text(QAccessible::Name), QStringLiteral("Back"));
        // With no page before, Back does nothing: no stop for Tab, and read as unavailable.
        const bool first = page == OnboardingFlow::Welcome;
        QCOMPARE(bool(backNode->state().disabled), first);
        QCOMPARE(TabWalk::cycle(&o.view).contains(back), !first);
    }

    // Each option row is reached by Tab and switched by Space, as a click
    // switches it, and reads as a check box that says whether it is on.
    void optionRowsWorkByKeyboard()
    {
        ShownOnboarding o;
        Setting<QString>(Keys::appFocus, o.defaults).setValue(QStringLiteral("Custom"));
        o.goTo(OnboardingFlow::Personalize);
        const QList<CustomOptionToggle *> rows = o.rows();
        QCOMPARE(rows.size(), 4);
        const QList<QWidget *> stops = TabWalk::cycle(&o.view);
        for (CustomOptionToggle *row : rows) {
            QVERIFY2(stops.contains(row), qPrintable(row->option().title));
            row->setFocus(Qt::TabFocusReason);
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
            QCOMPARE(node->role(), QAccessible::CheckBox);
            QCOMPARE(node->text(QAccessible::Name), row->option().title);
            QCOMPARE(node->text(QAccessible::Description), row->option().description);
            const bool before = row->isOn();
            QCOMPARE(bool(node->state().checked), before);
            QTest::keyClick(row, Qt::Key_Space);
            o.settle();
            QVERIFY2(row->isOn() != before, qPrintable(row->option().title));
            QCOMPARE(bool(node->state().checked), !before);
        }
        QVERIFY(o.flow().launchAtLogin());
        QVERIFY(o.flow().disableNativeDock());
        QVERIFY(Setting<bool>(Keys::customDockRevealOnHover, o.defaults).value());
        // The newsletter's row asks for the address, which a keyboard gives or declines.
        NewsletterAlert *alert = o.page<PersonalizePage>()->newsletterAlert();
        QVERIFY(alert && alert->isVisible());
        alert->reject();
        QVERIFY(!o.flow().newsletter());
    }

    // The window shrinks to what the screen leaves it (900 × 580 over a dock
    // on a 1280 × 720 screen, lower on smaller screens): every page keeps its
    // parts whole and apart, and scrolls what no longer fits.
    void pagesLayOutWholeWhenLow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("size");
        const QList<std::pair<const char *, int>> pages { { "welcome", OnboardingFlow::Welcome },
            { "dock choice", OnboardingFlow::ChooseDock }, { "presets", OnboardingFlow::Presets },
            { "personalise", OnboardingFlow::Personalize } };
        for (const auto &[title, page] : pages) {
            for (const QSize size : { QSize(900, 650), QSize(900, 580), QSize(800, 420) })
                QTest::addRow("%s, %dx%d", title, size.width(), size.height()) << page << size;
        }
    }
    void pagesLayOutWholeWhenLow()
    {
        QFETCH(int, page);
        QFETCH(QSize, size);
        ShownOnboarding o;
        Setting<QString>(Keys::appFocus, o.defaults).setValue(QStringLiteral("Custom"));
        o.view.resize(size);
        o.goTo(page);
        o.settle();
        const QStringList faults = layoutFaults(o.view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VANTREL_TEST(OnboardingAccessibilityTest)
#include "OnboardingAccessibilityTest.moc"
