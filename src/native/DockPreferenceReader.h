#pragma once

#include <QString>

class ShellRunner;

// Reads one preference of com.apple.dock with the defaults tool. A read that
// yields no value gives the fallback: the key is missing, the tool failed or
// timed out, the trimmed output is empty, or a number does not parse or is
// not finite. The tool's error text is never taken for a value.
double readDockDouble(ShellRunner &runner, const QString &key, double fallback);
// "1" is true, any other printed value false.
bool readDockBool(ShellRunner &runner, const QString &key, bool fallback);
QString readDockString(ShellRunner &runner, const QString &key, const QString &fallback);
