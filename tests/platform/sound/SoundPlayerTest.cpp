#include "platform/sound/SoundPlayer.h"
#include "support/MappedFiles.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

bool multimediaLoaded()
{
    return mapsFileWith("libQt6Multimedia");
}

QByteArray threadName(const QString &taskFolder)
{
    QFile name(taskFolder + QStringLiteral("/comm"));
    return name.open(QIODevice::ReadOnly) ? name.readAll() : QByteArray();
}

// Qt Multimedia loads sounds on a thread of its own, "QSampleCache::LoadingThread"
// (cut to 15 characters by the kernel), which ends once nothing is left to
// load. A process that exits before then leaves the loader's objects unfreed.
// Until a new thread has run far enough to name itself it carries the main
// thread's name, so such a thread counts as loading too.
bool soundsLoading()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString mainTask = QString::number(QCoreApplication::applicationPid());
    const QByteArray mainName = threadName(tasks.filePath(mainTask));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == mainTask)
            continue;
        const QByteArray name = threadName(tasks.filePath(task));
        if (name.startsWith("QSampleCache") || name == mainName)
            return true;
    }
    return false;
}

} // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Multimedia loads with the first sound that exists, not before.
    void multimediaLoadsWithTheFirstSound()
    {
        QVERIFY(!multimediaLoaded());
        const auto player = SoundPlayer::createLoading(QStringLiteral(VANTREL_SOUND_MODULE));
        QCOMPARE(player->play(QStringLiteral("NoSuchSound"), 1, {}), SoundPlayer::Outcome::Missing);
        QVERIFY(!multimediaLoaded());
        QCOMPARE(player->play(QStringLiteral("IconClickSound"), 0, {}), SoundPlayer::Outcome::Started);
        QVERIFY(multimediaLoaded());
        // Loading waits on the sound server, slow to refuse on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(!soundsLoading(), 30000);
    }

    // Without its module the player reports that it cannot play, each time.
    void aMissingModuleIsReported()
    {
        const auto player = SoundPlayer::createLoading(QStringLiteral("/nonexistent/libvantrel_sound.so"));
        QStringList reported;
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(player->play(QStringLiteral("IconClickSound"), 1,
                         [&reported](const QString &description) { reported.append(description); }),
                SoundPlayer::Outcome::Started);
        }
        QCOMPARE(reported, QStringList(2, QString::fromLatin1(SoundPlayer::failure)));
    }
};

VANTREL_TEST(SoundPlayerTest)
#include "SoundPlayerTest.moc"
