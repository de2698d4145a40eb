#pragma once

#include <QObject>

// Whether the program presents itself as a regular application (task switcher,
// its own menu bar) or as an accessory with only its status item and floating
// windows. The desktop has no such switch: the policy is recorded here for the
// parts of the program that ask.
class ActivationPolicy {
    Q_GADGET
public:
    enum class Policy { Regular, Accessory };
    Q_ENUM(Policy)

    static ActivationPolicy &shared();

    Policy policy() const { return m_policy; }
    void setPolicy(Policy policy) { m_policy = policy; }

private:
    Policy m_policy = Policy::Regular;
};
