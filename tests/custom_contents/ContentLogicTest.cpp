/*
 * Checks the plain logic behind the Dock Content tab. The test looks up components by index with
 * their titles, flags and colours, and resolves folder colour names. It lists the standard folders
 * from a location function, and reads an uploaded icon file into PNG bytes with a message and a
 * failure flag. Each check calls the logic directly, with no widgets, and writes any input files
 * into a temporary folder.
 */
#include "ContentFixture.h"

#include "custom_contents/DockComponent.h"
#include "custom_contents/FolderColor.h"
#include "custom_contents/IconUpload.h"
#include "custom_contents/PredefinedFolder.h"
#include "platform/look/Palette.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTest>

class ContentLogicTest : public QObject {
    Q_OBJECT
private slots:
    // `flag` is the key of the component's on/off setting, empty when it has none. An empty
    // `title` marks an index with no component.
    void componentsByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("flag");
        QTest::newRow("0 clock") << 0 << "Time & Date"
                                 << "CustomDockShowTime";
        QTest::newRow("1 Launchpad") << 1 << "Launchpad"
                                     << "CustomDockShowLaunchpad";
        QTest::newRow("2 trash") << 2 << "Trash Can"
                                 << "CustomDockShowTrash";
        QTest::newRow("3 folders: no flag") << 3 << "Folders"
                                            << "";
        QTest::newRow("4 badges") << 4 << "Notifications"
                                  << "CustomDockShowNotifications";
        QTest::newRow("5 none") << 5 << ""
                                << "";
        QTest::newRow("-1 none") << -1 << ""
                                 << "";
    }

    void componentsByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, flag);
        const std::optional<DockComponent> component = DockComponent::at(index);
        QCOMPARE(component.has_value(), !title.isEmpty());
        if (!component)
            return;
        QCOMPARE(component->title, title);
        // An empty string here stands for a component with no flag.
        QCOMPARE(component->flag ? component->flag->key() : QString(), flag);
        if (component->flag)
            QCOMPARE(component->flag->defaultValue, true);
        QVERIFY(Palette::contains(component->colorName));
    }

    void folderColours()
    {
        QCOMPARE(FolderColor::all().size(), 9);
        // Lookup by name is case-sensitive, and an unknown name gives 0. "black" and "Teal" both
        // land at 0, while "Black" is at 8.
        QCOMPARE(FolderColor::indexOf(QStringLiteral("Blue")), 5);
        QCOMPARE(FolderColor::indexOf(QStringLiteral("Black")), 8);
        QCOMPARE(FolderColor::indexOf(QStringLiteral("black")), 0);
        QCOMPARE(FolderColor::indexOf(QStringLiteral("Teal")), 0);

        const QColor blue = Palette::color(QStringLiteral("SystemBlue"));
        // Turning a name into a colour ignores case, so "rEd" and "BLACK" resolve.
        QCOMPARE(FolderColor::colorFromName(QStringLiteral("rEd")), Palette::color(QStringLiteral("SystemRed")));
        QCOMPARE(FolderColor::colorFromName(QString()), blue);
        // An empty or unknown name falls back to the system blue.
        QCOMPARE(FolderColor::colorFromName(QStringLiteral("Teal")), blue);
        QCOMPARE(FolderColor::colorFromName(QStringLiteral("BLACK")), QColor(Qt::black));
        // Lime's dot in the list is plain green; the colour it stands for is lighter.
        const QColor lime = FolderColor::colorFromName(QStringLiteral("Lime"));
        QCOMPARE(FolderColor::all().at(3).dot, Palette::color(QStringLiteral("SystemGreen")));
        QCOMPARE(lime.rgb(), Palette::color(QStringLiteral("SystemGreen")).rgb());
        // Lime is the green at about 70% opacity.
        QVERIFY(qAbs(lime.alphaF() - 0.7) < 0.01);
    }

    // A standard folder that the desktop does not name is left out.
    void predefinedFolders()
    {
        const QString home = QStringLiteral("/home/ada");
        // Stands in for the desktop's folder lookup: only Documents and Downloads get paths, and
        // every other location gets an empty string.
        const auto locate = [&](QStandardPaths::StandardLocation location) -> QString {
            switch (location) {
            case QStandardPaths::DocumentsLocation:
                return home + QStringLiteral("/Documents");
            case QStandardPaths::DownloadLocation:
                // Downloads resolves to the home folder with a trailing slash, and it is dropped
                // like the empty ones.
                return home + QLatin1Char('/');
            default:
                return {};
            }
        };
        const QList<PredefinedFolder> folders = PredefinedFolder::standard(locate, home);
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, QStringLiteral("Documents"));
        QCOMPARE(folders.first().path, QStringLiteral("/home/ada/Documents"));
        QCOMPARE(folders.first().color, QStringLiteral("Blue"));
        QCOMPARE(folders.first().icon, QStringLiteral("doc.text"));
        // When every location yields its own distinct path, three folders come back, so the list
        // covers three standard locations.
        QCOMPARE(
            PredefinedFolder::standard([](auto location) { return QStringLiteral("/x/%1").arg(int(location)); }, home)
                .size(),
            3);
    }

    void iconUpload_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("gives");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("failed");
        // `kind` is what gets written under `fileName`: real PNG bytes, an ICNS image, plain text,
        // or nothing at all.
        QTest::newRow("PNG kept as it is") << "icon.png"
                                           << "png" << true << "Icon uploaded successfully." << false;
        QTest::newRow("PNG in capitals") << "Icon.PNG"
                                         << "png" << true << "Icon uploaded successfully." << false;
        QTest::newRow("ICNS in capitals converted") << "App.ICNS"
                                                    << "icns" << true << "ICNS converted to PNG successfully." << false;
        QTest::newRow("broken ICNS") << "broken.icns"
                                     << "text" << false << "Failed to load ICNS file." << true;
        // Text behind a .png name, and a file never written, fail without any message.
        QTest::newRow("text named .png") << "notes.png"
                                         << "text" << false << "" << true;
        QTest::newRow("unreadable file") << "missing.png"
                                         << "none" << false << "" << true;
        // A .jpg is rejected even though it holds valid PNG bytes, so the decision rests on the
        // extension, which is matched without regard to case.
        QTest::newRow("other extension") << "picture.jpg"
                                         << "png" << false << "" << true;
    }

    void iconUpload()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        QFETCH(bool, gives);
        QFETCH(QString, message);
        QFETCH(bool, failed);

        QTemporaryDir folder;
        const QString path = folder.filePath(fileName);
        QByteArray written;
        if (kind == QLatin1String("png")) {
            written = pngBytes(Qt::red);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(written);
        } else if (kind == QLatin1String("icns")) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(Qt::green);
            // Writing ICNS needs a Qt image plugin for that format; the test fails here with the
            // writer's error if it is absent.
            QImageWriter writer(path, "icns");
            QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
        } else if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }

        const IconUpload upload = IconUpload::read(path);
        QCOMPARE(upload.png.has_value(), gives);
        QCOMPARE(upload.message, message);
        QCOMPARE(upload.failed, failed);
        if (kind == QLatin1String("png") && gives)
            QCOMPARE(*upload.png, written);
        if (kind == QLatin1String("icns")) {
            // An ICNS upload comes back as PNG bytes that decode to the same 32 by 32 green image.
            const QImage converted = QImage::fromData(*upload.png, "PNG");
            QCOMPARE(converted.size(), QSize(32, 32));
            QCOMPARE(converted.pixelColor(16, 16), QColor(Qt::green));
        }
    }
};

VANTREL_TEST(ContentLogicTest)
#include "ContentLogicTest.moc"
