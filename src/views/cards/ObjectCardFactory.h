#pragma once

#include "views/common/CardRowWidget.h"
#include "views/cards/CardViewController.h"

#include <functional>

// Makes the object cards of the card lists: a BeatViewController for the
// beat-style rows (beats, set-ups, pay-offs), a CharacterViewController for
// the image rows (characters, locations, things, relationships), a
// RelationshipListViewController and a StoryGroupStoryViewController. Rows of
// other kinds (the dividers) go to the list's own factory.
//
// rowHeight answers a card of the kind whose texts take one line, at the
// width and zoom, by the zoom rule of that card: the beat-style and image
// cards keep the list's width with their height times the zoom squared, the
// other list cards scale their height by the zoom once. A card whose texts
// run longer lays itself out taller when it is configured.
class ObjectCardFactory final : public CardRowFactory
{
public:
    explicit ObjectCardFactory(CardRowFactory &others) : m_others(others) {}

    // What the cards made from now on ask of their owner: to open what a
    // card shows (its edit button) and, for beats, an advice window. Each
    // is called only while its card lives.
    using EditHandler = std::function<void(CardViewController::Target target, const QString &uuid,
                                           const QString &beatSheetUUID)>;
    using AdviceHandler = std::function<void(const QString &identifier)>;
    void setHandlers(EditHandler edit, AdviceHandler advice);

    CardRowWidget *createRow(CardRowKind kind, QWidget *parent) override;
    qreal rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const override;

private:
    CardRowFactory &m_others;
    EditHandler m_edit;
    AdviceHandler m_advice;
};
