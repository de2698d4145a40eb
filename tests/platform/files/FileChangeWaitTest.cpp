#include "platform/files/FileChangeWait.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// A blocking wait for a file's change, as the last save at quit needs it:
// a quiet file lets the wait run out, any way of writing it ends the wait.
class FileChangeWaitTest : public QObject {
    Q_OBJECT

    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

private slots:
    void aChangeEndsTheWait_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("left alone") << "";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("replaced through a rename") << "rename";
        QTest::newRow("removed") << "remove";
    }

    void aChangeEndsTheWait()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        QVERIFY(writeFile(path, "[General]\n"));
        FileChangeWait change(path);
        if (how == u"in place") {
            QVERIFY(writeFile(path, "[General]\nA=1\n"));
        } else if (how == u"rename") {
            QVERIFY(writeFile(path + QStringLiteral(".new"), "[General]\nA=1\n"));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
        } else if (how == u"remove") {
            QVERIFY(QFile::remove(path));
        }
        QCOMPARE(change.wait(how.isEmpty() ? 100ms : 60s), !how.isEmpty());
    }
};

VANTREL_TEST(FileChangeWaitTest)
#include "FileChangeWaitTest.moc"
