#pragma once

#include <QWidget>

class AnimatedValue;

// Two steps of a wizard in one place. Going forward the first slides out to
// the left while the second slides in from the right, by `distance` points,
// on a spring; going back the other way round. Between changes only the
// current step is shown, and the height is the current step's.
class SlidingSteps : public QWidget {
    Q_OBJECT
public:
    SlidingSteps(QWidget *first, QWidget *second, double distance, QWidget *parent = nullptr);

    int currentStep() const { return m_step; }
    // 0 shows the first step; any other value the second.
    void setCurrentStep(int step);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A step came on screen: at once, as its slide starts.
    void stepAppeared(int step);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *page(int step) const { return step == 0 ? m_first : m_second; }
    int pageHeight(QWidget *page, int width) const;
    void place();

    QWidget *m_first;
    QWidget *m_second;
    double m_distance;
    int m_step = 0;
    // 0 with the first step in place, 1 with the second.
    AnimatedValue *m_progress;
};
