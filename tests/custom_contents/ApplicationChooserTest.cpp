/*
 * Checks the application chooser dialog, which is built from a list of entries each giving a name,
 * an identifier, a desktop-file path and an icon. With three entries the test checks the title,
 * one row per entry in the given order, the first row's icon and the first entry being chosen
 * before any input; then that typing a prefix moves the choice and Open accepts it. With no
 * entries the test checks that Open is disabled and nothing is chosen.
 */
#include "custom_contents/ApplicationChooser.h"
#include "support/TestRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

class ApplicationChooserTest : public QObject {
    Q_OBJECT
private slots:
    // Typing the first letters of a name highlights it; Open takes it.
    void typeAheadAndOpen()
    {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        // The third name holds angle brackets, and row 2 must show exactly those characters.
        ApplicationChooser chooser({{QStringLiteral("Calculator"), QStringLiteral("calc"),
                                        QStringLiteral("/a/calc.desktop"), QIcon(red)},
            {QStringLiteral("Editor"), QStringLiteral("org.example.Editor"), QStringLiteral("/a/editor.desktop"), {}},
            {QStringLiteral("Mail <b>"), QStringLiteral("mail"), QStringLiteral("/a/mail.desktop"), {}}});
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Select an Application"));
        chooser.show();
        QCOMPARE(chooser.list()->count(), 3);
        QCOMPARE(chooser.list()->item(2)->text(), QStringLiteral("Mail <b>"));
        QVERIFY(!chooser.list()->item(0)->icon().isNull());
        QCOMPARE(chooser.chosen()->identifier, QStringLiteral("calc"));

        chooser.list()->setFocus();
        // The keys go to the list, so "ed" moves the highlight from the first row to Editor, the
        // only name starting with those letters.
        QTest::keyClicks(chooser.list(), QStringLiteral("ed"));
        QCOMPARE(chooser.chosen()->name, QStringLiteral("Editor"));
        chooser.openButton()->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosen()->path, QStringLiteral("/a/editor.desktop"));
    }

    void nothingToChoose()
    {
        ApplicationChooser chooser({});
        QVERIFY(!chooser.openButton()->isEnabled());
        // With no rows, chosen() gives an empty value.
        QVERIFY(!chooser.chosen());
    }
};

VANTREL_TEST(ApplicationChooserTest)
#include "ApplicationChooserTest.moc"
