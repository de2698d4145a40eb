#include "platform/standin/DefaultsTool.h"

#include <QDir>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    DefaultsTool tool(QDir::homePath() + QStringLiteral("/Library/Preferences"), out, err);
    return tool.run(arguments);
}
