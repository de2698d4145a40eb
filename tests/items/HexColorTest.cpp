/*
 * Tables of texts and colours check colorFromHex and hexString in both directions. parse() asserts
 * that a text parses exactly when a colour is expected, with the same RGB and full opacity;
 * format() compares the written text, or its absence.
 */
#include "items/HexColor.h"
#include "support/TestRegistry.h"

#include <QTest>

class HexColorTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QRgb>>("colour");
        using C = std::optional<QRgb>;
        QTest::newRow("lower-case") << "#8e8e93" << C(0xff8e8e93);
        QTest::newRow("white") << "#ffffff" << C(0xffffffff);
        QTest::newRow("upper-case white") << "#FFFFFF" << C(0xffffffff);
        QTest::newRow("black") << "#000000" << C(0xff000000);
        // Rows without a '#', or whose length is not seven characters, are refused.
        QTest::newRow("no hash") << "000000" << C();
        QTest::newRow("three digits") << "#FFF" << C();
        QTest::newRow("seven digits") << "#1234567" << C();
        QTest::newRow("eight digits") << "#11223344" << C();
        QTest::newRow("empty") << "" << C();
        QTest::newRow("no digit read") << "#GGGGGG" << C();
        // After the '#', digits are read up to the first character that is not one, so "12345"
        // becomes 0x012345; only a text with no digit at all, like "#GGGGGG", is refused.
        QTest::newRow("trailing junk") << "#12345G" << C(0xff012345);
        QTest::newRow("0x prefix") << "#0xFFFF" << C(0xff00ffff);
        // A leading space, like the "0x" prefix above, is accepted as part of the number after the
        // '#'.
        QTest::newRow("leading space") << "# ffff0" << C(0xff0ffff0);
        // The length counts "e" with its combining accent as one character, so the text still has
        // the seven it needs.
        QTest::newRow("combining mark counts once") << QString::fromUtf8("#12345e\u0301") << C(0xff12345e);
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QRgb>, colour);
        const std::optional<QColor> parsed = colorFromHex(text);
        QCOMPARE(parsed.has_value(), colour.has_value());
        if (parsed) {
            QCOMPARE(parsed->rgba(), *colour);
            QCOMPARE(parsed->alphaF(), 1.0f);
        }
    }

    void format_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<std::optional<QString>>("text");
        using T = std::optional<QString>;
        QTest::newRow("round trip changes only case") << *colorFromHex(QStringLiteral("#8e8e93")) << T(QStringLiteral("#8E8E93"));
        // 0.5/255 is half a step of red; it rounds up to 1, giving "01".
        QTest::newRow("halves round away from zero") << QColor::fromRgbF(0.5f / 255, 0, 1) << T(QStringLiteral("#0100FF"));
        QTest::newRow("alpha ignored") << QColor(1, 2, 3, 4) << T(QStringLiteral("#010203"));
        QTest::newRow("hsv taken as rgb") << QColor::fromHsv(0, 255, 255) << T(QStringLiteral("#FF0000"));
        // Each component is clamped to 0..1 before scaling: 1.5 gives FF, -0.2 gives 00, and 0.5 ×
        // 255 = 127.5 rounds to 128, which is 80.
        QTest::newRow("extended range clamps each component")
            << QColor::fromRgbF(1.5f, -0.2f, 0.5f) << T(QStringLiteral("#FF0080"));
        QTest::newRow("invalid") << QColor() << T();
    }

    void format()
    {
        QFETCH(QColor, colour);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(hexString(colour), text);
    }
};

VANTREL_TEST(HexColorTest)
#include "HexColorTest.moc"
