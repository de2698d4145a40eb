#pragma once

#include "items/APIManager.h"
#include "native/FakeDock.h"
#include "onboarding/CustomOptionToggle.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/PersonalizePage.h"
#include "support/BackgroundWork.h"
#include "support/PaneServicesOnFakes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Sends a request of its own through `api` now and waits for its answer: the
// answers to requests sent through it before have been handled by then.
inline bool awaitAnswerToLaterRequest(APIManager &api)
{
    QObject context;
    bool answered = false;
    api.postFormRequest(
        QStringLiteral("later.php"), {}, &context, [&answered](const APIResult &) { answered = true; });
    return QTest::qWaitFor([&answered] { return answered; }, 10'000);
}

// The onboarding's services as fakes, on fake time: fresh defaults, a native
// Dock answering from `dock`, login items in memory, and the posted
// notifications recorded.
struct OnboardingFixture : PaneServicesOnFakes {
    QSignalSpy posted { &notifications, &NotificationCenter::posted };

    explicit OnboardingFixture(const QMap<QString, QString> &dock = {}, bool supported = true)
    {
        customDockSupported = supported;
        shell.setHandler(fakeDockReads(dock));
        // Posts of an earlier test are not this one's.
        QCoreApplication::processEvents();
        posted.clear();
    }

    ~OnboardingFixture()
    {
        // The Dock is read and written off the GUI thread, with the fake shell.
        finishBackgroundWork();
    }

    // The names posted so far, once the queued deliveries have run.
    QStringList postedNames()
    {
        QCoreApplication::processEvents();
        QStringList names;
        for (const QList<QVariant> &post : std::as_const(posted))
            names << post.first().toString();
        return names;
    }
};

// The onboarding on screen, in the active window, on fake time.
struct ShownOnboarding : OnboardingFixture {
    OnboardingView view { services() };

    explicit ShownOnboarding(const QMap<QString, QString> &dock = {}, bool supported = true)
        : OnboardingFixture(dock, supported)
    {
        view.resize(900, 650);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
    }

    OnboardingFlow &flow() { return view.flow(); }

    // Shows `page` and lets its change of page, and where the keyboard starts, settle.
    void goTo(int page)
    {
        flow().setCurrentPage(page);
        settle();
    }

    void settle()
    {
        scheduler.advance(std::chrono::milliseconds(1100));
        finishBackgroundWork();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename Page> Page *page() const { return view.currentPage()->findChild<Page *>(); }

    void pressKey(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &view, key);
    }

    void click(QWidget *widget, QPoint at)
    {
        QTest::mouseMove(widget, at);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }

    QList<CustomOptionToggle *> rows() const { return page<PersonalizePage>()->findChildren<CustomOptionToggle *>(); }
};

// A dark backdrop of `size` for pictures of the onboarding's pieces.
struct DarkBackdrop : QWidget {
    explicit DarkBackdrop(const QSize &size)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(QColor(16, 16, 18)));
        resize(size);
    }
};
