#pragma once

#include "custom_contents/ContentChoosers.h"

#include <QByteArray>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

// The "Icon" row of the website and edit forms: the upload button, the hint
// and the status line, and the PNG bytes of the last icon that was read.
class IconUploadRow : public QWidget {
    Q_OBJECT
public:
    // `spaceBelowButton`: the room between the upload button and the hint.
    IconUploadRow(ContentChoosers choosers, int spaceBelowButton, QWidget *parent = nullptr);

    const std::optional<QByteArray> &uploadedImage() const { return m_uploadedImage; }
    QString responseMessage() const;
    // The status line, green for a success and red for a failure.
    void setResponseMessage(const QString &message, bool failure = false);
    QLabel *statusLine() const { return m_status; }
    QAbstractButton *uploadButton() const { return m_uploadButton; }

    // Opens the icon chooser.
    void chooseIcon();
    // Reads the chosen file.
    void handleChosenIcon(const QString &path);

signals:
    // The file gave no icon: the form shows its error alert.
    void uploadFailed();

private:
    ContentChoosers m_choosers;
    std::optional<QByteArray> m_uploadedImage;
    QAbstractButton *m_uploadButton;
    QLabel *m_status;
};
