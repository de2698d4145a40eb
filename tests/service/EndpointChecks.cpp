/*
 * Runs HTTP checks against a local service backed by a test database. Each case sends a raw
 * request with exchange and checks the status, the JSON content type and the message. It then
 * reads the tables through a separate named inspection connection to confirm what was or was not
 * stored. init obtains the database, starts the service if none is running and empties the three
 * tables before every case, so row counts start from zero. The cases cover the form endpoints, the
 * update check, routing and methods, dock submission and theme lookup, including refusals that
 * must store nothing and echo no client input.
 */
#include "EndpointChecks.h"

#include "LocalService.h"
#include "SubmissionForm.h"

#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Name of the single named connection used to read tables. It is added once and reused by inspect
// across cases until closeConnections removes it.
const QString inspection = QStringLiteral("endpoint-checks");
const QByteArray form = "application/x-www-form-urlencoded";

// The program judges a submission by "success" anywhere in the message:
// no refusal may say it.
bool soundsAccepted(const HttpAnswer &answer)
{
    // Lowercases the whole body, so "Success" or "SUCCESS" anywhere, including inside an echoed
    // field, counts as sounding accepted.
    return answer.body.toLower().contains("success");
}

HttpAnswer submit(quint16 port, const SubmissionForm &submission)
{
    // Posts the form with its own content type, which carries the multipart boundary used in its
    // body.
    return exchange(
        port, postRequest("/vantrel/api/submitCommunityDock.php", submission.contentType(), submission.body()));
}

HttpAnswer lookUp(quint16 port, const QByteArray &id)
{
    return exchange(port, getRequest("/api/getThemeByID.php?id=" + id));
}

} // namespace

std::unique_ptr<Service> EndpointChecks::startService(const DatabaseUrl &database, RequestLog::Sink log)
{
    // Sets the latest version to 2.0 for the update rows. 1.9.9 is older, while 2, 2.0.0, 10.0 and
    // an unparsable version are all expected to answer UpToDate.
    ServiceOptions options = LocalService::options(database);
    options.latestVersion = QVersionNumber(2, 0);
    return LocalService::start(options, std::move(log));
}

quint16 EndpointChecks::port() const
{
    return LocalService::portOf(*m_service);
}

QSqlDatabase EndpointChecks::inspect()
{
    // Returns the connection already added under the name, so only the first call in a process
    // opens one.
    if (QSqlDatabase::contains(inspection))
        return QSqlDatabase::database(inspection);
    QSqlDatabase database = m_database->addConnection(inspection);
    // A failed open is only logged. Queries on the connection then fail: count returns -1, and the
    // exec checks fail in the cases.
    if (!database.open())
        qWarning("%s", qPrintable(database.lastError().text()));
    return database;
}

