/*
 * Tests CollapsibleSection, a header and a body made from rows(); the constructor's third argument
 * sets whether it starts open. A header click changes isExpanded at once, but the body's
 * visibility is checked only after settle() jumps the section's QVariantAnimation to its end. The
 * tests also check that the header keeps its place and that an open section's height follows rows
 * shown or hidden in its content. They also check that an ampersand in the title makes no
 * shortcut.
 */
#include "kit/pages/CollapsibleSection.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A section's spring, run to its end without waiting for it.
void settle(CollapsibleSection &section)
{
    // Takes the first QVariantAnimation child, so the section must already have one.
    auto *animation = section.findChild<QVariantAnimation *>();
    animation->setCurrentTime(animation->duration());
}

// Returns a parentless widget that the section it is passed to takes in.
QWidget *rows()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("Background Opacity")));
    layout->addWidget(new QLabel(QStringLiteral("Corner Radius")));
    return content;
}

} // namespace

class CollapsibleSectionTest : public QObject {
    Q_OBJECT
private slots:
    void firstSectionStartsOpen()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *background = new CollapsibleSection(QStringLiteral("Background"), rows(), true);
        auto *borders = new CollapsibleSection(QStringLiteral("Borders & Spacing"), rows(), false);
        layout->addWidget(background);
        layout->addWidget(borders);
        page.show();
        QVERIFY(background->isExpanded());
        QVERIFY(background->body()->isVisible());
        QVERIFY(!borders->isExpanded());
        QVERIFY(!borders->body()->isVisible());
        QCOMPARE(borders->title(), QStringLiteral("Borders & Spacing"));
    }

    void headerClickClosesAndKeepsTheHeader()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *section = new CollapsibleSection(QStringLiteral("Basic Interaction"), rows(), true);
        auto *other = new CollapsibleSection(QStringLiteral("Icon Hover Effects"), rows(), false);
        layout->addWidget(section);
        layout->addWidget(other);
        layout->addStretch();
        page.resize(500, 600);
        page.show();
        // Taken before any click, so the header's geometry can be compared after closing and after
        // opening again.
        const QRect header = section->header()->geometry();

        QTest::mouseClick(section->header(), Qt::LeftButton);
        // isExpanded flips at once, while the body is checked only after settle.
        QVERIFY(!section->isExpanded());
        settle(*section);
        QVERIFY(!section->body()->isVisible());
        QCOMPARE(section->header()->geometry(), header);
        // Clicking one section leaves the other closed.
        QVERIFY(!other->isExpanded());

        QTest::mouseClick(section->header(), Qt::LeftButton);
        QVERIFY(section->isExpanded());
        settle(*section);
        QVERIFY(section->body()->isVisible());
        QVERIFY(section->body()->height() > 0);
        QCOMPARE(section->header()->geometry(), header);
    }

    // A page shows or leaves out rows while the section is open (rows that
    // depend on another setting): the card follows the content's height.
    void openSectionFollowsItsRows()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        QWidget *content = rows();
        auto *dependent = new QLabel(QStringLiteral("Width Multiplier"));
        // A 40 px minimum, so showing the row must grow the section by at least that much.
        dependent->setMinimumHeight(40);
        dependent->hide();
        content->layout()->addWidget(dependent);
        auto *section = new CollapsibleSection(QStringLiteral("Layout & Appearance"), content, true);
        layout->addWidget(section);
        layout->addStretch();
        page.resize(500, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Measured only after the window is exposed, so the layout has its first real size.
        const int heightWithoutIt = section->height();

        // Layouts settle over a few turns of the event loop.
        dependent->show();
        QTRY_VERIFY(section->height() >= heightWithoutIt + 40);
        // The content's bottom edge lies within the body, so the added row is not cut off.
        QVERIFY(content->geometry().bottom() < section->body()->height());
        QCOMPARE(dependent->height(), 40);

        dependent->hide();
        // Hiding the row brings the section back to its exact earlier height.
        QTRY_COMPARE(section->height(), heightWithoutIt);
    }

    // Titles such as "Borders & Spacing" are text, not mnemonics: Alt+Space
    // stays the window manager's.
    void ampersandMakesNoShortcut()
    {
        const CollapsibleSection section(QStringLiteral("Borders & Spacing"), rows(), false);
        // The header is a QAbstractButton, and its shortcut must stay empty.
        QCOMPARE(qobject_cast<QAbstractButton *>(section.header())->shortcut(), QKeySequence());
    }
};

VANTREL_TEST(CollapsibleSectionTest)
#include "CollapsibleSectionTest.moc"
