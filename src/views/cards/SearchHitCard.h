#pragma once

#include "records/SearchResultObject.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/CardObservers.h"

#include <QObject>

#include <optional>

class CharacterViewController;

// The image card of a search hit on a story-world object, on a board card's
// tracking entry of one, or on an attachment: the image card's own binding
// of the object shown, then the hit's texts (SearchHits) and its picture and
// colours. A board-tracking hit shows no picture and takes its tracking
// type's colours; an attachment hit shows its full image (an image) or its
// thumbnail, in its attachment type's colours.
//
// The card keeps what it showed when it was bound: it observes no edit of
// the object shown, so the hit's field text is never replaced by the
// object's. It follows theme changes (the hit's colours over the theme's),
// and a hit on a story-world object reads its picture again when an
// attachment, or a link of one, is deleted.
class SearchHitCard final : public QObject
{
    Q_OBJECT

public:
    // The card's view is a child of parent; this binding goes with it.
    explicit SearchHitCard(QWidget *parent);

    CharacterViewController *card() const { return m_card; }
    // Binds the hit; the context (project, story shown, session) first. The
    // title is fitted to the card when it is laid out. hasPicture: whether the
    // object shown has a primary image, where the list read that for the rows
    // in view at once; none looks it up.
    void setSearchResultObject(const SearchResultObject &hit, const CardRowContext &context,
                               std::optional<bool> hasPicture = std::nullopt);
    const SearchResultObject &searchResultObject() const { return m_hit; }
    // Ends the observers and drops the hit and what the card shows.
    void cleanHouse();
    // The observations running, the card's and the hit's.
    int observerCount() const;

private:
    void bindShownObject(const SearchResultObject &hit, std::optional<bool> hasPicture);
    // The hit's own colours after the theme's: none for a hit on a
    // story-world object; the tracking type's for a board-tracking hit, whose
    // border (like an attachment hit's) then takes the title's colour.
    void applyHitTheme();
    // The colours of the hit's type with the key.
    template <class Type>
    void showTypeColors(const QString &typeUUID);
    void showColors(const QString &fill, const QString &text);

    CharacterViewController *m_card;
    SearchResultObject m_hit;
    bool m_showsMainObject = false;
    CardObservers m_observers{this};
};
