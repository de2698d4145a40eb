#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The proxies whose word on a client's address is taken: nobody's, unless
// the operator names them.
class TrustedProxies {
public:
    // Nothing, with `error` set, for a text that names no address or subnet.
    static std::optional<TrustedProxies> parse(const QStringList &texts, QString *error);

    bool isEmpty() const { return m_subnets.isEmpty(); }
    bool contains(const QHostAddress &address) const;

    // The client a request came from: `peer`, or, when `peer` is a trusted
    // proxy, the address its X-Forwarded-For field names last that is no
    // trusted proxy itself. Each proxy appends the address it was reached
    // from, so only the entries after the last untrusted one are anybody's word.
    QHostAddress client(const QHostAddress &peer, QByteArrayView forwardedFor) const;

private:
    QList<QPair<QHostAddress, int>> m_subnets;
};
