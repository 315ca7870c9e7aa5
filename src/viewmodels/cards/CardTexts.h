#pragma once

#include <QString>

#include <optional>

// The texts and picture names the object cards show, apart from widgets.
// Keys are string-table keys; the callers localise them.
namespace CardTexts {

// A beat's title from its section's title and adjusted pages: "%@ (p. %ld)"
// with tag 1 when the section lies on one page, "%@ (p. %ld-%ld)" with tag 2
// otherwise. The tag picks the single-page or page-range title colours.
struct BeatTitle {
    QString text;
    int tag = 1;
};
BeatTitle beatTitle(const QString &sectionTitle, qint64 startPage, qint64 endPage);

// The key of the text a beat with an empty description shows, by its
// section's sort order 1 to 15; empty for any other order (the text stays).
QString beatPlaceholderKey(qint64 sortOrder);
// The identifier of a beat's advice text: "IBBEAT" and the sort order.
QString beatAdviceIdentifier(qint64 sortOrder);

// A character's title: "%@ - %@" with number and name when the number is not
// empty, else the name.
QString characterTitle(const QString &number, const QString &name);

// A member story's heading: "%ld - %@" with its number and title.
QString storyHeading(qint64 storyNumber, const QString &title);

// The tool tips of a member story's card and of its edit button, by the
// shown story's file type and project type; empty where it has none.
struct ToolTipKeys {
    QString view;
    QString edit;
};
ToolTipKeys storyToolTipKeys(qint64 storyFileType, qint64 projectType);

// The picture of a published project by its file and project type; empty for
// a pair that has none (the picture stays).
QString publishedProjectImage(qint64 storyFileType, qint64 projectType);
// The stock pictures of the story-world kinds (entity types 1 to 4): on their
// own cards, and on the cards of links to them. Empty for any other type.
QString stockPictureForEntityType(qint64 entityType);
QString linkedStockPictureForEntityType(qint64 entityType);
// The stock picture of a relationship list card.
inline QString relationshipListStockPicture() { return QStringLiteral("Relationship"); }
// The resource path of a card's stock picture by name.
inline QString picturePath(const QString &name)
{
    return QStringLiteral(":/images/cards/%1.png").arg(name);
}

// The board section and page of a card's place, from the board's answer
// "<section UUID>|<page>". No value when the answer names no section or has
// no page part (a point outside every act band or column): the card then
// keeps the place it had.
struct BoardPlace {
    QString sectionUUID;
    qint64 page = 0;
};
std::optional<BoardPlace> boardPlaceFromAnswer(const QString &answer);

} // namespace CardTexts
