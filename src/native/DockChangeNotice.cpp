#include "native/DockChangeNotice.h"

#include "platform/standin/DockSyncRecord.h"

namespace {

// A settings write replaces the file and touches its folder in a few steps.
constexpr auto settleTime = std::chrono::milliseconds(100);

} // namespace

DockChangeNotice::DockChangeNotice(QObject *parent)
    : QObject(parent)
    , m_store(QString::fromStdString(DockSyncRecord::settingsStoreFile()))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleTime);
    connect(&m_store, &FileChangeWatcher::changed, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_settle, &QTimer::timeout, this, &DockChangeNotice::changed);
}
