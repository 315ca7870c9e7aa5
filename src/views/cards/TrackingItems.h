#pragma once

#include "core/RecordAccessor.h"

#include <QObject>
#include <QRectF>

#include <vector>

class BeatViewController;
class CardViewController;
class EntityTracking;

// The tracking entries listed under a board card (an image or beat-style
// card of a board entity): one small beat-style card per entry, in the order
// of their tracking types and then their own, stacked from 2 points below
// the card's tracking button; the card grows to hold them and takes its
// frame back when they are hidden. An entry without a description shows the
// description of the entry it is linked to; the record is not changed.
//
// An item's edit button and a double click on it open the entry's editor,
// through the board card's editWanted; no press on an item reaches the
// board card (it neither moves it nor opens its editor).
//
// It holds the entries' counts while they are shown; each item's linked entry
// is the one its own follower holds. It is a child of the card's view, so it
// goes with the card.
class TrackingItems final : public QObject
{
    Q_OBJECT

public:
    explicit TrackingItems(CardViewController &card);
    ~TrackingItems() override;

    // Shows the live entries of the card's board entity. False, with nothing
    // shown, when it has none or they could not be read.
    bool show();
    // Takes the item cards away and gives the card its frame back.
    void hide();
    bool isShown() const { return !m_items.empty(); }

    const std::vector<BeatViewController *> &items() const { return m_items; }
    // The description each item shows, in order.
    QStringList shownTexts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CardViewController &m_card;
    RecordList<EntityTracking> m_entries;
    std::vector<BeatViewController *> m_items;
    QRectF m_hiddenFrame;
};
