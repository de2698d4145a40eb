// Shows the dock view as the program's dock window does, with the program's
// own settings, items and running applications, and prints the time from the
// process start to the dock's first painted frame.

#include "dock/FloatingUI.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <iostream>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's own record.
qint64 millisecondsSinceStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray statLine = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = statLine.mid(statLine.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return qint64((upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000);
}

class FirstFrame : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            std::cout << "Time to first dock frame: " << millisecondsSinceStart() << " ms" << std::endl;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));

    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                | Qt::WindowDoesNotAcceptFocus);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    auto *dock = new FloatingUI(&window);
    FirstFrame firstFrame;
    dock->installEventFilter(&firstFrame);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(std::max(500, dock->sizeHint().width() + 40), dock->sizeHint().height());
    window.setGeometry(screen.center().x() - size.width() / 2, screen.bottom() - 25 - size.height(), size.width(),
                       size.height());
    dock->resize(size);
    window.show();
    return app.exec();
}
