#include "platform/system/TerminationSignals.h"
#include "service/http/RequestLog.h"
#include "service/options/ServiceOptions.h"
#include "service/server/Service.h"
#include "service/system/EpollEventDispatcher.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt's and the database driver's own messages are logged like requests.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        static RequestLog log;
        log.note(text);
    });
    // Before the application, which would make Qt's own: with thousands of
    // connections open, each turn of Qt's costs a poll of every one.
    QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel-service"));

    const ParsedServiceOptions parsed = ServiceOptions::parse(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fprintf(parsed.help ? stdout : stderr, "%s\n", qPrintable(parsed.message));
        return parsed.help ? 0 : 2;
    }

    Service service(*parsed.options);
    if (const std::optional<QString> error = service.start()) {
        std::fprintf(stderr, "vantrel-service: %s\n", qPrintable(*error));
        return 1;
    }
    std::printf("Listening on %s\n", qPrintable(service.origin()));
    std::fflush(stdout);
    // A stop ends the event loop: the service then finishes the requests in
    // hand and closes its database as it goes.
    TerminationSignals stop;
    QObject::connect(&stop, &TerminationSignals::received, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
