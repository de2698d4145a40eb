#pragma once

#include <QWidget>

#include <functional>

class QKeyEvent;

// An invisible view that takes the keyboard focus once it is on screen and
// hands every key press to its handler. Keys stop here: none reaches another
// control of the window, not even Tab (shortcuts still work).
class KeyEventHandlingView : public QWidget {
    Q_OBJECT
public:
    using KeyHandler = std::function<void(QKeyEvent *event)>;

    explicit KeyEventHandlingView(KeyHandler onKeyDown = {}, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    KeyHandler m_onKeyDown;
};
