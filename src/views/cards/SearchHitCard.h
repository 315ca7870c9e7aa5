#pragma once

#include "records/SearchResultObject.h"
#include "views/cardlists/CardRowWidget.h"

#include <QObject>

class CharacterViewController;

// The image card of a search hit on a story-world object, on a board card's
// tracking entry of one, or on an attachment: the image card's own binding
// of the object shown, then the hit's texts (SearchHits) and its picture and
// colours. A board-tracking hit shows no picture and takes its tracking
// type's colours; an attachment hit shows its full image (an image) or its
// thumbnail, in its attachment type's colours.
class SearchHitCard final : public QObject
{
    Q_OBJECT

public:
    // The card's view is a child of parent; this binding goes with it.
    explicit SearchHitCard(QWidget *parent);

    CharacterViewController *card() const { return m_card; }
    // Binds the hit; the context (project, story shown, session) first.
    void setSearchResultObject(const SearchResultObject &hit, const CardRowContext &context);
    const SearchResultObject &searchResultObject() const { return m_hit; }

private:
    void showColors(const QString &fill, const QString &text);

    CharacterViewController *m_card;
    SearchResultObject m_hit;
};
