#pragma once

#include <QWidget>

// What covers the dock while a file is dragged over it: a dimmed layer with the
// hint "Drop here to add to the file shelf". A side dock stacks the symbol
// above the text.
class FileDropZone : public QWidget {
    Q_OBJECT
public:
    static constexpr int verticalWidth = 100;

    explicit FileDropZone(QWidget *parent = nullptr);

    void setVertical(bool vertical);
    bool isVertical() const { return m_vertical; }
    // The dimmed layer's corner radius: the dock's own.
    void setCornerRadius(double radius);

    static QString hintText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_vertical = false;
    double m_cornerRadius = 16;
};
