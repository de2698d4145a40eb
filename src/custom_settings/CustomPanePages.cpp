/*
 * Holds the one set of registered page factories in a function-local static, created on first use.
 */
#include "custom_settings/CustomPanePages.h"

namespace {

CustomPanePages &pages()
{
    static CustomPanePages registered;
    return registered;
}

} // namespace

const CustomPanePages &CustomPanePages::registered()
{
    return pages();
}

void CustomPanePages::setRegistered(CustomPanePages registered)
{
    pages() = std::move(registered);
}
