/*
 * Tests the multipart/form-data reader from two ends: taking the boundary out of a Content-Type
 * value, and splitting a body into named parts once the boundary is known. Each data row pairs one
 * input with the exact expected result. An empty QByteArray in the boundary column stands for no
 * boundary at all, since the test maps std::nullopt to it through value_or.
 */
#include "service/http/MultipartForm.h"
#include "support/TestRegistry.h"

#include <QTest>

// The forms a standard client may send besides the program's own: its
// refusals are checked at the endpoint.
class MultipartFormTest : public QObject {
    Q_OBJECT

private slots:
    void boundary_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("boundary");

        QTest::newRow("plain") << QByteArray("multipart/form-data; boundary=Boundary-1A") << QByteArray("Boundary-1A");
        // The type is matched without regard to case or to the blank before the semicolon, and the
        // quotes around the boundary are dropped while its blank and colon are kept.
        QTest::newRow("quoted, with blanks")
            << QByteArray("Multipart/Form-Data ; boundary=\"a b:c\"; charset=utf-8") << QByteArray("a b:c");
        QTest::newRow("missing") << QByteArray("multipart/form-data; charset=utf-8") << QByteArray();
        QTest::newRow("empty") << QByteArray("multipart/form-data; boundary=") << QByteArray();
        // 71 characters is one past the 70 that this row's name sets as the limit, so no boundary
        // comes back.
        QTest::newRow("over 70 characters") << "multipart/form-data; boundary=" + QByteArray(71, 'b') << QByteArray();
        QTest::newRow("another type") << QByteArray("multipart/mixed; boundary=b") << QByteArray();
    }

    void boundary()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, boundary);
        QCOMPARE(MultipartForm::boundary(contentType).value_or(QByteArray()), boundary);
    }

    void parts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QList<QByteArray>>("values");

        // Text before the first delimiter and after the closing "--b--" is skipped, and blanks
        // after a delimiter still leave it a delimiter.
        QTest::newRow("preamble, padding and epilogue")
            << QByteArray("ignored\r\n--b  \r\nContent-Disposition: form-data; name=a\r\n\r\n1\r\n--b--\r\nignored")
            << QList<QByteArray> { "a" } << QList<QByteArray> { "1" };
        QTest::newRow("empty value, other header fields")
            << QByteArray("--b\r\ncontent-type: text/plain\r\ncontent-disposition: form-data; filename=\"x;y\"; "
                          "name=\"a\"\r\n\r\n\r\n--b--")
            << QList<QByteArray> { "a" } << QList<QByteArray> { "" };
        // "x--b" stays in the value because a delimiter counts only after a line break. The second
        // part's value "\r\n\r\n" before the closing delimiter yields "\r\n", since only the CRLF
        // in front of "--b" belongs to the delimiter.
        QTest::newRow("boundary inside a value, not after a line break")
            << QByteArray("--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx--b\r\ny\r\n--b\r\n"
                          "Content-Disposition: form-data; name=\"c\"\r\n\r\n\r\n\r\n--b--\r\n")
            << QList<QByteArray> { "a", "c" } << QList<QByteArray> { "x--b\r\ny", "\r\n" };
        QTest::newRow("no parts") << QByteArray("--b--\r\n") << QList<QByteArray> {} << QList<QByteArray> {};
    }

    void parts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QList<QByteArray>, values);

        // Every body in the rows is written with the boundary "b".
        const auto parsed = MultipartForm::parse(body, "b");
        QVERIFY(std::holds_alternative<QList<MultipartForm::Part>>(parsed));
        const auto &parts = std::get<QList<MultipartForm::Part>>(parsed);
        QCOMPARE(parts.size(), names.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QCOMPARE(parts[i].name, names[i]);
            QCOMPARE(parts[i].data, values[i]);
        }
    }
};

VANTREL_TEST(MultipartFormTest)
#include "MultipartFormTest.moc"