int EndpointChecks::count(const QString &table)
{
    QSqlQuery query(inspect());
    // -1 stands for a failed query or no result row. No real row count can be negative, so a
    // broken connection fails a comparison even when the case expects zero rows.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}

EndpointChecks::~EndpointChecks()
{
    closeConnections();
}

void EndpointChecks::closeConnections()
{
    // The service is stopped before the inspection connection is closed. removeDatabase is called
    // only after the temporary handle from database() has been closed and destroyed, so no handle
    // to that connection remains in this function.
    m_service.reset();
    if (QSqlDatabase::contains(inspection)) {
        QSqlDatabase::database(inspection).close();
        QSqlDatabase::removeDatabase(inspection);
    }
}

void EndpointChecks::init()
{
    // The database and the service are created on first use and kept for later cases. A null
    // database means none is available in this environment, and the case is skipped.
    if (!m_database)
        m_database = database();
    if (!m_database)
        QSKIP("This database is not available here.");
    if (!m_service)
        m_service = startService(*m_database);
    QVERIFY(port() != 0);
    QSqlQuery query(inspect());
    // Emptying every table the cases count before each case makes those counts absolute.
    for (const char *table : { "feedback", "newsletter_subscribers", "community_docks" })
        QVERIFY(query.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
}

void EndpointChecks::forms_data()
{
    QTest::addColumn<QByteArray>("endpoint");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");

    const QByteArray feedback = "sendFeedback.php";
    const QByteArray signUp = "appSubscribe.php";
    const QByteArray update = "checkForUpdates.php";
    const QString stored = QStringLiteral("Success");
    const QString none;
    // 10001 characters after the key, one over the 10000 accepted in a later row.
    const QByteArray longMessage = "message=" + QByteArray(10'001, 'x');

    QTest::newRow("feedback") << feedback << form << QByteArray("email=a%40b.c&message=Hello+there") << 200 << stored
                              << "feedback" << 1;
    QTest::newRow("feedback without address")
        << feedback << form << QByteArray("email=&message=Hi") << 200 << stored << "feedback" << 1;
    QTest::newRow("feedback, form type with charset")
        << feedback << QByteArray("application/x-www-form-urlencoded; charset=utf-8") << QByteArray("message=Hi") << 200
        << stored << "feedback" << 1;
    QTest::newRow("feedback without message")
        << feedback << form << QByteArray("email=a%40b.c") << 400 << none << "feedback" << 0;
    QTest::newRow("feedback message over limit") << feedback << form << longMessage << 400 << none << "feedback" << 0;
    // The two escaped bytes decode to a sequence that is not valid UTF-8.
    QTest::newRow("feedback not UTF-8") << feedback << form << QByteArray("message=%FF%FE") << 400 << none << "feedback"
                                        << 0;
    // %g is not followed by two hex digits, so the escape cannot be decoded.
    QTest::newRow("feedback with a broken escape")
        << feedback << form << QByteArray("message=100%gg") << 400 << none << "feedback" << 0;
    // A percent sign directly followed by another percent is refused rather than decoded as a
    // literal percent.
    QTest::newRow("feedback with a doubled percent")
        << feedback << form << QByteArray("message=%%41") << 400 << none << "feedback" << 0;
    QTest::newRow("feedback with NUL") << feedback << form << QByteArray("message=a%00b") << 400 << none << "feedback"
                                       << 0;
    QTest::newRow("feedback as JSON") << feedback << QByteArray("application/json") << QByteArray(R"({"message":"Hi"})")
                                      << 415 << none << "feedback" << 0;
    QTest::newRow("sign-up") << signUp << form << QByteArray("email=a%40b.c") << 200 << stored
                             << "newsletter_subscribers" << 1;
    QTest::newRow("sign-up without address")
        << signUp << form << QByteArray("email=") << 400 << none << "newsletter_subscribers" << 0;
    // 255 ASCII characters, one over the 254 accepted in the next row.
    QTest::newRow("sign-up address over limit")
        << signUp << form << "email=" + QByteArray(255, 'a') << 400 << none << "newsletter_subscribers" << 0;
    // Each escaped group is one four-byte UTF-8 character, which takes two UTF-16 units. So 254 of
    // them are 254 characters but 508 units, and acceptance shows that the limit counts
    // characters.
    QTest::newRow("sign-up address of 254 characters, not UTF-16 units")
        << signUp << form << "email=" + QByteArray("%F0%9F%98%80").repeated(254) << 200 << stored
        << "newsletter_subscribers" << 1;
    // A CR LF followed by a header-like line. Any line break in an address is refused.
    QTest::newRow("sign-up address with a line break")
        << signUp << form << QByteArray("email=ada%40example.com%0D%0ABcc%3A+eve%40example.com") << 400 << none
        << "newsletter_subscribers" << 0;
    QTest::newRow("feedback address with a line break")
        << feedback << form << QByteArray("email=ada%40example.com%0Ax&message=Hi") << 400 << none << "feedback" << 0;
    // A line separator, a right-to-left override, a zero-width joiner, format
    // characters beyond the first plane (U+E0001, U+1D173, U+13430), fillers
    // that show nothing (U+034F, U+115F, U+3164): the address would show as
    // another, or break a line where it is shown.
    for (const QByteArray &hidden : { QByteArray("%E2%80%A8"), QByteArray("%E2%80%AE"), QByteArray("%E2%80%8D"),
             QByteArray("%F3%A0%80%81"), QByteArray("%F0%9D%85%B3"), QByteArray("%F0%93%90%B0"), QByteArray("%CD%8F"),
             QByteArray("%E1%85%9F"), QByteArray("%E3%85%A4") }) {
        // Each hidden character is tried in both endpoints' address fields, and the row name
        // carries its escape, so a failure shows which character got through.
        QTest::addRow("sign-up address with %s", hidden.constData())
            << signUp << form << "email=ada" + hidden + "%40example.com" << 400 << none << "newsletter_subscribers"
            << 0;
        QTest::addRow("feedback address with %s", hidden.constData())
            << feedback << form << "email=ada" + hidden + "%40example.com&message=Hi" << 400 << none << "feedback" << 0;
    }
    // 10000 four-byte characters, 20000 UTF-16 units, which must be accepted at the
    // 10000-character limit.
    QTest::newRow("feedback message of 10000 characters, not UTF-16 units")
        << feedback << form << "message=" + QByteArray("%F0%9F%98%80").repeated(10'000) << 200 << stored << "feedback"
        << 1;
    // The update check stores nothing, so its rows name the feedback table with 0 rows to confirm
    // that nothing was written.
    QTest::newRow("older version") << update << form << QByteArray("version=1.9.9") << 200 << "UpdateAvailable"
                                   << "feedback" << 0;
    QTest::newRow("same version") << update << form << QByteArray("version=2.0") << 200 << "UpToDate"
                                  << "feedback" << 0;
    QTest::newRow("same version, fewer parts") << update << form << QByteArray("version=2") << 200 << "UpToDate"
                                               << "feedback" << 0;
    QTest::newRow("same version, more parts") << update << form << QByteArray("version=2.0.0") << 200 << "UpToDate"
                                              << "feedback" << 0;
    // As text, "10.0" would sort before "2.0", but as numbers 10 is greater, so UpToDate shows a
    // numeric comparison.
    QTest::newRow("newer version, compared as numbers")
        << update << form << QByteArray("version=10.0") << 200 << "UpToDate"
        << "feedback" << 0;
    // A version that does not parse is answered UpToDate with 200 rather than refused.
    QTest::newRow("unknown version") << update << form << QByteArray("version=Unknown") << 200 << "UpToDate"
                                     << "feedback" << 0;
    QTest::newRow("update check without version") << update << form << QByteArray() << 400 << none << "feedback" << 0;
}

void EndpointChecks::forms()
{
    QFETCH(QByteArray, endpoint);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, table);
    QFETCH(int, rows);

    // The endpoint is appended under the API folder, with the content type and body taken
    // unchanged from the row.
    const HttpAnswer answer = exchange(port(), postRequest("/vantrel/api/" + endpoint, contentType, body));
    QCOMPARE(answer.status, status);
    // Every answer, accepted or refused, must be JSON.
    QCOMPARE(answer.headers.value("content-type"), QByteArray("application/json"));
    // On success the message must equal the row's. On refusal any non-empty message passes,
    // provided it does not sound accepted.
    if (status == 200)
        QCOMPARE(answer.message(), message);
    else
        QVERIFY(!answer.message().isEmpty() && !soundsAccepted(answer));
    QCOMPARE(count(table), rows);
}

// Text reaches the database exactly as the client meant it: "+" a blank,
// "%2B" a plus, quotes and SQL as plain characters.
void EndpointChecks::storedAsSent()
{
    const QString email = QStringLiteral("o'brien+news@example.com");
    const QString text = QStringLiteral("Robert'); DROP TABLE feedback; -- 1 + 1 \"é\"\n");
    // Blanks are left raw by toPercentEncoding and then turned into '+', while each literal '+' in
    // the address and the text becomes %2B. The stored values must match the original strings
    // exactly.
    const QByteArray body = "email=" + QUrl::toPercentEncoding(email)
        + "&message=" + QUrl::toPercentEncoding(text, " ").replace(' ', '+');
    QCOMPARE(exchange(port(), postRequest("/vantrel/api/sendFeedback.php", form, body)).status, 200);

    QSqlQuery query(inspect());
    QVERIFY(query.exec(QStringLiteral("SELECT email, message FROM feedback")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), email);
    QCOMPARE(query.value(1).toString(), text);
}

void EndpointChecks::signUpTwiceKeepsOne()
{
    // The addresses differ by repetition, case, a leading '+' that decodes to a blank, and a
    // trailing escaped blank. Each is answered Success, yet only one row is expected.
    for (const QByteArray address : { "ada%40example.com", "ada%40example.com", "Ada%40Example.COM",
             "+ada%40example.com", "ada%40example.com%20" }) {
        const HttpAnswer answer
            = exchange(port(), postRequest("/vantrel/api/appSubscribe.php", form, "email=" + address));
        QCOMPARE(answer.message(), QStringLiteral("Success"));
    }
    QCOMPARE(count(QStringLiteral("newsletter_subscribers")), 1);
}

void EndpointChecks::addresses_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("allow");

    // Each wrong method expects 405 with an Allow header naming the single method its address
    // takes. The other rows expect no Allow header, which reads back as an empty value.
    QTest::newRow("form endpoint by GET") << getRequest("/vantrel/api/sendFeedback.php") << 405 << QByteArray("POST");
    // A raw PUT with an empty body and Content-Length 0, since the helpers build only GET and
    // POST.
    QTest::newRow("submission by PUT") << QByteArray(
        "PUT /vantrel/api/submitCommunityDock.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n")
                                       << 405 << QByteArray("POST");
    QTest::newRow("theme lookup by POST")
        << postRequest("/api/getThemeByID.php?id=abc", form, "id=abc") << 405 << QByteArray("GET");
    QTest::newRow("unknown address") << getRequest("/vantrel/api/other.php") << 404 << QByteArray();
    QTest::newRow("broken escape in the query")
        << getRequest("/api/getThemeByID.php?id=AbCdEf12345%gg") << 400 << QByteArray();
    QTest::newRow("doubled percent in the path") << getRequest("/api/getThemeByID%%2Ephp") << 400 << QByteArray();
    // The endpoint name outside its folder is not found, so only its full path reaches it.
    QTest::newRow("endpoint outside its folder")
        << postRequest("/sendFeedback.php", form, "message=Hi") << 404 << QByteArray();
    // An escaped slash is not treated as a folder separator when the path is routed.
    QTest::newRow("escaped slash in the path")
        << postRequest("/vantrel/api%2FcheckForUpdates.php", form, "version=1.0") << 404 << QByteArray();
}

void EndpointChecks::addresses()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, allow);

    const HttpAnswer answer = exchange(port(), request);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.headers.value("allow"), allow);
    QVERIFY(!answer.message().isEmpty() && !soundsAccepted(answer));
}

