#include "ProgramUnderTest.h"
#include "support/AtSpiReader.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <cmath>

namespace {

// The AT-SPI roles of what a user works rather than reads.
bool isControl(const QString &role)
{
    static const QStringList controls { "push button", "toggle button", "check box", "radio button", "slider",
        "spin button", "combo box", "menu item", "list item", "page tab", "text", "entry", "password text",
        "color chooser", "push button menu", "link" };
    return controls.contains(role);
}

// One line for each control on screen under `root` a screen reader cannot
// tell apart or read: without a name, a slider without its value, range and step.
QStringList readerFaults(AtSpiReader &reader, const AtSpiReader::Node &root)
{
    QStringList faults;
    for (const AtSpiReader::Node &node : reader.shown(root)) {
        const QString role = reader.role(node);
        if (!isControl(role))
            continue;
        const QString name = reader.name(node);
        if (name.trimmed().isEmpty())
            faults << QStringLiteral("a %1 without a name (%2)").arg(role, node.path);
        if (role != u"slider")
            continue;
        const std::optional<AtSpiReader::Value> value = reader.value(node);
        if (!value || !(value->minimum < value->maximum) || !(value->increment > 0) || !std::isfinite(value->current))
            faults << QStringLiteral("the slider \"%1\" has no value, range and step").arg(name);
    }
    return faults;
}

// The first node on screen under `root` of this role (and name, if given).
std::optional<AtSpiReader::Node> find(
    AtSpiReader &reader, const AtSpiReader::Node &root, const QString &role, const QString &name = {})
{
    for (const AtSpiReader::Node &node : reader.shown(root)) {
        if (reader.role(node) == role && (name.isEmpty() || reader.name(node) == name))
            return node;
    }
    return std::nullopt;
}

} // namespace

// The program as a screen reader reads it over AT-SPI (Qt's bridge, the
// desktop's accessibility bus): the main window's pane names every control
// and gives every slider its value, range and step; the dock is a toolbar of
// named items with their actions; the onboarding's titles and buttons read.
class AtSpiTreeX11Test : public QObject {
    Q_OBJECT
private slots:
    void mainWindowAndDock()
    {
        AtSpiReader reader;
        QVERIFY(reader.isRunning());
        ProgramUnderTest vantrel("FinishedSetup=true\nCustomDock=true\nAppFocus=Custom\n");
        QVERIFY(vantrel.start(reader.programEnvironment()));
        const std::optional<AtSpiReader::Node> program = reader.application(QStringLiteral("Vantrel"));
        QVERIFY(program);

        std::optional<AtSpiReader::Node> dock;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return (dock = find(reader, *program, QStringLiteral("tool bar"), QStringLiteral("Dock"))).has_value();
            },
            30000));
        QStringList items;
        for (const AtSpiReader::Node &item : reader.children(*dock))
            items << reader.name(item);
        QVERIFY2(items.contains(QStringLiteral("Trash")), qPrintable(items.join(u',')));
        QVERIFY2(!items.contains(QString()), qPrintable(items.join(u',')));
        const std::optional<AtSpiReader::Node> trash
            = find(reader, *dock, QStringLiteral("push button"), QStringLiteral("Trash"));
        QVERIFY(trash);
        QCOMPARE(reader.actions(*trash), (QStringList { QStringLiteral("Press"), QStringLiteral("ShowMenu") }));

        QVERIFY(QTest::qWaitFor(
            [&] {
                return find(reader, *program, QStringLiteral("check box"), QStringLiteral("Enable Custom Dock"))
                    .has_value();
            },
            30000));
        // The reader opens the closed section by its header's action, as a click does.
        const std::optional<AtSpiReader::Node> section
            = find(reader, *program, QStringLiteral("push button"), QStringLiteral("Layout & Appearance"));
        QVERIFY(section);
        QCOMPARE(reader.actions(*section).value(0), QStringLiteral("Press"));
        QVERIFY(reader.doAction(*section, 0));
        std::optional<AtSpiReader::Node> offset;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return (offset = find(reader, *program, QStringLiteral("slider"), QStringLiteral("Position Offset")))
                    .has_value();
            },
            30000));
        const std::optional<AtSpiReader::Value> value = reader.value(*offset);
        QVERIFY(value);
        QCOMPARE(value->current, 25.0);
        QCOMPARE(value->minimum, 0.0);
        QCOMPARE(value->maximum, 100.0);
        QCOMPARE(value->increment, 5.0);

        const QStringList faults = readerFaults(reader, *program);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void onboarding()
    {
        AtSpiReader reader;
        QVERIFY(reader.isRunning());
        ProgramUnderTest vantrel("FinishedSetup=false\n");
        QVERIFY(vantrel.start(reader.programEnvironment()));
        const std::optional<AtSpiReader::Node> program = reader.application(QStringLiteral("Vantrel"));
        QVERIFY(program);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return find(
                    reader, *program, QStringLiteral("label"), QStringLiteral("A Customizable Dock For Your Mac."))
                    .has_value();
            },
            30000));
        QVERIFY(find(reader, *program, QStringLiteral("push button"), QStringLiteral("Back")));
        QVERIFY(find(reader, *program, QStringLiteral("push button"), QStringLiteral("Continue")));
        const QStringList faults = readerFaults(reader, *program);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VANTREL_TEST(AtSpiTreeX11Test)
#include "AtSpiTreeX11Test.moc"
