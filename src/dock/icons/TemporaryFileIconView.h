#pragma once

#include "dock/icons/DockIconView.h"

#include <QIcon>

// One file on the dock's file shelf: the file's icon with a margin around it.
// Its hover effects have fixed strengths and it is never clipped; its label
// always shows the file's name, and its hover sound keeps only its own spacing,
// on leaving as on entering.
class TemporaryFileIconView : public DockIconView {
    Q_OBJECT
public:
    TemporaryFileIconView(const DockViewServices &services, QString fileName, QIcon fileIcon,
                          QWidget *parent = nullptr);

    const QString &fileName() const { return m_fileName; }

    QSizeF itemSize() const override;

protected:
    QString hoverLabelText() const override { return m_fileName; }
    QRectF iconArea() const override;
    double hoverLabelShadowOpacity() const override { return 0.4; }
    bool hoverLabelEnabled() const override { return true; }
    HoverEffect effectFor(bool hovered) const override;
    bool hoverSoundOnLeave() const override { return true; }
    bool usesSharedHoverSoundSpacing() const override { return false; }
    void paintEvent(QPaintEvent *event) override;

private:
    double margin() const;

    QString m_fileName;
    QIcon m_fileIcon;
};
