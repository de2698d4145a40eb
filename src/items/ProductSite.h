#pragma once

#include <QString>
#include <QUrl>

// The fixed web addresses of the product: its site and the pages below it
// that the program opens in the browser.
namespace ProductSite {

inline const QString origin = QStringLiteral("https://vantrel.app");

// "<site><path>"; `path` starts with "/".
inline QUrl page(const QString &path)
{
    return QUrl(origin + path, QUrl::StrictMode);
}

inline QUrl home() { return QUrl(origin, QUrl::StrictMode); }
inline QUrl donation() { return page(QStringLiteral("/donate")); }
inline QUrl developer() { return page(QStringLiteral("/developer")); }
inline QUrl socialX() { return page(QStringLiteral("/x")); }
inline QUrl community() { return page(QStringLiteral("/community")); }
inline QUrl communityPresets() { return page(QStringLiteral("/discover")); }

} // namespace ProductSite
