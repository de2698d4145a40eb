/*
 * Checks that a dropdown button bound to a string setting shows the stored text. Values are shown
 * as stored, whether or not they match a list item, an empty value shows the given empty text, and
 * a later setValue on the setting updates the button. Each test builds its setting on a
 * TemporaryDefaults created in init and destroyed in cleanup.
 */
#include "kit/pages/Bindings.h"
#include "kit/popovers/DropdownButton.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

class DropdownButtonTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void showsTheStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a value of the list") << "Bottom Center" << "" << "Bottom Center";
        QTest::newRow("a value of no item, verbatim") << "bottom centre" << "" << "bottom centre";
        QTest::newRow("empty shown as None where asked") << "" << "None" << "None";
        QTest::newRow("empty elsewhere stays empty") << "" << "" << "";
        QTest::newRow("an ampersand is text") << "Option & Command" << "" << "Option & Command";
    }

    void showsTheStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, emptyText);
        QFETCH(QString, shown);
        // The default is a listed value, so each row's setValue overrides it; in the empty rows
        // the setting holds an empty string, not the default.
        Setting<QString> setting(QStringLiteral("CustomDockPosition"), QStringLiteral("Bottom Center"), *m_defaults);
        setting.setValue(stored);
        DropdownButton button;
        Bindings::bind(&button, setting, emptyText);
        QCOMPARE(button.text(), shown);
        // QAbstractButton turns an ampersand in its text into a mnemonic shortcut, so an empty key
        // sequence shows that the ampersand row made none.
        QCOMPARE(button.shortcut(), QKeySequence());
    }

    void followsAChangeMadeElsewhere()
    {
        Setting<QString> setting(QStringLiteral("CustomDockRevealModifierKey"), QString(), *m_defaults);
        DropdownButton button;
        Bindings::bind(&button, setting, QStringLiteral("None"));
        setting.setValue(QStringLiteral("Option, Command"));
        QCOMPARE(button.text(), QStringLiteral("Option, Command"));
        // Clearing the value brings back the empty text given to bind.
        setting.setValue(QString());
        QCOMPARE(button.text(), QStringLiteral("None"));
    }

private:
    std::unique_ptr<TemporaryDefaults> m_defaults;
};

VANTREL_TEST(DropdownButtonTest)
#include "DropdownButtonTest.moc"
