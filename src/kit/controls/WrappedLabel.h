#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <array>

// A label broken into lines at word boundaries that lays its text out once
// for each width it is asked about. QLabel lays the whole text out again for
// every question, and the nested layouts of a settings page ask each label
// for the same few widths a score of times as the page first shows.
class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // Everything besides the width that the height follows.
    struct Shape {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        int margin = 0;
        int indent = 0;
        bool wordWrap = true;
        int frameWidth = 0;
        QMargins contentsMargins;

        bool operator==(const Shape &) const = default;
    };
    struct Height {
        int width = -1;
        int height = 0;
    };

    Shape shape() const;
    void forgetHeights() const;

    mutable Shape m_shape;
    // The last few widths asked about: a window being resized asks for a new one each step.
    mutable std::array<Height, 4> m_heights;
    mutable std::size_t m_oldest = 0;
};
