#include "platform/settings/SettingsFileReader.h"

#include "platform/files/FileChangeWait.h"
#include "platform/files/RegularFile.h"

#include <QDeadlineTimer>

#include <iostream>

namespace {

// Whether `now` may be `before` caught while someone rewrites the file in
// place: shorter, cut within a line, or short of one of its section headers.
bool mayBeTorn(const QByteArray &before, const QByteArray &now)
{
    if (now.size() < before.size() || (before.endsWith('\n') && !now.endsWith('\n')))
        return true;
    for (qsizetype start = 0; start < before.size();) {
        qsizetype end = before.indexOf('\n', start);
        if (end < 0)
            end = before.size();
        const QByteArray line = before.sliced(start, end - start).trimmed();
        if (line.startsWith('[') && line.endsWith(']') && !now.contains(line))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

SettingsFileReader::SettingsFileReader(QString fileName, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_fileName(std::move(fileName))
    , m_scheduler(scheduler)
{
}

SettingsFileReader::Read SettingsFileReader::read(QString *unreadable)
{
    const RegularFile file = RegularFile::read(m_fileName, maximumFileSize);
    if (file.status == RegularFile::Status::Refused) {
        const QString reason = QStringLiteral("%1: %2").arg(m_fileName, file.refusal);
        if (reason != m_failure)
            std::cout << "Failed to read settings: " << reason.toStdString() << std::endl;
        m_failure = reason;
        if (unreadable)
            *unreadable = reason;
        return Read::Unreadable;
    }
    m_failure.clear();
    const QByteArray &text = file.bytes;
    if (text == m_text) {
        m_unsettled.reset();
        return Read::Whole;
    }
    if (mayBeTorn(m_text, text)) {
        if (!m_unsettled || m_unsettled->text != text) {
            m_unsettled = Unsettled { text };
            startAging();
            return Read::Unsettled;
        }
        if (!m_unsettled->aged)
            return Read::Unsettled;
    }
    m_unsettled.reset();
    m_text = text;
    emit textRead(m_text);
    return Read::Whole;
}

SettingsFileReader::Read SettingsFileReader::readSettled(QString *unreadable)
{
    const QDeadlineTimer deadline(3 * lostTextTime);
    Read result = read(unreadable);
    while (result == Read::Unsettled && !deadline.hasExpired()) {
        // Watched before it is read again, so that no change after the read goes unseen.
        FileChangeWait change(m_fileName);
        result = read(unreadable);
        if (result != Read::Unsettled)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        if (left < lostTextTime) {
            change.wait(left);
            break;
        }
        if (!change.wait(lostTextTime)) {
            m_unsettled->aged = true;
            result = read(unreadable);
        }
    }
    return result;
}

void SettingsFileReader::written(const QByteArray &text)
{
    m_text = text;
    m_unsettled.reset();
}

void SettingsFileReader::startAging()
{
    if (m_agingTask)
        m_scheduler.cancel(*m_agingTask);
    m_agingTask = m_scheduler.singleShot(lostTextTime, this, [this] {
        m_agingTask.reset();
        if (m_unsettled)
            m_unsettled->aged = true;
        emit aged();
    });
}
