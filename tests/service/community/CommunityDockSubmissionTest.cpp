/*
 * Checks that a cover image survives unchanged for each JPEG coding in the data rows. The cover
 * goes from a submission form's encoded body, through the multipart parser, into the dock that the
 * submission reader builds, and must come out byte for byte as it went in.
 */
#include "service/community/CommunityDockSubmission.h"
#include "SubmissionForm.h"
#include "support/TestRegistry.h"

#include <QTest>

// Covers in every coding a JPEG encoder writes are taken as they came.
class CommunityDockSubmissionTest : public QObject {
    Q_OBJECT

private slots:
    void coversOfEveryCodingAreTaken_data()
    {
        QTest::addColumn<QByteArray>("cover");
        QTest::newRow("baseline") << coverJpeg(1280, 720);
        QTest::newRow("progressive") << progressiveJpeg(1280, 720);
        QTest::newRow("CMYK, progressive") << cmykJpeg(256, 256);
        QTest::newRow("arithmetic, one flat colour") << arithmeticJpeg(1280, 720);
    }

    void coversOfEveryCodingAreTaken()
    {
        QFETCH(QByteArray, cover);
        SubmissionForm form;
        form.image = cover;
        const auto parts = MultipartForm::parse(form.body(), form.boundary);
        QVERIFY(std::holds_alternative<QList<MultipartForm::Part>>(parts));
        const auto dock = CommunityDockSubmission::read(std::get<QList<MultipartForm::Part>>(parts));
        // A QString alternative is the reader's refusal, and printing it makes the failing row say
        // why that cover was turned down.
        if (const auto *refusal = std::get_if<QString>(&dock))
            QFAIL(qPrintable(*refusal));
        // The comparison is on the exact bytes, so any re-encoding or trimming of the cover on the
        // way fails the row.
        QCOMPARE(std::get<CommunityDock>(dock).cover, cover);
    }
};

VANTREL_TEST(CommunityDockSubmissionTest)
#include "CommunityDockSubmissionTest.moc"
