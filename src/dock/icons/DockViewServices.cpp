/*
 * Builds the dock's application sources from the services' pointers, which must all be set.
 */
#include "dock/icons/DockViewServices.h"

DockSources DockViewServices::sources() const
{
    return DockSources{*workspace, *included, *excluded, *icons, *defaults};
}
