#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A column of settings rows separated by dividers, either between
// neighbours or after every row. A row shown only under some condition takes
// its divider with it when it is left out.
class SettingsColumn : public QWidget {
    Q_OBJECT
public:
    enum class Dividers { Between, AfterEach };

    explicit SettingsColumn(
        int spacing, Dividers dividers = Dividers::Between, int dividerPadding = 0, QWidget *parent = nullptr);

    void addRow(QWidget *row);
    // A widget of its own, without a divider.
    void addWidget(QWidget *widget);
    void setRowShown(QWidget *row, bool shown);

private:
    QVBoxLayout *m_layout;
    Dividers m_dividers;
    int m_dividerPadding;
    int m_rowCount = 0;
    QHash<QWidget *, QPointer<QWidget>> m_dividerOf;
};
