#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class ToggleSwitch;
struct CommunityDockForm;

// The second step of the submission wizard: title, description, display
// name and whether others may install the dock, written straight into `form`.
class StepTwoView : public QWidget {
    Q_OBJECT
public:
    explicit StepTwoView(CommunityDockForm &form, QWidget *parent = nullptr);

    QLineEdit *titleField() const { return m_title; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    QLineEdit *authorDisplayNameField() const { return m_authorDisplayName; }
    ToggleSwitch *installableSwitch() const { return m_installable; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyFieldColours();
    QWidget *labeledInputField(const QString &label, QWidget *field);

    QLineEdit *m_title;
    QPlainTextEdit *m_description;
    QLineEdit *m_authorDisplayName;
    ToggleSwitch *m_installable;
};
