/*
 * Reads the settings file and judges each read against the last accepted text, so that a file
 * caught half rewritten is not taken as the new settings. readFile is pure and returns a Reading:
 * unchanged, unreadable, unsettled when mayBeTorn flags it, or whole with a parsed document. take
 * folds a Reading into m_state, and an unsettled text starts a scheduler timer. When the timer
 * fires it marks the text aged, so the next read of that same text is accepted. readSettled does
 * the same aging synchronously by waiting on file changes, and written makes the program's own
 * save the new baseline.
 */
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
    // Shorter, or the old text ended in a line break and the new one does not, counts as torn:
    // before "[General]\na=1\n" (14 bytes), now "[General]\na=" (12 bytes) is torn.
    if (now.size() < before.size() || (before.endsWith('\n') && !now.endsWith('\n')))
        return true;
    // Walks each line of the old text, the last one even without a break. A trimmed "[Other]"
    // header missing anywhere in the new text marks it torn.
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

SettingsFileReader::Reading SettingsFileReader::readFile(const QString &fileName, const State &state)
{
    RegularFile file = RegularFile::read(fileName, maximumFileSize);
    if (file.status == RegularFile::Status::Refused)
        return { Read::Unreadable, {}, {}, QStringLiteral("%1: %2").arg(fileName, file.refusal) };
    // The same bytes give a default Reading: Whole with no document, so take emits nothing.
    if (file.bytes == state.text)
        return {};
    // Age only counts for exactly this text; a different torn text must age anew.
    const bool aged = state.unsettled && state.unsettled->aged && state.unsettled->text == file.bytes;
    if (mayBeTorn(state.text, file.bytes) && !aged)
        return { Read::Unsettled, std::move(file.bytes), nullptr, {} };
    auto document = std::make_shared<SettingsDocument>(SettingsDocument::parse(file.bytes));
    return { Read::Whole, std::move(file.bytes), std::move(document), {} };
}

SettingsFileReader::Read SettingsFileReader::take(const Reading &reading, QString *unreadable)
{
    if (reading.read == Read::Unreadable) {
        // A refusal is printed only when it differs from the last one.
        if (reading.refusal != m_failure)
            std::cout << "Failed to read settings: " << reading.refusal.toStdString() << std::endl;
        m_failure = reading.refusal;
        if (unreadable)
            *unreadable = reading.refusal;
        return Read::Unreadable;
    }
    // Any readable result clears the failure, so a later refusal prints again.
    m_failure.clear();
    if (reading.read == Read::Unsettled) {
        // The same text again keeps its age; it may have aged since the read.
        if (!m_state.unsettled || m_state.unsettled->text != reading.text) {
            // A new unsettled text starts unaged and restarts the timer.
            m_state.unsettled = State::Unsettled { reading.text };
            startAging();
        }
        return Read::Unsettled;
    }
    m_state.unsettled.reset();
    // No document means the file still holds the state's text.
    if (reading.document) {
        m_state.text = reading.text;
        emit textRead(reading.document);
    }
    return Read::Whole;
}

SettingsFileReader::Read SettingsFileReader::read(QString *unreadable)
{
    return take(readFile(m_fileName, m_state), unreadable);
}

SettingsFileReader::Read SettingsFileReader::readSettled(QString *unreadable)
{
    // About three seconds in all with the one second lostTextTime.
    const QDeadlineTimer deadline(3 * lostTextTime);
    Read result = read(unreadable);
    while (result == Read::Unsettled && !deadline.hasExpired()) {
        // Watched before it is read again, so that no change after the read goes unseen.
        FileChangeWait change(m_fileName);
        result = read(unreadable);
        if (result != Read::Unsettled)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        // With less than lostTextTime left the text cannot age here, so it waits once and returns
        // Unsettled.
        if (left < lostTextTime) {
            change.wait(left);
            break;
        }
        // No change for lostTextTime means the text stayed; it is aged directly, and the reread
        // then accepts it.
        if (!change.wait(lostTextTime)) {
            m_state.unsettled->aged = true;
            result = read(unreadable);
        }
    }
    return result;
}

void SettingsFileReader::written(const QByteArray &text)
{
    // The program's own text becomes the baseline, so reading it back yields nothing new.
    m_state.text = text;
    m_state.unsettled.reset();
}

void SettingsFileReader::startAging()
{
    // Only the latest unsettled text is timed.
    if (m_agingTask)
        m_scheduler.cancel(*m_agingTask);
    m_agingTask = m_scheduler.singleShot(lostTextTime, this, [this] {
        m_agingTask.reset();
        // A whole read may have cleared the unsettled text meanwhile; aged is emitted regardless.
        if (m_state.unsettled)
            m_state.unsettled->aged = true;
        emit aged();
    });
}
