/*
 * Sends a whole dock theme out through the submission wizard and back in through the clipboard.
 * One loopback server acts as both the web and the theme service. Every theme key is set to a
 * non-default value, the wizard submits it, and the themeData part is read from the multipart body
 * and served back as the lookup reply. The local keys are then scrambled and a clipboard ID
 * triggers the install. The test checks that every key returns with its value and type.
 */
#include "CoverFixture.h"
#include "ThemeValues.h"
#include "platform/system/NotificationCenter.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRegistry.h"
#include "themes/ClipboardThemeCheck.h"
#include "themes/Custom_CommunityDocksView.h"
#include "themes/SubmitDockSheet.h"
#include "themes/ThemeInstaller.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace ThemeValues;

namespace {

// One text part of a multipart/form-data body.
QByteArray multipartField(const QByteArray &body, const QByteArray &boundary, const QByteArray &name)
{
    // The blank line ends the part's headers, and the value runs up to the CRLF before the next
    // boundary delimiter.
    const QByteArray head = "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    const qsizetype start = body.indexOf(head);
    // A missing field yields an empty array, which fromJson cannot parse as an object, so the
    // caller's isObject check fails.
    if (start < 0)
        return {};
    const qsizetype valueStart = start + head.size();
    return body.mid(valueStart, body.indexOf("\r\n--" + boundary, valueStart) - valueStart);
}

QAbstractButton *buttonNamed(QWidget *root, const QString &name)
{
    // Searches every descendant, hidden ones included. A null result is clicked unchecked by the
    // caller.
    for (QAbstractButton *each : root->findChildren<QAbstractButton *>()) {
        if (each->accessibleName() == name)
            return each;
    }
    return nullptr;
}

} // namespace

// A dock shared through the submission wizard comes back whole through the clipboard.
class ThemeRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void submittedDockInstallsBack()
    {
        CoverFixture fixture;
        UserDefaults &defaults = fixture.dock.defaults;
        LoopbackHttpServer service;
        service.setReply(200, R"({"message": "Your dock was submitted successfully."})");
        const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(service.port());
        // Both settings share one origin, so a single server sees both the submission and the
        // later lookup.
        defaults.setValue(Keys::webServiceURL.key(), origin);
        defaults.setValue(Keys::themeServiceURL.key(), origin);
        setAllOffDefault(defaults);

        // Submitted through the wizard.
        Custom_CommunityDocksView pane(fixture.services(), fixture.views(), true, fixture.submissions);
        pane.show();
        pane.openSubmitSheet();
        SubmitDockSheet *sheet = pane.sheet();
        // The screenshot must exist before jumping to the submit step.
        QTRY_VERIFY(sheet->screenshotImage().has_value());
        sheet->goToSubmitStep(1);
        buttonNamed(sheet, QStringLiteral("Submit"))->click();
        QTRY_VERIFY(pane.successMessage().has_value());
        QCOMPARE(service.requests().size(), 1);
        const LoopbackHttpServer::Request submission = service.requests().first();
        const QByteArray contentType = submission.headers.value("content-type");
        // The boundary is whatever follows the first '=' in the content-type header.
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        const QJsonDocument theme = QJsonDocument::fromJson(multipartField(submission.body, boundary, "themeData"));
        QVERIFY(theme.isObject());
        QCOMPARE(theme.object().size(), 60);

        // The service hands the stored theme out again under its ID.
        service.setReply(200, QJsonDocument(QJsonObject{{QStringLiteral("themeData"), theme.object()}}).toJson());

        // The user's dock changes meanwhile: every key goes back to its default, or to nothing.
        const QList<CustomDockSettings::Member> &members = CustomDockSettings::members();
        // Odd-indexed keys are removed and even-indexed keys are reset to their default, so the
        // install must restore both missing and overwritten values.
        for (int i = 0; i < members.size(); ++i) {
            if (i % 2)
                defaults.remove(keyName(members[i]));
            else
                defaults.setValue(keyName(members[i]), defaultValue(members[i]));
        }

        NotificationCenter notifications;
        QStringList posted;
        connect(&notifications, &NotificationCenter::posted, this, [&posted](const QString &name) { posted << name; });
        QtScheduler scheduler;
        SystemHostLookup hostLookup;
        ThemeInstaller installer(defaults, notifications, scheduler, hostLookup);
        QClipboard &clipboard = *QGuiApplication::clipboard();
        // The ID 42 comes from this text, as the lookup path checked below shows.
        clipboard.setText(QStringLiteral("vantrel_theme_42"));
        CapturedOutput output;
        checkClipboardForTheme(clipboard, installer);
        QTRY_VERIFY(output.lines().contains(QStringLiteral("Theme applied successfully from clipboard ID: 42")));

        QCOMPARE(service.requests().size(), 2);
        QCOMPARE(service.requests().last().path, QByteArray("/api/getThemeByID.php?id=42"));
        // Each key must match its off-default value, keep its default's type, and read back the
        // same through the typed setting.
        for (int i = 0; i < members.size(); ++i) {
            const QVariant stored = defaults.value(keyName(members[i]));
            QVERIFY2(stored == offDefault(members[i], i), qPrintable(members[i].name));
            QCOMPARE(stored.typeId(), defaultValue(members[i]).typeId());
            QCOMPARE(typedRead(defaults, members[i]), offDefault(members[i], i));
        }
        QTRY_VERIFY(posted.contains(QStringLiteral("ForceShowDock")));
        // The clipboard is emptied once the theme has been applied.
        QVERIFY(clipboard.text().isEmpty());
    }
};

VANTREL_TEST(ThemeRoundTripTest)
#include "ThemeRoundTripTest.moc"
