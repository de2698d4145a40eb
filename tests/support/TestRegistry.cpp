/*
 * Keeps the named test factories that add registers and runs them through QTest, adding up their
 * failure counts.
 */
#include "support/TestRegistry.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTest>

#include <iostream>

namespace {

QList<QPair<QString, TestRegistry::Factory>> &registry()
{
    // As a function-local static it is built on first use, so add works even before main.
    static QList<QPair<QString, TestRegistry::Factory>> tests;
    return tests;
}

} // namespace

namespace TestRegistry {

int add(const char *name, Factory factory)
{
    registry().append({QString::fromLatin1(name), std::move(factory)});
    return int(registry().size());
}

int run(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString only;
    // With "prog MyTest func", only becomes "MyTest" and QTest still gets "prog func".
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-')))
        only = arguments.takeAt(1);

    int failures = 0;
    bool found = only.isEmpty();
    for (const auto &[name, factory] : registry()) {
        if (!only.isEmpty() && name != only)
            continue;
        found = true;
        // Each test object is destroyed at the end of its pass through the loop.
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), arguments);
    }
    // A name that matches no class returns 1 instead of a failure count.
    if (!found) {
        std::cerr << "No test class named " << only.toStdString() << std::endl;
        return 1;
    }
    return failures;
}

} // namespace TestRegistry