void EndpointChecks::submitAndInstall()
{
    // The default form is expected to be valid and installable, with the display name, title and
    // description checked below.
    const SubmissionForm submission;
    const HttpAnswer answer = submit(port(), submission);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.message(), QStringLiteral("Success"));
    const QString themeID = answer.json().value(QLatin1String("themeID")).toString();
    // The id must be exactly 12 ASCII letters or digits. QVERIFY2 prints the id on failure.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{12}$")).match(themeID).hasMatch(), qPrintable(themeID));

    // Two more submissions of the same form each get a fresh 12-character id, and the last must
    // differ from the first.
    QCOMPARE(submit(port(), submission).json().value(QLatin1String("themeID")).toString().size(), 12);
    QVERIFY(submit(port(), submission).json().value(QLatin1String("themeID")).toString() != themeID);

    const HttpAnswer theme = lookUp(port(), themeID.toLatin1());
    QCOMPARE(theme.status, 200);
    // Compared as parsed objects, so key order and whitespace in the stored theme do not matter.
    QCOMPARE(theme.json().value(QLatin1String("themeData")).toObject(),
        QJsonDocument::fromJson(submission.themeData).object());

    QSqlQuery query(inspect());
    QVERIFY(query.exec(QStringLiteral("SELECT display_name, author_email, title, description, cover FROM "
                                      "community_docks WHERE theme_id = '%1'")
                           .arg(themeID)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("Ada"));
    // The default form's author address reads back as an empty string. A null value and an empty
    // QString compare equal here.
    QCOMPARE(query.value(1).toString(), QString());
    QCOMPARE(query.value(2).toString(), QStringLiteral("Night Owl"));
    QCOMPARE(query.value(3).toString(), QStringLiteral("Dark,\nand \"quiet\"."));
    QCOMPARE(query.value(4).toByteArray(), submission.image);
}

