/*
 * Checks the single shell line that DockCommandLine::applyCommand builds from a DockTempSettings:
 * one defaults command per Dock key, each followed by "; ", ending in killall Dock. Data-driven
 * cases pin four things. The autohide-delay step depends on disableDock and hideShowDelay. A
 * double prints one way as a -float value and another as an -int value. Stored text reaches the
 * line as a single shell word. Most cases search for a substring, so they fix a neighbour's text
 * only where they anchor on it.
 */
#include "native/DockCommandLine.h"
#include "support/TestRegistry.h"

#include <QTest>

class DockCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // A default-constructed DockTempSettings fixes the whole line, so this also pins the order of
    // the keys: animation speed first, the two springboard keys last, then the restart. With
    // defaults the delay key is deleted rather than written, as in the normal-delay row below.
    void defaultApplyLine()
    {
        QCOMPARE(DockCommandLine::applyCommand(DockTempSettings()),
                 QStringLiteral("defaults write com.apple.dock autohide-time-modifier -float 0.5; "
                                "defaults delete com.apple.dock autohide-delay; "
                                "defaults write com.apple.dock single-app -bool false; "
                                "defaults write com.apple.dock static-only -bool false; "
                                "defaults write com.apple.dock scroll-to-open -bool false; "
                                "defaults write com.apple.dock showhidden -bool false; "
                                "defaults write com.apple.dock show-process-indicators -bool true; "
                                "defaults write com.apple.dock mineffect -string genie; "
                                "defaults write com.apple.dock magnification -bool false; "
                                "defaults write com.apple.dock largesize -float 64.0; "
                                "defaults write com.apple.dock tilesize -float 64.0; "
                                "defaults write com.apple.dock orientation -string bottom; "
                                "defaults write com.apple.dock minimize-to-application -bool false; "
                                "defaults write com.apple.dock show-recents -bool true; "
                                "defaults write com.apple.dock autohide -bool false; "
                                "defaults write com.apple.dock springboard-rows -int 5; "
                                "defaults write com.apple.dock springboard-columns -int 7; "
                                "killall Dock"));
    }

    // Dock-less mode takes precedence: when disableDock is set the delay is written as 1000
    // whatever hideShowDelay says. Otherwise hideShowDelay chooses between deleting the key (true)
    // and writing 0 (false).
    void autohideDelay_data()
    {
        QTest::addColumn<bool>("disableDock");
        QTest::addColumn<bool>("hideShowDelay");
        QTest::addColumn<QString>("part");
        const QString never = QStringLiteral("defaults write com.apple.dock autohide-delay -float 1000;");
        QTest::newRow("Dock-less wins over the normal delay") << true << true << never;
        QTest::newRow("Dock-less alone") << true << false << never;
        QTest::newRow("normal delay") << false << true << QStringLiteral("defaults delete com.apple.dock autohide-delay;");
        QTest::newRow("no delay") << false << false << QStringLiteral("defaults write com.apple.dock autohide-delay -float 0;");
    }

    void autohideDelay()
    {
        QFETCH(bool, disableDock);
        QFETCH(bool, hideShowDelay);
        QFETCH(QString, part);
        DockTempSettings settings;
        settings.disableDock = disableDock;
        settings.hideShowDelay = hideShowDelay;
        const QString line = DockCommandLine::applyCommand(settings);
        // Anchors the delay step between the default animation speed 0.5 and single-app. This
        // checks its place in the line and the single space after each semicolon, not just its
        // text.
        QVERIFY2(line.contains(QStringLiteral("-float 0.5; ") + part + QStringLiteral(" defaults write com.apple.dock single-app")), qPrintable(line));
    }

    // One double goes to a -float key and an -int key. The float form is shortest round-trip,
    // keeps .0 on whole values and switches to exponent form only at the extremes shown (1e20,
    // 1e-05, but not 1e6 or 0.0001). The integer form drops the fraction toward zero: 5.9 gives 5,
    // -0.5 gives 0, and 1e20 prints all twenty-one digits.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("asFloat");
        QTest::addColumn<QString>("asWholeNumber");
        QTest::newRow("whole") << 64.0 << "64.0" << "64";
        QTest::newRow("fraction") << 0.2 << "0.2" << "0";
        // 0.1 + 0.2 is not exactly 0.3 as a double, so the expected text keeps every digit needed
        // to read the same double back.
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004" << "0";
        QTest::newRow("truncated, not rounded") << 5.9 << "5.9" << "5";
        QTest::newRow("negative truncates toward zero") << -0.5 << "-0.5" << "0";
        QTest::newRow("far beyond a 64-bit integer") << 1e20 << "1e+20" << "100000000000000000000";
        QTest::newRow("a million stays decimal") << 1e6 << "1000000.0" << "1000000";
        QTest::newRow("ten thousandth stays decimal") << 0.0001 << "0.0001" << "0";
        QTest::newRow("below a ten thousandth") << 0.00001 << "1e-05" << "0";
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, asFloat);
        QFETCH(QString, asWholeNumber);
        DockTempSettings settings;
        settings.dockSize = value;
        // launchpadRows holds a double, so the same value also exercises the whole-number form of
        // springboard-rows.
        settings.launchpadRows = value;
        const QString line = DockCommandLine::applyCommand(settings);
        QVERIFY2(line.contains(QStringLiteral("tilesize -float ") + asFloat + u';'), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("springboard-rows -int ") + asWholeNumber + u';'), qPrintable(line));
    }

    // Minimize effect and position are free text placed inside the shell line. A plain word passes
    // unchanged, and anything else is wrapped in single quotes so separators, substitutions and
    // line breaks stay inside one argument. Empty text becomes '' so -string still gets its
    // argument, and a leading = is quoted because zsh would expand it. A NUL is dropped from the
    // quoted text.
    void storedTextIsQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("plain word") << "scale" << "scale";
        QTest::newRow("command after a semicolon") << "genie; rm -rf ~" << "'genie; rm -rf ~'";
        QTest::newRow("command substitution") << "$(touch x)" << "'$(touch x)'";
        // An embedded quote closes the quoted run, adds an escaped quote and reopens: it's becomes
        // 'it'\''s'.
        QTest::newRow("single quote") << "it's" << "'it'\\''s'";
        QTest::newRow("line break") << "a\nkillall Finder" << "'a\nkillall Finder'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("zsh expansion of a leading =") << "=ls" << "'=ls'";
        QTest::newRow("NUL would cut the line inside the quotes")
            << QStringLiteral("it's") + QChar(u'\0') + QStringLiteral(" x") << "'it'\\''s x'";
    }

    void storedTextIsQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        DockTempSettings settings;
        settings.minimizeEffect = text;
        settings.dockPosition = text;
        const QString line = DockCommandLine::applyCommand(settings);
        // Both fields carry the same text, so both keys must use the same quoting. The trailing ";
        // " proves the quoted word ends exactly where its command does.
        QVERIFY2(line.contains(QStringLiteral("mineffect -string ") + word + QStringLiteral("; ")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("orientation -string ") + word + QStringLiteral("; ")), qPrintable(line));
    }
};

VANTREL_TEST(DockCommandLineTest)
#include "DockCommandLineTest.moc"
