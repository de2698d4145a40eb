#pragma once

#include "platform/settings/UserDefaults.h"

#include <QTemporaryDir>

// A fresh, empty defaults database in a folder of its own.
class TemporaryDefaults : public UserDefaults {
    Q_OBJECT
public:
    TemporaryDefaults();
    ~TemporaryDefaults() override;

private:
    explicit TemporaryDefaults(QTemporaryDir *dir);

    std::unique_ptr<QTemporaryDir> m_dir;
};
