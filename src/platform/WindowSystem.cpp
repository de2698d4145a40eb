#include "platform/WindowSystem.h"

#include <QByteArray>

namespace WindowSystem {

void prepare()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

} // namespace WindowSystem
