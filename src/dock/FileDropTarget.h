#pragma once

#include <QObject>
#include <QPointer>

class FileDropZone;
class FileShelf;
class QVariantAnimation;
class QWidget;
class UserDefaults;

// Makes a dock view take files dropped on it: while a drag with files is over
// the view the drop zone covers it, and a drop puts the files on the shelf.
// A drag without files is not taken.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    FileDropTarget(QWidget *host, FileShelf &shelf, UserDefaults &defaults, bool animated = true);

    bool isDraggingFile() const { return m_isDraggingFile; }
    FileDropZone *dropZone() const { return m_zone; }

signals:
    void isDraggingFileChanged(bool dragging);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDraggingFile(bool dragging);
    void placeZone();

    QWidget *m_host;
    QPointer<FileShelf> m_shelf;
    UserDefaults &m_defaults;
    FileDropZone *m_zone;
    QVariantAnimation *m_fade;
    bool m_isDraggingFile = false;
};
