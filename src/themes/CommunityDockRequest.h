#pragma once

#include "themes/CommunityDockForm.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class HostLookup;
class QNetworkAccessManager;
class Scheduler;
class UserDefaults;
class WebServiceReply;

// Sends one community dock to the web service: the cover as a JPEG, the
// form's texts and the custom dock's theme in one multipart/form-data POST
// to "<WebServiceURL>/vantrel/api/submitCommunityDock.php".
class CommunityDockRequest : public QObject {
    Q_OBJECT
public:
    // The line the submission sheet shows: the service's message, or what went wrong.
    struct Outcome {
        QString message;
        bool error = true;
    };
    using Completion = std::function<void(const Outcome &outcome)>;

    CommunityDockRequest(Scheduler &scheduler, HostLookup &hostLookup, QObject *parent = nullptr);
    ~CommunityDockRequest() override;

    // Sends the submission, with the theme and the service's address from
    // `defaults`. A failure before sending is answered at once; the
    // service's reply later, and only while `context` lives.
    void submitCommunityDock(const std::optional<QImage> &cover, const CommunityDockForm &form, UserDefaults &defaults,
                             QObject *context, Completion completion);

    // "Boundary-" and a fresh upper-case UUID.
    static QString newBoundary();
    // The whole cover drawn over 1280 × 720 pixels; null when no bitmap can be made.
    static QImage coverBitmap(const QImage &cover);
    // JPEG of quality 70, not progressive.
    static std::optional<QByteArray> jpegData(const QImage &bitmap);
    // One text part; the value goes in as it stands.
    static void appendMultipartField(QByteArray &body, const QString &name, const QString &value,
                                     const QString &boundary);
    // The six text parts, the image part and the closing line.
    static QByteArray multipartBody(const CommunityDockForm &form, const QString &themeData, const QByteArray &jpeg,
                                    const QString &boundary);
    // Whether the service's message tells of success: a word starting with
    // "success" in any case ("Success!", "successfully"; not "unsuccessful").
    static bool isSuccessMessage(const QString &message);

private:
    static Outcome handleSubmissionResponse(const WebServiceReply &reply);

    Scheduler &m_scheduler;
    HostLookup &m_hostLookup;
    QNetworkAccessManager *m_network;
};
