#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class CompactSlider;

// The first step of the submission wizard: the cover as it stands and two
// sliders that scale the dock and the area around it.
class DockEditorSheet : public QWidget {
    Q_OBJECT
public:
    explicit DockEditorSheet(QWidget *parent = nullptr);

    double dockScale() const;
    double dockAreaScale() const;
    CompactSlider *dockScaleSlider() const { return m_dockScale; }
    CompactSlider *dockAreaScaleSlider() const { return m_dockAreaScale; }

    // Nothing yet shows "Rendering...".
    void setScreenshotImage(const std::optional<QImage> &image);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // Either scale changed, by the user or not.
    void scalesChanged();

private:
    class Preview;

    Preview *m_preview;
    CompactSlider *m_dockScale;
    CompactSlider *m_dockAreaScale;
};
