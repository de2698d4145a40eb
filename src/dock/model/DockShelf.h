#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QMimeData;

// One dock view's file shelf as the dock reads it: the files its item feed
// lists after the other items, the file drops its view hands it, and
// `changed` whenever its files change. On its own it is empty and takes no
// drops; FileShelf is the shelf of the program.
class DockShelf : public QObject {
    Q_OBJECT
public:
    // Makes the shelf of each new dock view.
    using Maker = std::function<std::unique_ptr<DockShelf>()>;

    explicit DockShelf(QObject *parent = nullptr);

    // What `maker` makes, an empty shelf without one.
    static std::unique_ptr<DockShelf> make(const Maker &maker);

    // The files on the shelf, in order.
    virtual QList<QUrl> files() const;
    // Whether a drag carries anything the shelf takes.
    virtual bool takesDrop(const QMimeData *data) const;
    // Puts the files of the drop on the shelf.
    virtual void handleFileDrop(const QMimeData *data);
    // Takes off the first entry equal to `url`.
    virtual void removeFileFromShelf(const QUrl &url);
    // Run each time its dock view is shown.
    virtual void viewShown();

signals:
    void changed();
};
