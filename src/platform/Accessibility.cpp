/*
 * Gives the process-wide Accessibility: a desktop version that reports the process trusted and has
 * no element for any application.
 */
#include "platform/Accessibility.h"

namespace {

class DesktopAccessibility : public Accessibility {
public:
    bool isProcessTrusted(bool) override { return true; }
    AccessibilityElementPtr applicationElement(qint64) override { return nullptr; }
};

} // namespace

Accessibility &Accessibility::system()
{
    static DesktopAccessibility accessibility;
    return accessibility;
}
