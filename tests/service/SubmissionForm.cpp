#include "SubmissionForm.h"

#include "themes/CommunityDockRequest.h"

#include <QImage>

SubmissionForm::SubmissionForm()
    : image(coverJpeg(1280, 720))
    , boundary(CommunityDockRequest::newBoundary().toLatin1())
{
}

QByteArray SubmissionForm::contentType() const
{
    return "multipart/form-data; boundary=" + boundary;
}

QByteArray SubmissionForm::body() const
{
    QByteArray body;
    const std::pair<const char *, const QByteArray &> fields[] = {
        { "displayName", displayName },
        { "authorEmail", authorEmail },
        { "title", title },
        { "description", description },
        { "isInstallable", isInstallable },
        { "themeData", themeData },
    };
    for (const auto &[name, value] : fields) {
        body += "--" + boundary + "\r\n";
        body += QByteArray("Content-Disposition: form-data; name=\"") + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"image\"; filename=\"dock.jpg\"\r\n";
    body += "Content-Type: image/jpeg\r\n\r\n";
    body += image + "\r\n";
    body += "--" + boundary + "--\r\n";
    return body;
}

QByteArray coverJpeg(int width, int height)
{
    QImage cover(width, height, QImage::Format_RGB32);
    cover.fill(QColor(0x21, 0x21, 0x21));
    return CommunityDockRequest::jpegData(cover).value_or(QByteArray());
}
