#include "support/TemporaryDefaults.h"

#include "platform/Platform.h"

TemporaryDefaults::TemporaryDefaults()
    : TemporaryDefaults(new QTemporaryDir)
{
}

TemporaryDefaults::TemporaryDefaults(QTemporaryDir *dir)
    : UserDefaults(dir->filePath(QStringLiteral("Vantrel.conf")))
    , m_dir(dir)
{
    Platform::setDefaults(this);
}

TemporaryDefaults::~TemporaryDefaults()
{
    Platform::setDefaults(nullptr);
    // A save left for later would otherwise make the folder again once it is gone.
    sync();
}
