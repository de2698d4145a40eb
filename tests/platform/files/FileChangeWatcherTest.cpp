#include "platform/files/FileChangeWatcher.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class FileChangeWatcherTest : public QObject {
    Q_OBJECT

    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

private slots:
    // A linked file is followed however its target is replaced: as "sed -i.bak"
    // does (the target moved aside, then a new one renamed in), by a rename
    // into place, or written in place, again and again.
    void aLinkIsFollowedForGood()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("dotfiles"));
        const QString target = dir.filePath(QStringLiteral("dotfiles/Vantrel.conf"));
        const QString link = dir.filePath(QStringLiteral("Vantrel.conf"));
        QVERIFY(writeFile(target, "[General]\n"));
        QVERIFY(QFile::link(target, link));
        FileChangeWatcher watcher(link);
        QSignalSpy changed(&watcher, &FileChangeWatcher::changed);

        for (int edit = 0; edit < 3; ++edit) {
            QFile::remove(target + QStringLiteral(".bak"));
            QVERIFY(QFile::rename(target, target + QStringLiteral(".bak")));
            QTRY_VERIFY(!changed.isEmpty());
            changed.clear();
            QVERIFY(writeFile(target + QStringLiteral(".new"), "[General]\nA=1\n"));
            QVERIFY(QFile::rename(target + QStringLiteral(".new"), target));
            QTRY_VERIFY(!changed.isEmpty());
            changed.clear();
            QVERIFY(writeFile(target, "[General]\nA=2\n"));
            QTRY_VERIFY(!changed.isEmpty());
            changed.clear();
        }
    }
};

VANTREL_TEST(FileChangeWatcherTest)
#include "FileChangeWatcherTest.moc"
