/*
 * Holds one ActivationPolicy for the whole process, made on first use.
 */
#include "platform/ActivationPolicy.h"

ActivationPolicy &ActivationPolicy::shared()
{
    static ActivationPolicy instance;
    return instance;
}
