#include "platform/desktop/Accessibility.h"

#include "platform/desktop/LauncherEntries.h"
#include "platform/desktop/LauncherEntryAccessibility.h"
#include "platform/desktop/LauncherEntryListener.h"

std::unique_ptr<Accessibility> Accessibility::createDesktop()
{
    auto entries = std::make_shared<LauncherEntries>();
    // The listener is a child of the entries, so it lives as long as they do.
    const auto *listener = new LauncherEntryListener(QDBusConnection::sessionBus(), entries.get());
    if (!listener->isListening())
        entries.reset();
    return std::make_unique<LauncherEntryAccessibility>(std::move(entries));
}
