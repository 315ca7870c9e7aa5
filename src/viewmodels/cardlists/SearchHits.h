#pragma once

#include "records/SearchResultObject.h"

#include <QString>

#include <optional>

class Story;

// What the search window's result list shows of a hit, widget-free: which
// card shows it, which object the card shows, and the texts that tell the
// user where the search matched.
namespace SearchHits {

// The card a hit takes: the image card for the story-world objects, their
// board cards' tracking entries (field codes 19, 30, 41 and 51) and
// attachments; the beat-style card for loglines, beats, notes, set-ups,
// pay-offs and other board-card hits; none for anything else.
enum class Card { None, Image, BeatStyle };
Card cardFor(const SearchResultObject &hit);

// The kind of object an image card shows for the hit.
enum class Kind { None, Character, Location, Thing, Relationship, Attachment };
Kind kindOf(const SearchResultObject &hit);

// The object the image card shows: the main object, or for a board card's
// tracking entry the story-world object its board entity names, read without
// entering the project's cache (nullptr when it cannot be read).
std::shared_ptr<BaseDatabaseObject> shownObject(Story &project, const SearchResultObject &hit);

// The entity type of the kind: 1 character, 2 location, 3 thing,
// 4 relationship, 0 for an attachment or no kind.
qint64 entityTypeOf(Kind kind);

// The entity type and key of the story-world object the image card shows,
// without reading it: for a board card's tracking entry the object its board
// entity names; none for an attachment or a hit of no kind.
std::optional<std::pair<qint64, QString>> shownEntity(const SearchResultObject &hit);

// The title line: the name (never with the character's number) or title of
// the shown object, an attachment's title.
QString titleFor(Story &project, const SearchResultObject &hit);

// The description: the field's localised name and the found text, by field
// code; none when the code leaves the description as it is.
std::optional<QString> descriptionFor(Story &project, const SearchResultObject &hit);

// What the beat-style card shows of a hit: the title line, the text (by the
// field code), and for a general note the note type whose colours the card
// takes ("" for every other hit).
struct BeatCardText {
    QString title;
    QString text;
    QString noteTypeUUID;
};
BeatCardText beatCardText(Story &project, const SearchResultObject &hit);

} // namespace SearchHits
