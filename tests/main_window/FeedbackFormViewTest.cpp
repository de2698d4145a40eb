/*
 * Tests of the feedback sheet against the fixture's loopback server and fake scheduler. OpenForm
 * opens a form over a shown presenter, and send types, clicks Send and waits until the form is
 * gone or shows a response. Requests received by the server are split into fields by formFields to
 * check what was sent. Refusal timing, reply handling, which sheet an answer belongs to, and the
 * confetti path are covered; every timed effect runs on f.scheduler.advance rather than real time.
 */
#include "main_window/FeedbackFormView.h"
#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "main_window/ConfettiBurst.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// The form fields of a request body, each decoded on its own.
QMap<QString, QString> formFields(const QByteArray &body)
{
    // Pairs are split on '&' and at the first '='; key and value are each percent-decoded after
    // the split, so an encoded '&' or '=' inside a value survives, as in "message=a%20%26%20b"
    // giving "a & b".
    QMap<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        fields.insert(QUrl::fromPercentEncoding(pair.left(equals)), QUrl::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return fields;
}

// Whether the message editor's field is outlined in red: its top edge, clear of the shake.
bool outlinedInRed(FeedbackFormView *form)
{
    // The editor's parent is the field that draws the outline.
    QWidget *field = form->messageEditor()->parentWidget();
    const QColor edge = field->grab().toImage().pixelColor(field->width() / 2, 0);
    // A strong red with little green counts as outlined; the unrefused field fails this test.
    return edge.red() > 150 && edge.green() < 120;
}

// The presenter is declared before form, so it exists when the form is parented to it.
struct OpenForm {
    QWidget presenter;
    FeedbackFormView *form;

    explicit OpenForm(MainWindowFixture &f)
        : form(new FeedbackFormView(f.api, f.scheduler, f.beep, &presenter))
    {
        presenter.resize(900, 650);
        presenter.show();
        // A closed form deletes itself, which is why later tests watch it through QPointer.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->open();
    }

    // Sends what is typed and waits for the answer.
    bool send(const QString &message, const QString &email = {})
    {
        form->messageEditor()->setPlainText(message);
        form->emailField()->setText(email);
        form->sendButton()->click();
        // Waits up to 10 s until the form is gone or has set a response message.
        return QTest::qWaitFor([this] { return !form || !form->responseMessage().isEmpty(); }, 10'000);
    }
};

} // namespace

class FeedbackFormViewTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal beeps, shakes and keeps the outline red for 2 s; overlapping ones add up.
    void emptyMessageIsRefused()
    {
        MainWindowFixture f;
        OpenForm open(f);
        // Starts with no red outline.
        QVERIFY(!outlinedInRed(open.form));
        open.form->sendButton()->click();
        QCOMPARE(open.form->attempts(), 1);
        QCOMPARE(f.beep.count, 1);
        QVERIFY(outlinedInRed(open.form));
        // Trace: refusals at 0 s and 1 s give two attempts; at 2 s the first ends and one remains,
        // still red; at 3 s the second ends, the count is 0 and the outline is gone.
        f.scheduler.advance(1s);
        open.form->sendButton()->click();
        QCOMPARE(open.form->attempts(), 2);
        QCOMPARE(f.beep.count, 2);
        f.scheduler.advance(1s);
        QCOMPARE(open.form->attempts(), 1);
        QVERIFY(outlinedInRed(open.form));
        f.scheduler.advance(1s);
        QCOMPARE(open.form->attempts(), 0);
        QVERIFY(!outlinedInRed(open.form));
        // No request reaches the server, and the sheet stays open.
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(open.form->isVisible());
    }

    void sentAsTyped_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("email");
        // A message of spaces only is still sent rather than refused.
        QTest::newRow("spaces only") << "   "
                                     << "";
        // '&', '+', '=' and the newline must reach the server unchanged, as must the accented text
        // below.
        QTest::newRow("separators") << "a & b + c = d\nsecond line"
                                    << "me+dock@example.org";
        QTest::newRow("accents") << QString::fromUtf8("Très bien ✓") << "";
    }

    // Ctrl+Return sends like the button; "email" is sent even when empty.
    void sentAsTyped()
    {
        QFETCH(QString, message);
        QFETCH(QString, email);
        MainWindowFixture f;
        // The reply is set before the form opens, so the send is answered with it.
        f.server.setReply(200, R"({"message":"Thanks"})");
        OpenForm open(f);
        open.form->messageEditor()->setPlainText(message);
        open.form->emailField()->setText(email);
        // The form must be active so the key press reaches the focused editor.
        QVERIFY(QTest::qWaitForWindowActive(open.form));
        open.form->messageEditor()->setFocus();
        QTest::keyClick(open.form->messageEditor(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().first().path, QByteArray("/vantrel/api/sendFeedback.php"));
        const QMap<QString, QString> fields = formFields(f.server.requests().first().body);
        // QMap sorts its keys, so exactly the two fields email and message were sent.
        QCOMPARE(fields.keys(), QStringList({ "email", "message" }));
        QCOMPARE(fields.value("email"), email);
        QCOMPARE(fields.value("message"), message);
        QTRY_VERIFY(!open.form->responseMessage().isEmpty());
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("confirmed");

        // Only a 200 reply whose message is exactly "Success" confirms; other casing or text is
        // printed and shown as an error.
        QTest::newRow("success") << 200 << QByteArray(R"({"message":"Success"})") << "Success" << true;
        QTest::newRow("other case") << 200 << QByteArray(R"({"message":"success"})") << "success" << false;
        QTest::newRow("other text") << 200 << QByteArray(R"({"message":"Rate limited"})") << "Rate limited" << false;
        // Status 500 prints a status line, even when the body says Success.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"message":"Success"})")
                                    << "Error: The server answered with status 500." << false;
    }

    // "Success": confetti and the sheet closes 0.5 s later. Anything else: the alert and a beep.
    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        QFETCH(bool, confirmed);
        MainWindowFixture f;
        f.server.setReply(status, body);
        OpenForm open(f);
        // QPointer, because a confirmed form closes and deletes itself.
        QPointer<FeedbackFormView> form = open.form;
        QSignalSpy finished(form.data(), &QDialog::finished);
        // Captures printed lines, which must be exactly the reply message or the status error.
        CapturedOutput output;
        QVERIFY(open.send(QStringLiteral("Hello")));

        QCOMPARE(output.lines(), QStringList { line });
        QCOMPARE(form->responseMessage(), line);
        QCOMPARE(form->feedbackSubmitted(), confirmed ? 1 : 0);
        // A confirmed reply fires 20 confetti pieces; any other reply fires none.
        QCOMPARE(form->confetti()->pieces().size(), confirmed ? 20 : 0);
        QCOMPARE(form->showingErrorAlert(), !confirmed);
        QCOMPARE(f.beep.count, confirmed ? 0 : 1);
        if (!confirmed) {
            QCOMPARE(form->errorAlert()->text(),
                QStringLiteral("An error has occured. Please make sure you have a stable internet connection "
                               "and try again."));
            QCOMPARE(form->errorAlert()->buttons().size(), 1);
            // Clicking the alert's single button dismisses it, and the typed message is kept.
            form->errorAlert()->buttons().first()->click();
            QTRY_VERIFY(!form->showingErrorAlert());
            QCOMPARE(form->messageEditor()->toPlainText(), QStringLiteral("Hello"));
        }

        // Traced on fake time: at 499 ms nothing has finished, and at 500 ms only a confirmed
        // sheet finishes.
        f.scheduler.advance(499ms);
        QCOMPARE(finished.size(), 0);
        f.scheduler.advance(1ms);
        QCOMPARE(finished.size(), confirmed ? 1 : 0);
        // An unconfirmed sheet is still open and is dismissed here.
        if (form)
            form->dismiss();
    }

    // The 0.5 s close belongs to the sheet that was answered, and an answer
    // for a closed sheet is only printed.
    void answersReachOnlyTheirOwnSheet()
    {
        MainWindowFixture f;
        f.server.setReply(200, R"({"message":"Success"})");
        ContentView view(f.services());
        view.setFeedbackSheetPresented(true);
        QPointer<FeedbackFormView> first = view.feedbackSheet();
        first->messageEditor()->setPlainText(QStringLiteral("first"));
        first->sendButton()->click();
        // The first sheet's answer is in, so its 0.5 s close is pending when it is closed by hand.
        QTRY_COMPARE(first->feedbackSubmitted(), 1);
        view.setFeedbackSheetPresented(false);
        QTRY_VERIFY(!first);

        view.setFeedbackSheetPresented(true);
        FeedbackFormView *second = view.feedbackSheet();
        // One second on, the pending close has run without touching the second sheet.
        f.scheduler.advance(1s);
        QVERIFY(view.isFeedbackSheetPresented());
        QVERIFY(second->isVisible());

        CapturedOutput output;
        second->messageEditor()->setPlainText(QStringLiteral("second"));
        second->sendButton()->click();
        // The sheet closes before its answer arrives; the answer is printed, with no beep and no
        // sheet reopened.
        view.setFeedbackSheetPresented(false);
        QTRY_COMPARE(output.lines(), QStringList { "Success" });
        QCOMPARE(f.beep.count, 0);
        QVERIFY(!view.isFeedbackSheetPresented());
    }

    void confettiFliesOutThenRainsAndFades()
    {
        MainWindowFixture f;
        OpenForm open(f);
        ConfettiBurst *confetti = open.form->confetti();
        // Mouse events pass through the confetti to the form below.
        QVERIFY(confetti->testAttribute(Qt::WA_TransparentForMouseEvents));
        confetti->fire(QPointF(275, 400));
        QCOMPARE(confetti->pieces().size(), 20);
        for (const ConfettiBurst::Piece &piece : confetti->pieces()) {
            // Each piece leaves within a cone of 60° to 120° and at most 300 away.
            QVERIFY(piece.angle >= 60 && piece.angle <= 120);
            QVERIFY(piece.distance <= 300);
            QVERIFY(confetti->settings().colors.contains(piece.color));
            const ConfettiBurst::Pose start = confetti->poseAt(piece, 0);
            QCOMPARE(start.offset, QPointF(0, 0));
            QCOMPARE(start.opacity, 1.0);
            // Shot upwards, within the cone.
            const ConfettiBurst::Pose out = confetti->poseAt(piece, 0.4);
            QVERIFY(out.offset.y() < 0);
            const ConfettiBurst::Pose end = confetti->poseAt(piece, ConfettiBurst::flightSeconds);
            QCOMPARE(end.opacity, 0.0);
            // By the end of the flight a piece has faded fully and fallen 600 below its pose at
            // 0.4 s.
            QCOMPARE(end.offset.y() - out.offset.y(), 600.0);
        }
    }
};

VANTREL_TEST(FeedbackFormViewTest)
#include "FeedbackFormViewTest.moc"
