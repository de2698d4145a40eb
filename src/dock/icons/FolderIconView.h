#pragma once

#include "dock/icons/DockIconView.h"

class Workspace;

// A folder in the dock: the folder artwork of its colour with its symbol on
// it. It hovers, sounds and labels itself like an application icon, keeps the
// screen directions of the horizontal dock in a side dock, and has no
// indicator, badge or clip of its own.
class FolderIconView : public DockIconView {
    Q_OBJECT
public:
    // `folderIcon` is the artwork's image name ("Folder-" and the colour),
    // `foregroundIcon` the symbol's name (empty for none), `color` the colour's
    // name in lower case.
    FolderIconView(const DockViewServices &services, QString folderName, QString folderIcon, QString foregroundIcon,
                   QString color, QWidget *parent = nullptr);

    const QString &folderName() const { return m_folderName; }
    const QString &folderIcon() const { return m_folderIcon; }
    const QString &foregroundIcon() const { return m_foregroundIcon; }
    const QString &color() const { return m_color; }

    QSizeF itemSize() const override;
    // Only the picture reacts, not the room for the indicator below it.
    QRectF hitArea() const override { return pictureRect(); }

protected:
    QString hoverLabelText() const override { return m_folderName; }
    QRectF iconArea() const override;
    HoverEffect effectFor(bool hovered) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF pictureRect() const;
    void paintArtwork(QPainter &painter, const QRectF &picture) const;

    QString m_folderName;
    QString m_folderIcon;
    QString m_foregroundIcon;
    QString m_color;
    Setting<QString> m_backdropShape;
};

// Shows the folder at `path`; "#", "?" and "%" in a name are part of the path.
// An empty path opens nothing.
void openFolder(const QString &path, Workspace &workspace);
