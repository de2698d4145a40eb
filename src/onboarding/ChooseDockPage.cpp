/*
 * Builds the dock-choice page: an animated title and subtitle above a row of two DockCards, the
 * custom one locked when the flow says so. Choosing is left to the flow. Each card's action calls
 * chooseDockFocus with its name and the next page, and the page passes Return, Backspace, Left and
 * Right to handleOnboardingKeyDown. When the flow moves the selection with the arrows, the page
 * moves keyboard focus to the newly selected card.
 */
#include "onboarding/ChooseDockPage.h"

#include "onboarding/CinematicText.h"
#include "onboarding/DockCard.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

ChooseDockPage::ChooseDockPage(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
{
    // Called before isCustomDockLocked is read for the cards below.
    flow.checkCustomDockAvailability();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CinematicText::title(*flow.services().scheduler, QStringLiteral("Choose Your Dock"), this), 0,
        Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(CinematicText::subtitle(*flow.services().scheduler,
                          QStringLiteral("What's the primary focus you\nwould like out of Vantrel?"), 1.0, this),
        0, Qt::AlignHCenter);
    layout->addSpacing(50);

    using namespace OnboardingStyle;
    // The locked card gets a weaker red (0.5 against 0.9) and is passed as locked, which makes
    // DockCard disable it.
    const DockCard::Content custom = flow.isCustomDockLocked()
        ? DockCard::Content { QStringLiteral("Custom Dock (Locked)"),
              QStringLiteral("Requires macOS 15 Sequoia \nto unlock this feature."), withAlpha(red(), 0.5),
              QStringLiteral("lock.circle") }
        : DockCard::Content { QStringLiteral("Custom Dock"),
              QStringLiteral("Replace the macOS dock with a new,\nfully customizable one."), withAlpha(red(), 0.9),
              QStringLiteral("rectangle.3.offgrid") };
    const DockCard::Content native { QStringLiteral("Native Dock"),
        QStringLiteral("Customize the existing macOS dock."), color(QStringLiteral("OnboardingSecondaryCard")),
        QStringLiteral("dock.rectangle") };

    // The cards' margins make the 30 points between them.
    auto *cards = new QHBoxLayout;
    cards->setSpacing(0);
    // Each lambda captures the flow by reference, so the flow must outlive the cards.
    m_cards = { new DockCard(
                    custom, OnboardingFlow::CustomDockCard, flow.isCustomDockLocked(), flow,
                    [&flow] { flow.chooseDockFocus(QStringLiteral("Custom"), OnboardingFlow::Presets); }, this),
        new DockCard(
            native, OnboardingFlow::NativeDockCard, false, flow,
            [&flow] { flow.chooseDockFocus(QStringLiteral("Native"), OnboardingFlow::Personalize); }, this) };
    for (DockCard *card : std::as_const(m_cards))
        cards->addWidget(card);
    layout->addLayout(cards);
    layout->setAlignment(cards, Qt::AlignHCenter);
    layout->addStretch();

    // Asked on the next turn of the event loop, once the page is on screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Nothing is focused if no card is selected, or if the page was hidden before the
            // queued call ran.
            if (DockCard *card = selectedCard(); card && isVisible())
                card->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

DockCard *ChooseDockPage::selectedCard() const
{
    for (DockCard *card : m_cards) {
        if (card->isSelected())
            return card;
    }
    return nullptr;
}

void ChooseDockPage::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Any other key goes to QWidget's handler, which leaves it for the parent.
    if (key != Qt::Key_Return && key != Qt::Key_Backspace && key != Qt::Key_Left && key != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Recorded before the flow acts on the key. Only focus that already sat on a card follows the
    // selection; focus elsewhere stays put.
    const bool cardFocused = m_cards.contains(qobject_cast<DockCard *>(focusWidget()));
    m_flow.handleOnboardingKeyDown(key);
    // The keyboard stays with the selection it moves.
    if (cardFocused && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // selectedCard returns null when nothing is selected, and focus is then left alone.
        if (DockCard *card = selectedCard())
            card->setFocus(Qt::TabFocusReason);
    }
}
