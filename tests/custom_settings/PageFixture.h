#pragma once

#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownItem.h"
#include "support/BackgroundWork.h"
#include "support/PaneServicesOnFakes.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

// The pages' services on fakes: fresh settings, fake time, a fake shell and
// popovers of their own.
struct PageFixture : PaneServicesOnFakes {
    // Values are written with a "." whatever the machine's language.
    QLocale previousLocale;

    PageFixture() { QLocale::setDefault(QLocale::c()); }
    ~PageFixture()
    {
        // Background reads of the native Dock use the fake shell.
        QThreadPool::globalInstance()->waitForDone();
        QLocale::setDefault(previousLocale);
    }
};

inline QString rowTitle(const SettingsRow *row)
{
    return row->findChildren<QLabel *>().value(0)->text();
}

inline SettingsRow *rowTitled(const QWidget *page, const QString &title)
{
    for (SettingsRow *row : page->findChildren<SettingsRow *>()) {
        if (rowTitle(row) == title)
            return row;
    }
    return nullptr;
}

template <typename Control> Control *control(const QWidget *page, const QString &title)
{
    SettingsRow *row = rowTitled(page, title);
    return row ? qobject_cast<Control *>(row->control()) : nullptr;
}

// The titles of the rows the page lists, top to bottom, whether or not
// their section is open.
inline QStringList shownRows(const QWidget *page)
{
    QList<const QWidget *> sectionBodies;
    for (const CollapsibleSection *section : page->findChildren<CollapsibleSection *>())
        sectionBodies.append(section->body());
    const auto listed = [&](const QWidget *row) {
        for (const QWidget *widget = row; widget && widget != page; widget = widget->parentWidget()) {
            if (widget->isHidden() && !sectionBodies.contains(widget))
                return false;
        }
        return true;
    };
    QStringList titles;
    for (SettingsRow *row : page->findChildren<SettingsRow *>()) {
        if (listed(row))
            titles.append(rowTitle(row));
    }
    return titles;
}

// A key pressed in the open list, as its rows receive it.
inline void pressInList(const PopoverState &popover, int key)
{
    const QWidget *content = popover.content();
    DropdownItem *row = content ? content->findChild<DropdownItem *>() : nullptr;
    if (!row)
        return;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    row->handleDropdownKey(&event);
}

// Renders a widget for a look by eye: build/test/renders/<name>.png.
inline QImage renderToFile(QWidget *widget, const QString &name)
{
    QCoreApplication::sendPostedEvents();
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    widget->render(&image);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../renders");
    QDir().mkpath(folder);
    image.save(folder + u'/' + name + QStringLiteral(".png"));
    return image;
}

// One opening of a page's list: the stored text, the row it highlights, the
// row then chosen (-1: Escape) and the text stored after it.
struct ListCase {
    QString row;
    QString key;
    QString stored;
    int highlight;
    int chosen;
    QString result;
    QSizeF size;
    QPointF offset;
};

Q_DECLARE_METATYPE(ListCase)

// Opens the list of the row's button and chooses from it with the keyboard,
// as a user does: Down to the row, then Return.
inline void checkListCase(PageFixture &fixture, QWidget *page, PopoverState &popover, const ListCase &c)
{
    auto *button = control<DropdownButton>(page, c.row);
    QVERIFY(button);
    button->click();
    QVERIFY(popover.isPresented());
    QCOMPARE(popover.size(), c.size);
    QCOMPARE(popover.position(), popover.frameInHost(button).topLeft() + c.offset);
    QList<int> highlighted;
    for (const DropdownItem *item : popover.content()->findChildren<DropdownItem *>()) {
        if (item->isHighlighted())
            highlighted.append(item->row().itemID);
    }
    QCOMPARE(highlighted, QList<int> { c.highlight });

    if (c.chosen == -1) {
        pressInList(popover, Qt::Key_Escape);
    } else {
        for (int id = c.highlight; id < c.chosen; ++id)
            pressInList(popover, Qt::Key_Down);
        pressInList(popover, Qt::Key_Return);
    }
    QCOMPARE(fixture.defaults.stringValue(c.key, QStringLiteral("(absent)")), c.result);
    QCOMPARE(popover.scale(), PopoverState::hiddenScale);
    fixture.scheduler.advance(std::chrono::milliseconds(50));
    QVERIFY(!popover.isPresented());
}
