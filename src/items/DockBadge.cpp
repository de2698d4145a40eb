/*
 * Reads the number the system Dock shows on an application's tile through the accessibility tree.
 * dockBadgeCount first checks the permission, the bundle on disk and the Dock's process. It then
 * searches the Dock's element tree with findDockItemElement for the item titled with the bundle's
 * name, and turns that item's status label into a number with badgeCountFromLabel. A process-wide
 * set of paths keeps the missing-bundle message from repeating on every poll.
 */
#include "items/DockBadge.h"


#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <iostream>

namespace {

std::optional<QString> textAttribute(const AccessibilityElement &element, const QString &attribute)
{
    const std::optional<QVariant> value = element.attributeValue(attribute);
    // A value of any other type, a number included, reads as no text.
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

// The bundle's file name without its extension: "Safari" for ".../Safari.app".
QString bundleTitle(QString path)
{
    // Trailing slashes are dropped so that ".../Safari.app/" still gives "Safari". The size test
    // keeps a lone "/". completeBaseName removes only the last extension, so "My.Tool.app" gives
    // "My.Tool".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QFileInfo(path).completeBaseName();
}

} // namespace

std::optional<qint64> dockBadgeCount(const QString &path, const DockBadgeServices &services)
{
    // Without permission the function returns before the file check, so no missing-bundle line is
    // printed either.
    if (!services.accessibility.isProcessTrusted(true)) {
        std::cout << "❌ Accessibility permissions are not granted. Please enable them in System Preferences."
                  << std::endl;
        return std::nullopt;
    }
    // Every icon asks again every few seconds: a missing application is told once,
    // and again only after it was there in between.
    static QSet<QString> reportedMissing;
    if (!QFileInfo::exists(path)) {
        if (!reportedMissing.contains(path)) {
            reportedMissing.insert(path);
            std::cout << "❌ App not found at path: " << path.toStdString() << std::endl;
        }
        return std::nullopt;
    }
    // Clearing the path once the bundle exists means a later disappearance is reported again.
    reportedMissing.remove(path);
    const QString title = bundleTitle(path);

    const std::optional<qint64> dock = services.accessibility.dockProcessId();
    if (!dock)
        return std::nullopt;

    const AccessibilityElementPtr item = findDockItemElement(services.accessibility.applicationElement(*dock), title);
    // When the Dock is running but has no tile with this title, the answer is 0 rather than
    // nothing.
    if (!item)
        return 0;
    const std::optional<QString> label = textAttribute(*item, QStringLiteral("AXStatusLabel"));
    return label ? badgeCountFromLabel(*label) : 0;
}

bool dockBadgeCountSettled(const QString &path, const DockBadgeServices &services)
{
    return !services.accessibility.canRunDockProcess() && services.accessibility.isProcessTrusted(false)
        && QFileInfo::exists(path);
}

AccessibilityElementPtr findDockItemElement(const AccessibilityElementPtr &element, const QString &title)
{
    // Pre-order, depth first, without recursion so a deep tree cannot exhaust the stack.
    QList<AccessibilityElementPtr> pending{element};
    while (!pending.isEmpty()) {
        const AccessibilityElementPtr current = pending.takeLast();
        if (!current)
            continue;
        // An element without a title never matches, whatever title is wanted.
        if (textAttribute(*current, QStringLiteral("AXRole")) == QStringLiteral("AXDockItem")
            && textAttribute(*current, QStringLiteral("AXTitle")) == title)
            return current;
        if (const auto children = current->children()) {
            // Children are pushed in reverse so that takeLast pops the first child next, keeping
            // the search in document order.
            for (auto child = children->crbegin(); child != children->crend(); ++child)
                pending << *child;
        }
    }
    return nullptr;
}

qint64 badgeCountFromLabel(const QString &label)
{
    // The pattern is anchored, so "3 new" and an empty label both give 0. A run of digits past the
    // 64-bit range makes toLongLong fail, which also gives 0.
    static const QRegularExpression wholeNumber(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!wholeNumber.match(label).hasMatch())
        return 0;
    bool ok = false;
    const qint64 count = label.toLongLong(&ok);
    return ok ? count : 0;
}
