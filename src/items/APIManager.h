#pragma once

#include "items/APIResponse.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class HostLookup;
class QNetworkAccessManager;
class Scheduler;
class UserDefaults;

using FormParameters = QMap<QString, QString>;

// Each parameter as "key=value", key and value percent-encoded on their own,
// so "&", "=" and "+" inside them arrive intact.
QStringList encodeFormParameters(const FormParameters &parameters);

// The client of the makers' web service: form-encoded POST requests below
// its API path ("WebServiceURL" + "/vantrel/api/", see WebService), answered
// with a JSON message. Holds no state between calls.
class APIManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const APIResult &result)>;

    // Requests go to the service that `defaults` names.
    APIManager(UserDefaults &defaults, Scheduler &scheduler, HostLookup &hostLookup, QObject *parent = nullptr);
    ~APIManager() override;

    // Posts `parameters` to `endpoint` ("sendFeedback.php", ...) and calls
    // `completion` on this thread with the answer or the error, unless
    // `context` is gone by then. Always answers later, never inside the call.
    void postFormRequest(const QString &endpoint, const FormParameters &parameters, QObject *context,
                         Completion completion);

private:
    UserDefaults &m_defaults;
    Scheduler &m_scheduler;
    HostLookup &m_hostLookup;
    QNetworkAccessManager *m_network;
};
