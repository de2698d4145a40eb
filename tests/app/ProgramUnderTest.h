#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Settings lines that point the program's web services at a loopback port
// where nothing listens: a started program then asks no outside resolver.
inline const QByteArray offlineServices = "WebServiceURL=http://127.0.0.1:1\nThemeServiceURL=http://127.0.0.1:1\n";

// The built program, started as the desktop would start it, in a home folder
// of its own whose settings file holds `settings` (lines of its [General]
// group), its web services offline unless `settings` name one.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(const QByteArray &settings)
    {
        QDir(m_home.path()).mkpath(QStringLiteral(".config/Vantrel"));
        QFile file(m_home.filePath(QStringLiteral(".config/Vantrel/Vantrel.conf")));
        if (file.open(QIODevice::WriteOnly))
            file.write("[General]\n" + (settings.contains("ServiceURL=") ? settings : offlineServices + settings));
    }

    ~ProgramUnderTest()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    // Started with the variables of `extra` added to the environment.
    bool start(const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extra);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VANTREL_BINARY), {});
        return m_process.waitForStarted();
    }

    qint64 processId() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // What the program has printed on its standard output since the last call.
    QByteArray readOutput() { return m_process.readAllStandardOutput(); }
    QString settingsFile() const { return m_home.filePath(QStringLiteral(".config/Vantrel/Vantrel.conf")); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
