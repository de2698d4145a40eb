#include "platform/desktop/Accessibility.h"

namespace {

class DesktopAccessibility : public Accessibility {
public:
    bool isProcessTrusted(bool) override { return true; }
    AccessibilityElementPtr applicationElement(qint64) override { return nullptr; }
    // Known without looking: this desktop has no system Dock.
    std::optional<qint64> dockProcessId() override { return std::nullopt; }
    bool canRunDockProcess() const override { return false; }
};

} // namespace

std::unique_ptr<Accessibility> Accessibility::createDesktop()
{
    return std::make_unique<DesktopAccessibility>();
}
