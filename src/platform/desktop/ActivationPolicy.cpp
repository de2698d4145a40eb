/*
 * Returns one process-wide policy object, made on first use.
 */
#include "platform/desktop/ActivationPolicy.h"

ActivationPolicy &ActivationPolicy::shared()
{
    static ActivationPolicy instance;
    return instance;
}
