/*
 * Tests for the lookup tables behind the trash and folder dock items. A trash style name must map
 * to an image name whose file parses as SVG, and a trash theme must map to a gradient with a fixed
 * direction and to an image tint. A folder colour name must map to a hex colour, and every stored
 * colour must have folder artwork. The expected grays are derived from the palette's SystemGray
 * entry.
 */
#include "dock/drawing/FolderStyle.h"
#include "dock/drawing/TrashStyle.h"
#include "platform/look/Palette.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSvgRenderer>
#include <QTest>

class ItemStylesTest : public QObject {
    Q_OBJECT
private slots:
    // Style names match exactly; Minimalist, wrong-case and unknown names all give an empty image
    // name.
    void trashImages_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("image");
        QTest::newRow("Minimalist") << "Minimalist" << "";
        QTest::newRow("macOS Light") << "macOS Light" << "MacOSLightTrashCan";
        QTest::newRow("macOS Dark") << "macOS Dark" << "MacOSDarkTrashCan";
        QTest::newRow("Classic 3D") << "Classic 3D" << "ClassicTrashCan";
        QTest::newRow("Windows") << "Windows" << "WindowsTrashCan";
        QTest::newRow("Windows 95") << "Windows 95" << "Windows95TrashCan";
        QTest::newRow("Cartoon 3D (Full)") << "Cartoon 3D (Full)" << "Cartoon3DFull";
        QTest::newRow("Cartoon 3D (Empty)") << "Cartoon 3D (Empty)" << "Cartoon3DEmpty";
        QTest::newRow("wrong case") << "classic 3D" << "";
        QTest::newRow("unknown") << "Shiny" << "";
    }

    void trashImages()
    {
        QFETCH(QString, style);
        QFETCH(QString, image);
        QCOMPARE(TrashStyle::trashIconImage(style), image);
        // An empty name has no file to load, so only real names get the SVG parse check.
        if (!image.isEmpty())
            QVERIFY(QSvgRenderer(TrashStyle::imagePath(image)).isValid());
    }

    // Diagonal gradients run from (0, 0) to (1, 1) and the others top to bottom from (0.5, 0) to
    // (0.5, 1). Unknown and wrong-case themes reuse Dark's colours but tint the image white, not
    // gray.
    void trashThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<bool>("diagonal");
        QTest::addColumn<QColor>("tint");

        const QColor gray = Palette::color(QStringLiteral("SystemGray"));
        QColor gray20 = gray;
        // Dark draws SystemGray at 0.2 and 0.1 opacity.
        gray20.setAlphaF(0.2f);
        QColor gray10 = gray;
        gray10.setAlphaF(0.1f);
        const QColor white(Qt::white);
        QTest::newRow("Firestorm") << "Firestorm" << QColor::fromRgbF(0.8f, 0.2f, 0.2f) << QColor::fromRgbF(1, 0.5f, 0)
                                   << false << white;
        QTest::newRow("Light") << "Light" << QColor::fromRgbF(0.92f, 0.92f, 0.95f)
                               << QColor::fromRgbF(0.82f, 0.82f, 0.88f) << true << gray;
        QTest::newRow("Dark") << "Dark" << gray20 << gray10 << true << gray;
        QTest::newRow("Steel") << "Steel" << QColor::fromRgbF(gray.redF(), gray.greenF(), gray.blueF(), 0.4f)
                               << QColor::fromRgbF(0, 0, 0, 0.7f) << false << white;
        QTest::newRow("Ocean Blue") << "Ocean Blue" << QColor::fromRgbF(0.1f, 0.4f, 0.8f)
                                    << QColor::fromRgbF(0, 0.6f, 0.6f) << true << white;
        QTest::newRow("unknown draws Dark with a white image") << "Midnight" << gray20 << gray10 << true << white;
        QTest::newRow("wrong case") << "dark" << gray20 << gray10 << true << white;
    }

    void trashThemes()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(bool, diagonal);
        QFETCH(QColor, tint);

        // Checked first, so a missing palette entry fails here on its own instead of showing up as
        // colour mismatches.
        QVERIFY(Palette::contains(QStringLiteral("SystemGray")));
        const TrashStyle::Gradient gradient = TrashStyle::trashBackgroundGradient(theme);
        QCOMPARE(gradient.first, first);
        QCOMPARE(gradient.second, second);
        QCOMPARE(gradient.start, diagonal ? QPointF(0, 0) : QPointF(0.5, 0));
        QCOMPARE(gradient.end, diagonal ? QPointF(1, 1) : QPointF(0.5, 1));
        QCOMPARE(TrashStyle::imageTint(theme), tint);
    }

    // Folder colour names match in any case, unlike trash styles. Unknown and empty names fall
    // back to Blue's hex.
    void folderTints_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("hex");
        QTest::newRow("Blue") << "Blue" << "#539BDA";
        QTest::newRow("purple any case") << "pURPLE" << "#7A4398";
        QTest::newRow("yellow") << "yellow" << "#C4A53D";
        QTest::newRow("Lime") << "Lime" << "#5DAB57";
        QTest::newRow("Gray") << "Gray" << "#666666";
        QTest::newRow("Black") << "Black" << "#111111";
        QTest::newRow("unknown") << "Teal" << "#539BDA";
        QTest::newRow("empty") << "" << "#539BDA";
    }

    void folderTints()
    {
        QFETCH(QString, color);
        QFETCH(QString, hex);
        QCOMPARE(FolderStyle::folderColorHex(color), hex);
    }

    void folderArtworkForEveryStoredColour()
    {
        // Each stored colour's icon name must resolve to artwork that parses as SVG; the colour
        // name becomes the failure message.
        for (const char *color : {"Red", "Orange", "Yellow", "Lime", "Green", "Blue", "Purple", "Gray", "Black"})
            QVERIFY2(QSvgRenderer(FolderStyle::imagePath(FolderStyle::folderIconName(QLatin1String(color)))).isValid(), color);
        // Names are matched as stored: there is no lower-case artwork.
        QVERIFY(!QFile::exists(FolderStyle::imagePath(FolderStyle::folderIconName(QStringLiteral("red")))));
    }
};

VANTREL_TEST(ItemStylesTest)
#include "ItemStylesTest.moc"
