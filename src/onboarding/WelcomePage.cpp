/*
 * Lays out the greeting: a title and a two-line subtitle, both centred and made by CinematicText
 * from the given scheduler, held in the middle of the page by equal stretches above and below.
 */
#include "onboarding/WelcomePage.h"

#include "onboarding/CinematicText.h"

#include <QVBoxLayout>

WelcomePage::WelcomePage(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(CinematicText::title(scheduler, QStringLiteral("A Customizable Dock For Your Mac."), this), 0,
        Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(
        CinematicText::subtitle(
            scheduler, QStringLiteral("Redefine the way you use your Mac\nwith a new, customizable Dock."), 3.0, this),
        0, Qt::AlignHCenter);
    layout->addStretch();
}
