#include "support/TemporaryDefaults.h"

TemporaryDefaults::TemporaryDefaults()
    : TemporaryDefaults(new QTemporaryDir)
{
}

TemporaryDefaults::TemporaryDefaults(QTemporaryDir *dir)
    : UserDefaults(dir->filePath(QStringLiteral("Vantrel.conf")))
    , m_dir(dir)
{
}

TemporaryDefaults::~TemporaryDefaults()
{
    // A save left for later would otherwise make the folder again once it is gone.
    sync();
}
