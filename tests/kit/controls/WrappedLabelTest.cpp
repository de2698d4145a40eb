/*
 * Checks that WrappedLabel's heightForWidth matches a word-wrapping QLabel with the same text.
 * Both labels receive the same changes one after another, and after each change they are asked for
 * heights at the same widths. A second test changes the application font and compares them again.
 */
#include "kit/controls/WrappedLabel.h"

#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>

#include <functional>

class WrappedLabelTest : public QObject {
    Q_OBJECT
private slots:
    // Heights are kept from one question to the next: every change that moves
    // the lines must still be answered as QLabel answers it.
    void heightFollowsEveryChange()
    {
        const QString text
            = QStringLiteral("Publish your dock to inspire the community and get featured on our homepage!");
        WrappedLabel label(text);
        QLabel reference(text);
        reference.setWordWrap(true);
        struct Change {
            const char *name;
            std::function<void(QLabel &)> apply;
        };
        // The changes pile up in order: each later row applies on top of all earlier ones, ending
        // with wrapping switched off.
        const QList<Change> changes {
            { "as built", [](QLabel &) {} },
            { "shorter text", [](QLabel &l) { l.setText(QStringLiteral("Show Off Your Dock Setup!")); } },
            { "longer text", [&](QLabel &l) { l.setText(text + QLatin1Char(' ') + text); } },
            { "larger font",
                [](QLabel &l) {
                    QFont font = l.font();
                    font.setPointSizeF(font.pointSizeF() * 2);
                    l.setFont(font);
                } },
            { "margin", [](QLabel &l) { l.setMargin(12); } },
            { "indent", [](QLabel &l) { l.setIndent(30); } },
            { "contents margins", [](QLabel &l) { l.setContentsMargins(10, 4, 25, 4); } },
            { "frame",
                [](QLabel &l) {
                    l.setFrameStyle(QFrame::Box | QFrame::Plain);
                    l.setLineWidth(3);
                } },
            { "one line", [](QLabel &l) { l.setWordWrap(false); } },
        };
        // 130 is asked twice, the second time after 300, so a height kept from the first 130 query
        // is checked against the current one.
        const QList<int> widths { 40, 130, 300, 130 };
        for (const Change &change : changes) {
            // Both labels are changed through QLabel references, so the same lambdas serve both.
            change.apply(label);
            change.apply(reference);
            for (int width : widths)
                QVERIFY2(label.heightForWidth(width) == reference.heightForWidth(width),
                    qPrintable(QStringLiteral("%1, %2 wide").arg(QLatin1String(change.name)).arg(width)));
        }
    }

    void heightFollowsTheApplicationFont()
    {
        const QString text = QStringLiteral("Download the latest version at the site");
        WrappedLabel label(text);
        QLabel reference(text);
        reference.setWordWrap(true);
        // Compared once before the font change, so the later answer at 90 px follows a height
        // already asked for.
        QCOMPARE(label.heightForWidth(90), reference.heightForWidth(90));
        const QFont before = QApplication::font();
        QFont larger = before;
        larger.setPointSizeF(before.pointSizeF() * 3);
        QApplication::setFont(larger);
        // Rules out both labels agreeing on zero.
        QCOMPARE_NE(label.heightForWidth(90), 0);
        QCOMPARE(label.heightForWidth(90), reference.heightForWidth(90));
        // Puts the application font back so later tests see the size they started with.
        QApplication::setFont(before);
    }
};

VANTREL_TEST(WrappedLabelTest)
#include "WrappedLabelTest.moc"
