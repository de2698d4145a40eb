#include "dock/model/TrashCan.h"
#include "platform/xdg/XdgTrash.h"
#include "support/CapturedOutput.h"
#include "support/FakeBeep.h"
#include "support/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

// Makes the parent folders first, so a nested path such as Trash/files/Project/src/main.cpp is
// written in one call; the default content leaves no file empty.
void write(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList contents(const QString &folder)
{
    // Lists hidden and system entries too, without . and .., sorted by name, so a leftover dotfile
    // or dangling link still counts as content.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A trash whose listing is given and whose removal fails at one entry.
class ScriptedTrash : public TrashFolder {
public:
    // Returned as is by entries, in this order.
    QStringList listed;
    // The one entry remove refuses, with an error that quotes its name.
    QString failingEntry;
    // Entries removed, in call order, so a test sees exactly where emptying stopped.
    QStringList removed;

    // The listing never fails here, so the error pointer is left untouched.
    std::optional<QStringList> entries(QString *) const override { return listed; }
    bool remove(const QString &entry, QString *error) override
    {
        if (entry == failingEntry) {
            *error = QStringLiteral("“%1” is in use.").arg(entry);
            return false;
        }
        removed << entry;
        return true;
    }
    // An empty URL: emptying does not need one.
    QUrl url() const override { return {}; }
};

// The services emptying reports to.
struct Reporting {
    FakeWorkspace workspace;
    FakeBeep beep;
    // The errors the alerts were shown with.
    QStringList alerts;
    CapturedOutput output;

    // Each alert appends its error text, so tests compare the text rather than a shown message
    // box.
    TrashCan::Alert alert()
    {
        return [this](const QString &error) { alerts << error; };
    }
};

} // namespace

class TrashCanTest : public QObject {
    Q_OBJECT
private slots:
    // The listing names entries relative to the root, sorted, files/ before info/, hidden names,
    // links and an info file with no matching file included; emptying then removes every one of
    // them.
    void emptyingDeletesEverythingButWhatLinksPointTo()
    {
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("Trash"));
        write(root + QStringLiteral("/files/report.txt"));
        write(root + QStringLiteral("/info/report.txt.trashinfo"));
        write(root + QStringLiteral("/files/.hidden"));
        write(root + QStringLiteral("/files/Project/src/main.cpp"));
        write(root + QStringLiteral("/info/orphan.trashinfo"));
        write(home.filePath(QStringLiteral("Keep/precious.txt")), "keep");
        // A link to a file and, next, a link to a folder: removal must drop each link itself and
        // never reach into Keep.
        QVERIFY(QFile::link(home.filePath(QStringLiteral("Keep/precious.txt")), root + QStringLiteral("/files/link")));
        QVERIFY(QFile::link(home.filePath(QStringLiteral("Keep")), root + QStringLiteral("/files/folder link")));

        XdgTrash trash(root);
        QString error;
        // Project appears as a single entry; its whole tree goes with it.
        QCOMPARE(trash.entries(&error),
                 std::optional<QStringList>({"files/.hidden", "files/Project", "files/folder link", "files/link",
                                             "files/report.txt", "info/report.txt.trashinfo",
                                             "info/orphan.trashinfo"}));

        Reporting r;
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        // Success is one output line with no beep and no alert.
        QCOMPARE(r.output.lines(), QStringList{QStringLiteral("Trash emptied successfully.")});
        QCOMPARE(r.beep.count, 0);
        QCOMPARE(r.alerts, QStringList());
        QVERIFY(contents(root + QStringLiteral("/files")).isEmpty());
        QVERIFY(contents(root + QStringLiteral("/info")).isEmpty());
        // The targets of both links survive untouched.
        QCOMPARE(contents(home.filePath(QStringLiteral("Keep"))), QStringList{QStringLiteral("precious.txt")});
    }

    // Names written in another encoding than the system's, and a file gone meanwhile.
    void namesThatDoNotReadAsTextAreDeletedToo()
    {
        QTemporaryDir home;
        // The root is built from the encoded bytes through std::filesystem, so the names below can
        // hold raw bytes that do not decode as text in the system encoding.
        const std::filesystem::path root = QFile::encodeName(home.filePath(QStringLiteral("Trash"))).toStdString();
        std::filesystem::create_directories(root / "files");
        std::filesystem::create_directories(root / "info");
        for (const std::filesystem::path &path : {root / "files" / "caf\xe9.txt", root / "files" / "caf\xe8.txt",
                                                  root / "info" / "caf\xe9.txt.trashinfo"})
            std::ofstream(path) << "x";

        // XdgTrash is given the decoded root; its entries must still be removed by their bytes.
        XdgTrash trash(QFile::decodeName(QByteArray::fromStdString(root.string())));
        Reporting r;
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        QCOMPARE(r.output.lines(), QStringList{QStringLiteral("Trash emptied successfully.")});
        QVERIFY(std::filesystem::is_empty(root / "files"));
        QVERIFY(std::filesystem::is_empty(root / "info"));

        QString error;
        // Removing an entry that is not there fails with an error naming it.
        QVERIFY(!trash.remove(QStringLiteral("files/gone"), &error));
        QVERIFY(error.contains(QStringLiteral("gone")));
    }

    // A trash folder that was never created counts as empty, and emptying it reports success.
    void unusedTrashIsEmpty()
    {
        QTemporaryDir home;
        Reporting r;
        XdgTrash trash(home.filePath(QStringLiteral("Trash")));
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        QCOMPARE(r.output.lines(), QStringList{QStringLiteral("Trash emptied successfully.")});
        QCOMPARE(r.alerts, QStringList());
    }

    void trashThatCannotBeLookedAtIsNotCalledEmpty()
    {
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("Trash"));
        // A link to itself: the trash's folders can be neither found nor ruled out.
        QVERIFY(QFile::link(root, root));
        Reporting r;
        XdgTrash trash(root);
        // The listing fails, so nothing is removed and the failure is reported.
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        QCOMPARE(r.beep.count, 1);
        QCOMPARE(r.output.lines().size(), 1);
        QVERIFY(r.output.lines().first().startsWith(QStringLiteral("Failed to empty trash: ")));
        // The alert gets exactly the part of the output line after its first ": ", so the printed
        // and shown errors match.
        QCOMPARE(r.alerts, QStringList{r.output.lines().first().section(QStringLiteral(": "), 1)});
        QVERIFY(r.alerts.first().contains(QStringLiteral("couldn’t be read")));
    }

    // Each row blocks one subfolder: files as a plain file, or info as a link to a folder outside
    // the trash.
    void unreadableTrashDeletesNothingAndAsksForAccess_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("files is a file") << "files";
        QTest::newRow("info is a link") << "info";
    }

    void unreadableTrashDeletesNothingAndAsksForAccess()
    {
        QFETCH(QString, blocked);
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("Trash"));
        write(home.filePath(QStringLiteral("Elsewhere/precious.txt")));
        if (blocked == QLatin1String("files")) {
            write(root + QStringLiteral("/info/a.trashinfo"));
            write(root + QStringLiteral("/files"));
        } else {
            write(root + QStringLiteral("/files/a"));
            // Following this link while emptying would delete precious.txt.
            QVERIFY(QFile::link(home.filePath(QStringLiteral("Elsewhere")), root + QStringLiteral("/info")));
        }

        Reporting r;
        XdgTrash trash(root);
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        QCOMPARE(r.beep.count, 1);
        QCOMPARE(r.output.lines().size(), 1);
        QVERIFY(r.output.lines().first().startsWith(QStringLiteral("Failed to empty trash: ")));
        QCOMPARE(r.alerts, QStringList{r.output.lines().first().section(QStringLiteral(": "), 1)});
        QVERIFY(r.alerts.first().contains(QStringLiteral("couldn’t be read")));
        // Both root entries remain and the other side's file is kept: a listing failure removes
        // nothing at all.
        QCOMPARE(contents(root).size(), 2);
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("Elsewhere/precious.txt"))));
        QVERIFY(QFile::exists(root + (blocked == QLatin1String("files") ? "/info/a.trashinfo" : "/files/a")));
    }

    void firstFailureStopsAndKeepsTheRest()
    {
        ScriptedTrash trash;
        // Removal follows the listed order: a goes, b fails, and c is never tried.
        trash.listed = {"files/a", "files/b", "files/c"};
        trash.failingEntry = QStringLiteral("files/b");
        Reporting r;
        TrashCan(trash, r.workspace, r.beep, r.alert()).emptyTrash();
        QCOMPARE(trash.removed, QStringList{QStringLiteral("files/a")});
        // The output line is the fixed prefix followed by remove's own error, word for word.
        QCOMPARE(r.output.lines(), QStringList{QStringLiteral("Failed to empty trash: “files/b” is in use.")});
        QCOMPARE(r.beep.count, 1);
        QCOMPARE(r.alerts, QStringList{QStringLiteral("“files/b” is in use.")});
    }

    // The alert says what failed and why, and sends the user nowhere.
    void failedEmptyAlertShowsTheError()
    {
        // emptyFailedAlert returns the box without showing it, so its texts can be read.
        const std::unique_ptr<QMessageBox> alert
            = TrashCan::emptyFailedAlert(QStringLiteral("“report.txt” couldn’t be removed: Permission denied."));
        QCOMPARE(alert->text(), QStringLiteral("The Trash could not be emptied."));
        QCOMPARE(alert->informativeText(), QStringLiteral("“report.txt” couldn’t be removed: Permission denied."));
        // One button only, OK, so the alert offers no way to go elsewhere.
        QCOMPARE(alert->buttons().size(), 1);
        QCOMPARE(alert->standardButtons(), QMessageBox::Ok);
    }

    // Each row must be refused: climbing out of the root, climbing out through files, a path below
    // an entry, a top folder other than files or info, the files folder itself, and files/.. which
    // names the root.
    void removalStaysInsideTheTrash_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent") << "../victim";
        QTest::newRow("through files") << "files/../../victim";
        QTest::newRow("nested") << "files/a/b";
        QTest::newRow("other folder") << "expunged/a";
        QTest::newRow("the folder itself") << "files/";
        QTest::newRow("dot dot") << "files/..";
    }

    void removalStaysInsideTheTrash()
    {
        QFETCH(QString, entry);
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("Trash"));
        write(home.filePath(QStringLiteral("victim")));
        write(root + QStringLiteral("/files/a/b"));
        write(root + QStringLiteral("/expunged/a"));
        XdgTrash trash(root);
        QString error;
        // remove refuses with an error and touches nothing, inside or outside the trash.
        QVERIFY(!trash.remove(entry, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("victim"))));
        QVERIFY(QFile::exists(root + QStringLiteral("/files/a/b")));
        QVERIFY(QFile::exists(root + QStringLiteral("/expunged/a")));
    }

    // A new account has no trash folder yet: opening it makes the folders
    // first, for the user only, so the file manager has something to show.
    void openingAFreshAccountsTrashMakesItFirst()
    {
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral(".local/share/Trash"));
        FakeWorkspace workspace;
        FakeBeep beep;
        // With no folders to look up handlers in, opening falls back to the files folder as a
        // local URL.
        XdgTrash trash(root, {});
        TrashCan(trash, workspace, beep, {}).openTrash();
        QCOMPARE(workspace.log,
            QStringList { QStringLiteral("openUrl ") + QUrl::fromLocalFile(root + "/files").toString() });
        for (const QString &folder : { root, root + QStringLiteral("/files"), root + QStringLiteral("/info") }) {
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
            // Each of the three folders is made without group read, others' read or others' write
            // permission.
            QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                QFile::Permissions());
        }
        // The new trash lists as empty; entries accepts a null error pointer here.
        std::optional<QStringList> entries = trash.entries(nullptr);
        QCOMPARE(entries, std::optional<QStringList>(QStringList()));

        // A trash that cannot be made is still asked to open.
        const QString blocked = home.filePath(QStringLiteral("blocked"));
        write(blocked);
        // Its root lies below a plain file, so create fails with an error.
        XdgTrash underAFile(blocked + QStringLiteral("/Trash"), {});
        QString error;
        QVERIFY(!underAFile.create(&error));
        QVERIFY(!error.isEmpty());
        // openTrash still asks the workspace to open something, giving a second log line.
        TrashCan(underAFile, workspace, beep, {}).openTrash();
        QCOMPARE(workspace.log.size(), 2);
    }

    void openingShowsTheTrashUrlOnlyWhereSomethingHandlesIt()
    {
        QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("Trash"));
        const QString applications = home.filePath(QStringLiteral("applications"));
        // The cache names a handler for folders only, with none for the trash scheme, so the first
        // open uses the local files folder.
        write(applications + QStringLiteral("/mimeinfo.cache"), "[MIME Cache]\ninode/directory=files.desktop;\n");
        FakeWorkspace workspace;
        FakeBeep beep;
        XdgTrash plain(root, {applications});
        TrashCan(plain, workspace, beep, {}).openTrash();

        write(applications + QStringLiteral("/mimeinfo.cache"),
              "[MIME Cache]\ninode/directory=files.desktop;\nx-scheme-handler/trash=files.desktop;\n");
        TrashCan(plain, workspace, beep, {}).openTrash();
        QCOMPARE(workspace.log, (QStringList{QStringLiteral("openUrl ") + QUrl::fromLocalFile(root + "/files").toString(),
                                             QStringLiteral("openUrl trash:///")}));
    }
};

VANTREL_TEST(TrashCanTest)
#include "TrashCanTest.moc"
