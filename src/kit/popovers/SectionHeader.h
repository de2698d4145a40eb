#pragma once

#include <QLabel>

// The caption over a group of rows in a dropdown list, in capitals.
class SectionHeader : public QLabel {
    Q_OBJECT
public:
    explicit SectionHeader(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};
