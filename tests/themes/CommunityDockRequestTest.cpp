/*
 * Tests the community dock submission in two parts. First come its static pieces: the multipart
 * body, fresh boundaries, the 1280 × 720 JPEG cover and the test that decides whether a message
 * counts as a success. Then come whole submissions against a loopback HTTP server. Each test gets
 * fresh TemporaryDefaults, and useServiceAt points the web service setting at the server. submit()
 * starts submitCommunityDock and waits for its single callback. Captured output shows which raw
 * replies are echoed and when nothing is printed.
 */
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/time/Scheduler.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "themes/CommunityDockRequest.h"
#include "themes/CustomDockSettings.h"

#include <QRegularExpression>
#include <QTest>

// Lets a QTest data column hold a CommunityDockForm, for use with QFETCH.
Q_DECLARE_METATYPE(CommunityDockForm)

namespace {

// Red on the left half and blue from the middle column rightwards. For a width of 5, columns 2 to
// 4 are blue, so an odd width gives blue the extra column.
QImage twoColourCover(QSize size)
{
    QImage cover(size, QImage::Format_ARGB32);
    cover.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            cover.setPixel(x, y, qRgb(0, 0, 255));
    }
    return cover;
}

} // namespace

class CommunityDockRequestTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;
    // One request object serves every test; only the defaults passed to each submission change
    // between tests.
    CommunityDockRequest m_request { m_scheduler, m_hostLookup };

    void useServiceAt(quint16 port)
    {
        m_defaults->setValue(Keys::webServiceURL.key(), QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

    // The QObject context lives only for this call, so the callback is tied to the wait here.
    // Returns nullopt when no outcome arrives within ten seconds, which the callers turn into a
    // failed QVERIFY.
    std::optional<CommunityDockRequest::Outcome> submit(const std::optional<QImage> &cover, const CommunityDockForm &form = {})
    {
        std::optional<CommunityDockRequest::Outcome> outcome;
        QObject context;
        m_request.submitCommunityDock(cover, form, *m_defaults, &context,
                                                           [&outcome](const auto &answer) { outcome = answer; });
        if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 10'000))
            return std::nullopt;
        return outcome;
    }

private slots:
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void multipartBody_data()
    {
        QTest::addColumn<CommunityDockForm>("form");
        QTest::addColumn<QByteArray>("expected");

        // A fixed boundary keeps the expected bytes fixed. Every part is a "--" line with the
        // boundary, a Content-Disposition header, a blank line, the value and a CRLF.
        const QByteArray head = "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"displayName\"\r\n\r\n";
        const QByteArray tail = "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"themeData\"\r\n\r\n"
                                "{\n    \"iconSize\": 40\n}\n\r\n"
                                "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"image\"; filename=\"dock.jpg\"\r\n"
                                "Content-Type: image/jpeg\r\n\r\n"
                                "\xff\xd8JPEG\r\n\xff\xd9\r\n"
                                "--Boundary-0F3A--\r\n";
        // The texts go in as their UTF-8 bytes, with quotes, line breaks and trailing blanks
        // unescaped. The authorEmail part is present but empty, and the form's installable flag
        // becomes 1.
        QTest::newRow("installable, texts as typed")
            << CommunityDockForm{QStringLiteral("Night \"Owl\""), QStringLiteral("Dark and calm.\nTwo lines \u2014 "),
                                 QStringLiteral("Ad\u00e9"), true}
            << head + "Ad\xc3\xa9\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"authorEmail\"\r\n\r\n\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nNight \"Owl\"\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"description\"\r\n\r\n"
                      "Dark and calm.\nTwo lines \xe2\x80\x94 \r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"isInstallable\"\r\n\r\n1\r\n"
                   + tail;
        // A default form still sends all six text parts, each with an empty value, and the flag
        // becomes 0.
        QTest::newRow("not installable, empty texts")
            << CommunityDockForm{}
            << head + "\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"authorEmail\"\r\n\r\n\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"description\"\r\n\r\n\r\n"
                      "--Boundary-0F3A\r\nContent-Disposition: form-data; name=\"isInstallable\"\r\n\r\n0\r\n"
                   + tail;
    }

    // Byte for byte: six text parts in order, the image part, the closing line.
    void multipartBody()
    {
        QFETCH(CommunityDockForm, form);
        QFETCH(QByteArray, expected);
        // The image bytes contain a CRLF of their own, which shows that the JPEG is copied
        // verbatim and not escaped or re-encoded.
        const QByteArray body = CommunityDockRequest::multipartBody(form, QStringLiteral("{\n    \"iconSize\": 40\n}\n"),
                                                                    QByteArray("\xff\xd8JPEG\r\n\xff\xd9"),
                                                                    QStringLiteral("Boundary-0F3A"));
        QCOMPARE(body, expected);
    }

    void boundariesAreFreshUuids()
    {
        // "Boundary-" followed by a UUID in uppercase hex, in the 8-4-4-4-12 grouping without
        // braces.
        const QRegularExpression form(QStringLiteral("^Boundary-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString first = CommunityDockRequest::newBoundary();
        const QString second = CommunityDockRequest::newBoundary();
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QVERIFY(form.match(second).hasMatch());
        // Two calls must give different boundaries, so two bodies never share one.
        QVERIFY(first != second);
    }

    void coverIsSentAt1280By720_data()
    {
        QTest::addColumn<QSize>("coverSize");
        QTest::newRow("full composition") << QSize(1920, 1080);
        QTest::newRow("central part") << QSize(1280, 720);
        QTest::newRow("other shape") << QSize(300, 100);
    }

    // The whole cover, scaled onto the JPEG's fixed size.
    void coverIsSentAt1280By720()
    {
        QFETCH(QSize, coverSize);
        // Every size is scaled to exactly 1280 × 720, whether it has the 16:9 shape of 1920 × 1080
        // or not, as with 300 × 100.
        const QImage bitmap = CommunityDockRequest::coverBitmap(twoColourCover(coverSize));
        QCOMPARE(bitmap.size(), QSize(1280, 720));
        const std::optional<QByteArray> jpeg = CommunityDockRequest::jpegData(bitmap);
        QVERIFY(jpeg);
        const QImage decoded = QImage::fromData(*jpeg, "JPEG");
        QCOMPARE(decoded.size(), QSize(1280, 720));
        // JPEG is lossy, so the colours are checked against loose bounds: the left side stays red
        // and the right side stays blue.
        QVERIFY(qRed(decoded.pixel(100, 360)) > 200 && qBlue(decoded.pixel(100, 360)) < 60);
        QVERIFY(qBlue(decoded.pixel(1180, 360)) > 200 && qRed(decoded.pixel(1180, 360)) < 60);
    }

    void emptyCoverIsSentBlank()
    {
        // A null image still gives a full-size bitmap, transparent at the centre, and that bitmap
        // still encodes to JPEG.
        const QImage bitmap = CommunityDockRequest::coverBitmap(QImage());
        QCOMPARE(bitmap.size(), QSize(1280, 720));
        QCOMPARE(qAlpha(bitmap.pixel(640, 360)), 0);
        QVERIFY(CommunityDockRequest::jpegData(bitmap));
    }

    void successMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        // "success" counts in any case and next to punctuation, but not inside a longer word, and
        // no other word counts. For example, "unsuccessful", "OK" and the empty message all fail.
        QTest::newRow("plain") << "Dock submitted successfully" << true;
        QTest::newRow("capitals") << "SUCCESS" << true;
        QTest::newRow("after punctuation") << "Result: success!" << true;
        QTest::newRow("inside a word") << "Submission unsuccessful" << false;
        QTest::newRow("ok") << "OK" << false;
        QTest::newRow("empty") << "" << false;
    }

    void successMessages()
    {
        QFETCH(QString, message);
        QFETCH(bool, success);
        QCOMPARE(CommunityDockRequest::isSuccessMessage(message), success);
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("printed");

        const QString invalid = QStringLiteral("Invalid response from server.");
        // The HTTP status never decides the outcome: only a JSON object whose "message" is text
        // does. Error is set unless that text is a success message. Any other body gives the fixed
        // invalid-response message with error set.
        QTest::newRow("success") << 200 << QByteArray(R"({"message": "Dock submitted successfully", "id": 7})")
                                 << "Dock submitted successfully" << false << true;
        QTest::newRow("status is ignored") << 500 << QByteArray(R"({"message": "Success"})") << "Success" << false << true;
        QTest::newRow("refused") << 400 << QByteArray(R"({"message": "Title too long"})") << "Title too long" << true << true;
        QTest::newRow("unsuccessful") << 200 << QByteArray(R"({"message": "Submission unsuccessful"})")
                                      << "Submission unsuccessful" << true << true;
        QTest::newRow("no message") << 200 << QByteArray(R"({"status": "success"})") << invalid << true << true;
        QTest::newRow("message not text") << 200 << QByteArray(R"({"message": 1})") << invalid << true << true;
        QTest::newRow("array") << 200 << QByteArray(R"([{"message": "success"}])") << invalid << true << true;
        QTest::newRow("plain text") << 502 << QByteArray("Bad gateway") << invalid << true << true;
        QTest::newRow("empty body") << 200 << QByteArray() << invalid << true << true;
        // A body that is not valid UTF-8 still gives the invalid-response outcome, but its raw
        // echo is not printed.
        QTest::newRow("not UTF-8") << 200 << QByteArray("\xff\xfe{") << invalid << true << false;
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, error);
        QFETCH(bool, printed);

        LoopbackHttpServer server;
        server.setReply(status, body);
        useServiceAt(server.port());
        CapturedOutput output;
        // The tests wait for the server's reply through submit(), so each outcome here comes from
        // a real round trip.
        const std::optional<CommunityDockRequest::Outcome> outcome = submit(twoColourCover(QSize(1920, 1080)));
        QVERIFY(outcome);
        QCOMPARE(outcome->message, message);
        QCOMPARE(outcome->error, error);
        const QString raw = QStringLiteral("RAW SERVER RESPONSE: ");
        // Every reply that decodes as UTF-8 is echoed once, with the raw-response prefix, whether
        // or not it was accepted.
        QCOMPARE(output.lines(), printed ? QStringList{raw + QString::fromUtf8(body)} : QStringList());
    }

    // The request as the service gets it: the form's texts, the exported theme and the JPEG.
    void requestCarriesTheFormTheThemeAndTheCover()
    {
        LoopbackHttpServer server;
        server.setReply(200, R"({"message": "success"})");
        useServiceAt(server.port());
        // Set before submitting, to show that the theme is exported from the defaults at
        // submission time: the body below must contain 52.
        m_defaults->setValue(Keys::customDockIconSize.key(), 52.0);
        const QImage cover = twoColourCover(QSize(1920, 1080));
        const CommunityDockForm form{QStringLiteral("Title"), QStringLiteral("About"), QStringLiteral("Me"), true};
        QVERIFY(submit(cover, form));

        QCOMPARE(server.requests().size(), 1);
        const LoopbackHttpServer::Request &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/vantrel/api/submitCommunityDock.php"));
        const QByteArray contentType = request.headers.value("content-type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary=Boundary-"), contentType.constData());
        // The boundary is read back from the header, everything after '=', so the expected body
        // can be rebuilt from the same pieces.
        const QString boundary = QString::fromLatin1(contentType.mid(contentType.indexOf('=') + 1));
        const QByteArray jpeg = *CommunityDockRequest::jpegData(CommunityDockRequest::coverBitmap(cover));
        // A byte-for-byte comparison. It relies on the cover being scaled and JPEG-encoded into
        // the same bytes again here.
        QCOMPARE(request.body, CommunityDockRequest::multipartBody(form, *exportCustomDockSettingsJSON(*m_defaults), jpeg, boundary));
        QVERIFY(request.body.contains("\"iconSize\": 52"));
    }

    void twoSubmissionsUseTwoBoundaries()
    {
        LoopbackHttpServer server;
        server.setReply(200, R"({"message": "success"})");
        useServiceAt(server.port());
        QVERIFY(submit(QImage(8, 8, QImage::Format_ARGB32)));
        QVERIFY(submit(QImage(8, 8, QImage::Format_ARGB32)));
        QCOMPARE(server.requests().size(), 2);
        // Fresh boundaries make the Content-Type headers of two submissions differ.
        QVERIFY(server.requests()[0].headers.value("content-type") != server.requests()[1].headers.value("content-type"));
    }

    void failuresBeforeSending_data()
    {
        QTest::addColumn<bool>("hasCover");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("message");
        QTest::newRow("no cover yet") << false << "http://127.0.0.1:1" << "No image available for submission.";
        // Both an unknown origin and an origin with a path are refused as "Invalid URL." before
        // any connection is made.
        QTest::newRow("refused origin") << true << "http://api.example" << "Invalid URL.";
        QTest::newRow("origin with a path") << true << "https://api.example/elsewhere" << "Invalid URL.";
    }

    // Answered at once, before anything is sent.
    void failuresBeforeSending()
    {
        QFETCH(bool, hasCover);
        QFETCH(QString, origin);
        QFETCH(QString, message);
        m_defaults->setValue(Keys::webServiceURL.key(), origin);
        std::optional<CommunityDockRequest::Outcome> outcome;
        QObject context;
        m_request.submitCommunityDock(hasCover ? std::optional<QImage>(QImage(8, 8, QImage::Format_ARGB32)) : std::nullopt,
                                                           {}, *m_defaults, &context,
                                                           [&outcome](const auto &answer) { outcome = answer; });
        // No event loop has run yet, so the outcome must already have been given by the time
        // submitCommunityDock returns.
        QVERIFY(outcome);
        QCOMPARE(outcome->message, message);
        QVERIFY(outcome->error);
    }

    void unreachableServiceIsASubmissionFailure()
    {
        useServiceAt(LoopbackHttpServer::unusedPort());
        CapturedOutput output;
        const std::optional<CommunityDockRequest::Outcome> outcome = submit(QImage(8, 8, QImage::Format_ARGB32));
        QVERIFY(outcome);
        // "Submission failed: " has 19 characters, so the size check requires a reason after the
        // prefix.
        QVERIFY2(outcome->message.startsWith(QStringLiteral("Submission failed: ")) && outcome->message.size() > 19,
                 qPrintable(outcome->message));
        QVERIFY(outcome->error);
        // When nothing was received, there is no raw response to echo.
        QVERIFY(output.lines().isEmpty());
    }
};

// Registers the class with TestRegistry under its class name.
VANTREL_TEST(CommunityDockRequestTest)
#include "CommunityDockRequestTest.moc"
