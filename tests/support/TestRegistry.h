#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Test classes register themselves; the test executable of a folder runs the one
// named on its command line, or all of them.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

int add(const char *name, Factory factory);
int run(int argc, char *argv[]);

} // namespace TestRegistry

#define VANTREL_TEST(Class)                                                                                      \
    static const int Class##Registration = TestRegistry::add(#Class, [] { return std::make_unique<Class>(); });
