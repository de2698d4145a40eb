#include "platform/Platform.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/AppIcon.svg")));

    QLabel window(QStringLiteral("Vantrel"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(900, 650);
    window.show();
    return app.exec();
}
