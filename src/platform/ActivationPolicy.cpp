#include "platform/ActivationPolicy.h"

ActivationPolicy &ActivationPolicy::shared()
{
    static auto *instance = new ActivationPolicy;
    return *instance;
}

void ActivationPolicy::setPolicy(Policy policy)
{
    if (m_policy == policy)
        return;
    m_policy = policy;
    emit policyChanged(policy);
}
