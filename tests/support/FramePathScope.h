#pragma once

#include "platform/desktop/WindowSystem.h"

#include <QTest>

Q_DECLARE_METATYPE(WindowSystem::FramePath)

// Frames take one path to the screen while this lives, the path they took
// before once it is gone, so that a test's choice does not reach the next.
class FramePathScope {
public:
    // A "path" column with a row for each path.
    static void addRows()
    {
        QTest::addColumn<WindowSystem::FramePath>("path");
        QTest::newRow("direct") << WindowSystem::FramePath::direct;
        QTest::newRow("through Qt") << WindowSystem::FramePath::qt;
    }

    explicit FramePathScope(WindowSystem::FramePath path)
        : m_before(WindowSystem::framePath())
    {
        WindowSystem::setFramePath(path);
    }
    ~FramePathScope() { WindowSystem::setFramePath(m_before); }
    Q_DISABLE_COPY_MOVE(FramePathScope)

private:
    WindowSystem::FramePath m_before;
};
