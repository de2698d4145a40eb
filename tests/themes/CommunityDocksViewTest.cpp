/*
 * Tests the community docks tab and its two-step submission sheet as widgets. Each test builds a
 * CoverFixture and a loopback server that accepts submissions, points the web service setting at
 * it, and shows the pane at 700 × 640. The tests find controls by accessible name or label text,
 * click them, and settle slide animations with goTo. Between clicks they check the steps, the
 * cover rendered from the sliders, the form kept by the pane, the messages, the request bodies and
 * the contrast in both palettes. The fixture's scheduler is advanced by hand to control when the
 * cover is redrawn.
 */
#include "CoverFixture.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/ToggleSwitch.h"
#include "platform/look/Palette.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"
#include "themes/Custom_CommunityDocksView.h"
#include "themes/DockEditorSheet.h"
#include "themes/StepTwoView.h"
#include "themes/SubmitDockSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Returns the first descendant button whose accessible name equals the name exactly, or null if
// none does.
QAbstractButton *button(QWidget *root, const QString &name)
{
    for (QAbstractButton *each : root->findChildren<QAbstractButton *>()) {
        if (each->accessibleName() == name)
            return each;
    }
    return nullptr;
}

// Returns the accessible names of the buttons shown relative to root, sorted so that comparisons
// do not depend on widget order. Unnamed buttons are left out.
QStringList visibleButtons(QWidget *root)
{
    QStringList names;
    for (QAbstractButton *each : root->findChildren<QAbstractButton *>()) {
        if (each->isVisibleTo(root) && !each->accessibleName().isEmpty())
            names << each->accessibleName();
    }
    names.sort();
    return names;
}

// Matches by substring, so a label holding more text around the one given is also found; the first
// match wins.
QLabel *labelWithText(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text().contains(text))
            return label;
    }
    return nullptr;
}

// The widget is drawn offscreen onto a transparent image of its own size, so the picture does not
// depend on the window being on screen.
QImage picture(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

} // namespace

class CommunityDocksViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoverFixture> m_fixture;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<Custom_CommunityDocksView> m_pane;

    // Opens the wizard and waits for its cover.
    SubmitDockSheet *openSheet()
    {
        // openSubmitSheet may leave no sheet, and the cover may never arrive. Either way the
        // result is null after at most ten seconds.
        m_pane->openSubmitSheet();
        SubmitDockSheet *sheet = m_pane->sheet();
        if (!sheet || !QTest::qWaitFor([sheet] { return sheet->screenshotImage().has_value(); }, 10'000))
            return nullptr;
        return sheet;
    }

    void goTo(SubmitDockSheet *sheet, const QString &buttonName)
    {
        button(sheet, buttonName)->click();
        // Waits for the slide between steps to finish, so the visibility and position checks see
        // the final layout.
        Rendering::settleAnimations(sheet);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<CoverFixture>();
        m_server = std::make_unique<LoopbackHttpServer>();
        m_server->setReply(200, R"({"message": "Dock submitted successfully"})");
        // Submissions go to the loopback server, which answers every request with a success
        // message unless a test sets a different reply.
        m_fixture->dock.defaults.setValue(Keys::webServiceURL.key(), QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
        m_pane = std::make_unique<Custom_CommunityDocksView>(m_fixture->services(), m_fixture->views(), true, m_fixture->submissions);
        m_pane->resize(700, 640);
        m_pane->show();
    }
    void cleanup()
    {
        m_pane.reset();
        m_server.reset();
        m_fixture.reset();
    }

    void paneIntroducesCommunityDocks()
    {
        QVERIFY(labelWithText(m_pane.get(), QStringLiteral("Submit Your Custom Dock")));
        QVERIFY(labelWithText(m_pane.get(), QStringLiteral("Share your unique dock with the Vantrel community.")));
        QVERIFY(button(m_pane.get(), QStringLiteral("Submit Your Dock")));
        QVERIFY(!m_pane->successMessage());
        QVERIFY(!m_pane->isSheetPresented());

        QLabel *link = labelWithText(m_pane.get(), QStringLiteral("Browse Community Docks"));
        QVERIFY(link);
        // Emitted directly, as if the link had been clicked. The "discover" href becomes one
        // openUrl call recorded by the fixture's workspace, and no sheet opens.
        emit link->linkActivated(QStringLiteral("discover"));
        QCOMPARE(m_fixture->dock.workspace.log, QStringList{QStringLiteral("openUrl https://vantrel.app/discover")});
        QVERIFY(!m_pane->isSheetPresented());
        keepPicture(picture(m_pane.get()), QStringLiteral("community-docks-tab.png"));
    }

    // Step 1 shows "Rendering..." until the full composition lands, then follows the sliders.
    void stepOneRendersTheCover()
    {
        button(m_pane.get(), QStringLiteral("Submit Your Dock"))->click();
        SubmitDockSheet *sheet = m_pane->sheet();
        QVERIFY(sheet);
        // The sheet has a fixed width of 650 inside a pane that is 700 wide.
        QCOMPARE(sheet->width(), 650);
        QCOMPARE(sheet->currentStep(), 0);
        QVERIFY(labelWithText(sheet, QStringLiteral("Rendering..."))->isVisibleTo(sheet));
        QVERIFY(labelWithText(sheet, QStringLiteral("Step 1: Fine tune the cover image.")));
        // Step 1 offers Cancel, Close and Next, and no Back.
        QCOMPARE(visibleButtons(sheet), (QStringList{"Cancel", "Close", "Next"}));

        // The cover is the full 1920 × 1080 composition, rendered asynchronously; the placeholder
        // label hides once it has arrived.
        QTRY_VERIFY(sheet->screenshotImage().has_value());
        QCOMPARE(sheet->screenshotImage()->size(), QSize(1920, 1080));
        QVERIFY(!labelWithText(sheet, QStringLiteral("Rendering..."))->isVisibleTo(sheet));
        CompactSlider *scale = sheet->editor()->dockScaleSlider();
        CompactSlider *width = sheet->editor()->dockAreaScaleSlider();
        QCOMPARE(scale->defaultText(), QStringLiteral("Dock Scale"));
        QCOMPARE(width->defaultText(), QStringLiteral("Dock Width"));
        QCOMPARE(scale->valueText(), QStringLiteral("1.00"));
        QCOMPARE(width->valueText(), QStringLiteral("1.00"));
        keepPicture(picture(sheet), QStringLiteral("submit-step-1.png"));

        // A drag moves the slider at once and draws the cover once, when the
        // slider rests: its steps do not wait for a cover each.
        const qint64 before = sheet->screenshotImage()->cacheKey();
        // Each change restarts the wait. After the last change, 100 ms pass with no redraw, and
        // the further 50 ms bring the total to 150 ms of rest, which triggers the redraw checked
        // below. Changing the width slider and waiting 150 ms redraws the cover again.
        for (const double step : {1.1, 1.2, 1.3, 1.37}) {
            scale->setValue(step);
            m_fixture->dock.scheduler.advance(100ms);
            QCOMPARE(sheet->screenshotImage()->cacheKey(), before);
        }
        QCOMPARE(scale->valueText(), QStringLiteral("1.37"));
        m_fixture->dock.scheduler.advance(50ms);
        QVERIFY(sheet->screenshotImage()->cacheKey() != before);
        QCOMPARE(sheet->screenshotImage()->size(), QSize(1920, 1080));
        const qint64 scaled = sheet->screenshotImage()->cacheKey();
        width->setValue(0.5);
        m_fixture->dock.scheduler.advance(150ms);
        QVERIFY(sheet->screenshotImage()->cacheKey() != scaled);
    }

    // Next and Back keep the scales; coming back renders the cover again.
    void stepsSlideBackAndForth()
    {
        SubmitDockSheet *sheet = openSheet();
        QVERIFY(sheet);
        sheet->editor()->dockScaleSlider()->setValue(1.5);

        // Next switches the step at once, but the slide shows both views until the animation ends.
        button(sheet, QStringLiteral("Next"))->click();
        QCOMPARE(sheet->currentStep(), 1);
        QVERIFY(sheet->editor()->isVisibleTo(sheet) && sheet->stepTwo()->isVisibleTo(sheet));
        QVERIFY(labelWithText(sheet, QStringLiteral("Step 2: Provide a title and description for your dock.")));
        QCOMPARE(visibleButtons(sheet), (QStringList { "Back", "Close", "Installable", "Submit" }));
        Rendering::settleAnimations(sheet);
        QVERIFY(!sheet->editor()->isVisibleTo(sheet));
        // When the slide ends, the editor is hidden and step two sits at the left edge.
        QCOMPARE(sheet->stepTwo()->x(), 0);
        keepPicture(picture(sheet), QStringLiteral("submit-step-2.png"));

        const qint64 before = sheet->screenshotImage()->cacheKey();
        goTo(sheet, QStringLiteral("Back"));
        QCOMPARE(sheet->currentStep(), 0);
        QCOMPARE(sheet->editor()->dockScale(), 1.5);
        // Back keeps the scale of 1.5 and renders a new cover, so the image's cache key changes.
        QVERIFY(sheet->screenshotImage()->cacheKey() != before);
        QVERIFY(!sheet->stepTwo()->isVisibleTo(sheet));
        QCOMPARE(sheet->editor()->x(), 0);
    }

    // Typed text stands out from its field, and every label from the sheet,
    // in either appearance, also after the desktop switches while the wizard
    // is open.
    void typedTextIsReadableInBothAppearances()
    {
        const QPalette light = QApplication::palette();
        SubmitDockSheet *sheet = openSheet();
        QVERIFY(sheet);
        goTo(sheet, QStringLiteral("Next"));
        StepTwoView *form = sheet->stepTwo();
        QTest::keyClicks(form->titleField(), QStringLiteral("Aurora"));
        QTest::keyClicks(form->descriptionField(), QStringLiteral("Calm colours for long nights."));
        // Light, dark and light again, so the check also covers switching back while the wizard
        // stays open.
        for (const bool dark : { false, true, false }) {
            QApplication::setPalette(dark ? Rendering::darkPalette() : light);
            // Delivers the palette-change events before any colour is read.
            QCoreApplication::sendPostedEvents();
            const QColor fill = Palette::color(QStringLiteral("OnboardingButton"));
            const QList<QWidget *> fields { form->titleField(), form->descriptionField(),
                form->authorDisplayNameField() };
            for (QWidget *field : fields) {
                const QColor text = field->palette().color(QPalette::Text);
                // 4.5:1 is the WCAG AA contrast ratio for normal text, measured here against the
                // fill colour the fields are drawn on.
                QVERIFY2(Rendering::contrastRatio(text, fill) >= 4.5,
                    qPrintable(QStringLiteral("%1 on %2 (%3)").arg(text.name(), fill.name(), dark ? "dark" : "light")));
            }
            keepPicture(picture(sheet), QStringLiteral("submit-step-2-%1.png").arg(dark ? "dark" : "light"));
            // Each label is checked against the sheet's background colour; the list of faults
            // names every label that fails.
            const QStringList faults = Rendering::labelFaults(sheet, Palette::color(QStringLiteral("NewBackground")));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // The palette belongs to the whole application, so it is restored for the tests that
        // follow.
        QApplication::setPalette(light);
    }

    // What was typed belongs to the tab; the wizard's own state starts afresh.
    void closingKeepsTheForm()
    {
        SubmitDockSheet *sheet = openSheet();
        sheet->editor()->dockScaleSlider()->setValue(1.2);
        goTo(sheet, QStringLiteral("Next"));
        QTest::keyClicks(sheet->stepTwo()->titleField(), QStringLiteral("Aurora"));
        // The switch is turned on here, and the reopened sheet must show it checked.
        sheet->stepTwo()->installableSwitch()->click();
        goTo(sheet, QStringLiteral("Back"));
        button(sheet, QStringLiteral("Cancel"))->click();
        QVERIFY(!m_pane->isSheetPresented());
        // After Cancel, the pane's form keeps the typed title, while the wizard's slider and step
        // are reset below.
        QCOMPARE(m_pane->form().dockTitle, QStringLiteral("Aurora"));

        sheet = openSheet();
        QCOMPARE(sheet->currentStep(), 0);
        QCOMPARE(sheet->editor()->dockScaleSlider()->valueText(), QStringLiteral("1.00"));
        QVERIFY(!sheet->submissionMessage());
        QCOMPARE(sheet->stepTwo()->titleField()->text(), QStringLiteral("Aurora"));
        QVERIFY(sheet->stepTwo()->installableSwitch()->isChecked());

        // Escape closes the sheet just as Cancel and Close do.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!m_pane->isSheetPresented());
        m_pane->openSubmitSheet();
        button(m_pane->sheet(), QStringLiteral("Close"))->click();
        QVERIFY(!m_pane->isSheetPresented());
    }

    void successfulSubmission()
    {
        SubmitDockSheet *sheet = openSheet();
        goTo(sheet, QStringLiteral("Next"));
        QTest::keyClicks(sheet->stepTwo()->titleField(), QStringLiteral("Aurora"));
        QTest::keyClicks(sheet->stepTwo()->descriptionField(), QStringLiteral("Calm"));
        QTest::keyClicks(sheet->stepTwo()->authorDisplayNameField(), QStringLiteral("Ada"));
        sheet->stepTwo()->installableSwitch()->click();
        button(sheet, QStringLiteral("Submit"))->click();

        // A success dismisses the sheet asynchronously, once the server's reply has arrived.
        QTRY_VERIFY(!m_pane->isSheetPresented());
        QCOMPARE(m_pane->successMessage(), QStringLiteral("Your dock has been submitted successfully!"));
        QVERIFY(labelWithText(m_pane.get(), QStringLiteral("Your dock has been submitted successfully!"))->isVisibleTo(m_pane.get()));
        // A success clears the title, the description and the installable flag, but keeps the
        // author's display name for the next submission.
        QCOMPARE(m_pane->form().dockTitle, QString());
        QCOMPARE(m_pane->form().dockDescription, QString());
        QCOMPARE(m_pane->form().isDownloadable, false);
        QCOMPARE(m_pane->form().authorDisplayName, QStringLiteral("Ada"));
        QCOMPARE(m_server->requests().size(), 1);
        const QByteArray body = m_server->requests().first().body;
        QVERIFY(body.contains("name=\"title\"\r\n\r\nAurora\r\n"));
        QVERIFY(body.contains("name=\"description\"\r\n\r\nCalm\r\n"));
        QVERIFY(body.contains("name=\"isInstallable\"\r\n\r\n1\r\n"));
        keepPicture(picture(m_pane.get()), QStringLiteral("community-docks-submitted.png"));

        // The green line stays when the wizard opens again, which starts empty.
        sheet = openSheet();
        QVERIFY(m_pane->successMessage());
        QCOMPARE(sheet->stepTwo()->titleField()->text(), QString());
        // The reopened sheet is filled from the pane's form, so only the author's name comes back.
        QCOMPARE(sheet->stepTwo()->authorDisplayNameField()->text(), QStringLiteral("Ada"));
        QVERIFY(!sheet->stepTwo()->installableSwitch()->isChecked());
    }

    // In a window too short for the pane, the confirmation is scrolled into
    // view, where it was left below the fold.
    void confirmationScrolledIntoView()
    {
        // The scroll area takes ownership of the pane through setWidget, so the raw new is not
        // leaked. At 300 pixels high, the pane cannot fit.
        QScrollArea area;
        area.setWidgetResizable(true);
        auto *pane = new Custom_CommunityDocksView(m_fixture->services(), m_fixture->views(), true, m_fixture->submissions);
        area.setWidget(pane);
        area.resize(700, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Called directly, without a server round trip, to show the confirmation.
        pane->onCommunityDockSubmitted();
        const QLabel *line = labelWithText(pane, QStringLiteral("Your dock has been submitted successfully!"));
        QVERIFY(line);
        // The label's rectangle is mapped into viewport coordinates and must lie entirely within
        // the viewport. The check retries because the scrolling happens after the call returns.
        QTRY_VERIFY(area.viewport()->rect().contains(QRect(line->mapTo(area.viewport(), QPoint()), line->size())));
    }

    void refusedSubmissionStaysInTheSheet()
    {
        // A status of 200 does not make this a success: the message lacks the word, so it is
        // reported as an error.
        m_server->setReply(200, R"({"message": "A title is needed"})");
        SubmitDockSheet *sheet = openSheet();
        goTo(sheet, QStringLiteral("Next"));
        button(sheet, QStringLiteral("Submit"))->click();
        QTRY_VERIFY(sheet->submissionMessage().has_value());
        QCOMPARE(*sheet->submissionMessage(), QStringLiteral("A title is needed"));
        QVERIFY(sheet->submissionError());
        QLabel *message = labelWithText(sheet, QStringLiteral("A title is needed"));
        QVERIFY(message->isVisibleTo(sheet));
        // The error text is drawn in the palette's SystemRed.
        QCOMPARE(message->palette().color(QPalette::WindowText), Palette::color(QStringLiteral("SystemRed")));
        QVERIFY(m_pane->isSheetPresented());
        QCOMPARE(sheet->currentStep(), 1);
        keepPicture(picture(sheet), QStringLiteral("submit-refused.png"));

        // The message survives a trip back to step 1 and forward again, and the pane still shows
        // no success.
        goTo(sheet, QStringLiteral("Back"));
        goTo(sheet, QStringLiteral("Next"));
        QVERIFY(message->isVisibleTo(sheet));
        QVERIFY(!m_pane->successMessage());
    }

    void lateReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << QByteArray(R"({"message": "success"})") << true;
        QTest::newRow("refused") << QByteArray(R"({"message": "refused"})") << false;
    }

    // A reply after the sheet was closed still tells the tab of a success, and nothing else.
    void lateReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        m_server->setReply(200, reply);
        CapturedOutput output;
        SubmitDockSheet *sheet = openSheet();
        goTo(sheet, QStringLiteral("Next"));
        QTest::keyClicks(sheet->stepTwo()->titleField(), QStringLiteral("Aurora"));
        button(sheet, QStringLiteral("Submit"))->click();
        // Closed while the request is still in flight, so the reply arrives with no sheet open.
        button(sheet, QStringLiteral("Close"))->click();
        QVERIFY(!m_pane->isSheetPresented());

        // The echoed raw reply shows that the answer has been handled.
        QTRY_VERIFY(output.lines().contains(QStringLiteral("RAW SERVER RESPONSE: ") + QString::fromUtf8(reply)));
        // A late success still sets the pane's message and clears the title. A late refusal
        // changes nothing, so the typed title stays.
        QCOMPARE(m_pane->successMessage().has_value(), success);
        if (success) {
            QCOMPARE(m_pane->form().dockTitle, QString());
        } else {
            QCOMPARE(m_pane->form().dockTitle, QStringLiteral("Aurora"));
        }
    }
};

// Registers the class with TestRegistry under its class name.
VANTREL_TEST(CommunityDocksViewTest)
#include "CommunityDocksViewTest.moc"