void EndpointChecks::notInstallableIsKeptButNeverServed()
{
    SubmissionForm submission;
    // "0" is the only other value accepted for this field, since the refusal rows reject "yes".
    submission.isInstallable = "0";
    const HttpAnswer answer = submit(port(), submission);
    QCOMPARE(answer.message(), QStringLiteral("Success"));
    const QByteArray themeID = answer.json().value(QLatin1String("themeID")).toString().toLatin1();

    const HttpAnswer theme = lookUp(port(), themeID);
    // The dock is stored, as the count below confirms, but the lookup answers 404 as if it were
    // unknown.
    QCOMPARE(theme.status, 404);
    QVERIFY(!theme.json().contains(QLatin1String("themeData")));
    QVERIFY(!soundsAccepted(theme));
    QCOMPARE(count(QStringLiteral("community_docks")), 1);
}

// A cover is kept up to its end marker; whatever follows is no image.
void EndpointChecks::coverIsKeptUpToItsEnd()
{
    SubmissionForm submission;
    const QByteArray cover = submission.image;
    // 300000 bytes follow the end marker. The stored cover must equal the original bytes, so the
    // tail is cut off rather than refused.
    submission.image += QByteArray(300'000, 'x');
    QCOMPARE(submit(port(), submission).status, 200);

    QSqlQuery query(inspect());
    QVERIFY(query.exec(QStringLiteral("SELECT cover FROM community_docks")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toByteArray(), cover);
}

void EndpointChecks::submissionRefusals_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // Every body carries this marker; no reply may give it back.
    SubmissionForm base;
    // A valid body carrying the marker in its description.
    base.description = "MARKER-7Q";
    const QByteArray body = base.body();
    // Copies the base form, applies one change and serialises it, so each row differs from a valid
    // form in a single field.
    auto with = [&](auto change) {
        SubmissionForm changed = base;
        change(changed);
        return changed.body();
    };
    // Rewrites one part's name in the valid body. Renaming title to displayName produces a
    // repeated part, and renaming a required part leaves it missing.
    auto renamed = [&](const QByteArray &from, const QByteArray &to) {
        return QByteArray(body).replace("name=\"" + from + "\"", "name=\"" + to + "\"");
    };
    const QByteArray closing = "--" + base.boundary + "--\r\n";
    const QByteArray type = base.contentType();

    QTest::newRow("form-encoded") << form << body << 415;
    QTest::newRow("no boundary") << QByteArray("multipart/form-data") << body << 400;
    QTest::newRow("foreign boundary") << QByteArray("multipart/form-data; boundary=Boundary-OTHER") << body << 400;
    // chopped drops the closing delimiter line, leaving a body with no final boundary.
    QTest::newRow("no end") << type << body.chopped(closing.size()) << 400;
    QTest::newRow("nameless part") << type << QByteArray(body).replace("; name=\"title\"", "") << 400;
    QTest::newRow("repeated part") << type << renamed("title", "displayName") << 400;
    QTest::newRow("no theme") << type << renamed("themeData", "theme") << 400;
    QTest::newRow("no image") << type << renamed("image", "cover") << 400;
    QTest::newRow("theme is an array") << type << with([](SubmissionForm &f) { f.themeData = "[1, 2]"; }) << 400;
    QTest::newRow("theme is not JSON") << type << with([](SubmissionForm &f) { f.themeData = "Night Owl"; }) << 400;
    QTest::newRow("theme with a lone surrogate")
        << type << with([](SubmissionForm &f) { f.themeData = R"({"CustomDockTitle":"a\ud800b"})"; }) << 400;
    QTest::newRow("theme with a reversed surrogate pair")
        << type << with([](SubmissionForm &f) { f.themeData = R"({"CustomDockTitle":"\ude00\ud83d"})"; }) << 400;
    QTest::newRow("theme with a raw NUL in a string")
        << type << with([](SubmissionForm &f) { f.themeData = QByteArray("{\"CustomDockTitle\":\"a\0b\"}", 25); })
        << 400;
    QTest::newRow("theme with a raw line break in a string")
        << type << with([](SubmissionForm &f) { f.themeData = "{\"CustomDockTitle\":\"a\nb\"}"; }) << 400;
    QTest::newRow("theme nested 1000 deep") << type << with([](SubmissionForm &f) {
        // 999 brackets inside the object give a nesting depth of 1000, counting the object itself.
        f.themeData = "{\"a\":" + QByteArray(999, '[') + QByteArray(999, ']') + "}";
    }) << 400;
    QTest::newRow("author address with a right-to-left override")
        << type << with([](SubmissionForm &f) { f.authorEmail = "ada\xE2\x80\xAE@example.com"; }) << 400;
    QTest::newRow("image of four components, 4096 a side")
        << type << with([](SubmissionForm &f) { f.image = cmykJpeg(4096, 4096); }) << 400;
    QTest::newRow("image is a PNG") << type << with([](SubmissionForm &f) {
        f.image = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    }) << 400;
    QTest::newRow("image is a cut-off JPEG") << type << with([](SubmissionForm &f) { f.image.truncate(200); }) << 400;
    QTest::newRow("image without its end marker") << type << with([](SubmissionForm &f) { f.image.chop(2); }) << 400;
    QTest::newRow("image of a hundred scans")
        << type << with([](SubmissionForm &f) { f.image = withRepeatedScan(progressiveJpeg(64, 64), 100); }) << 400;
    QTest::newRow("image declaring 4096 a side without the data") << type << with([](SubmissionForm &f) {
        f.image = coverJpeg(8, 8);
        // Five bytes past the frame marker (two for the marker, two for the length, one for the
        // precision) sit the height and width. These four bytes overwrite both, so the header
        // declares 4096 a side over 8 by 8 data.
        const qsizetype frame = f.image.indexOf("\xFF\xC0");
        f.image.replace(frame + 5, 4, QByteArray("\x10\x00\x10\x00", 4));
    }) << 400;
    // One pixel over the 4096 width limit, with a height of 8 keeping the image small.
    QTest::newRow("image wider than 4096")
        << type << with([](SubmissionForm &f) { f.image = coverJpeg(4097, 8); }) << 400;
    // 101 characters, one over the title limit of 100.
    QTest::newRow("title over limit") << type << with([](SubmissionForm &f) { f.title = QByteArray(101, 't'); }) << 400;
    QTest::newRow("title not UTF-8") << type << with([](SubmissionForm &f) { f.title = "Night \xFF"; }) << 400;
    QTest::newRow("installable neither 0 nor 1")
        << type << with([](SubmissionForm &f) { f.isInstallable = "yes"; }) << 400;
}

void EndpointChecks::submissionRefusals()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    // The body and content type from the row go to the submission endpoint as they are.
    const HttpAnswer answer = exchange(port(), postRequest("/vantrel/api/submitCommunityDock.php", contentType, body));
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.message().isEmpty());
    QVERIFY(!soundsAccepted(answer));
    // No reply may echo client input, checked through the marker every row carries.
    QVERIFY(!answer.body.contains("MARKER-7Q"));
    QVERIFY(!answer.json().contains(QLatin1String("themeID")));
    // A refusal stores nothing, since init left the table empty.
    QCOMPARE(count(QStringLiteral("community_docks")), 0);
}

void EndpointChecks::lookupRefusals_data()
{
    QTest::addColumn<QByteArray>("id");

    // The empty row sends an empty id, which is expected to give 404 like the others.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown") << QByteArray("AbCdEf123456");
    // 11 and 13 characters bracket the 12 of a real id.
    QTest::newRow("too short") << QByteArray("AbCdEf12345");
    QTest::newRow("too long") << QByteArray("AbCdEf1234567");
    QTest::newRow("SQL") << QByteArray("%27%20OR%20%271%27%3D%271");
    QTest::newRow("not ASCII") << QByteArray("AbCdEf12345%C3%A9");
}

void EndpointChecks::lookupRefusals()
{
    QFETCH(QByteArray, id);

    // One installable dock exists; none of these IDs may reach it.
    QCOMPARE(submit(port(), SubmissionForm()).status, 200);
    const HttpAnswer answer = lookUp(port(), id);
    QCOMPARE(answer.status, 404);
    QVERIFY(!answer.json().contains(QLatin1String("themeData")));
    QVERIFY(!soundsAccepted(answer));
    // The empty id is exempt because every body contains an empty array.
    QVERIFY(id.isEmpty() || !answer.body.contains(id));
}
