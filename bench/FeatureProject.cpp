/*
 * Fills a new project file with a complete, repeatable set of linked rows. The file is opened and
 * its tables made, the main story is inserted and loaded back, and then all other rows go in
 * within one transaction, parents before the rows that refer to them. One seeded generator
 * supplies all random text and bytes, so the order of the draws is part of the result: an added or
 * moved draw changes everything drawn after it. Keys do not come from the generator but from a
 * prefix per kind of row and a running number. The first failed insert ends the work and the
 * caller gets false.
 */
#include "FeatureProject.h"

#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/project/Logline.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace FeatureProject {

namespace {

// Entity types of the story-world objects.
constexpr qint64 kCharacterType = 1;
constexpr qint64 kLocationType = 2;
constexpr qint64 kThingType = 3;
constexpr qint64 kSceneCardType = 7;

// Bundles the story that receives the rows with the generator. The story is held by reference and
// has to outlive the writer.
class Writer
{
public:
    Writer(Story &story, unsigned seed) : m_story(story), m_random(seed) {}

    // A key of its own for the i-th row of a kind, in UUID form.
    static QString key(const char *kind, int i)
    {
        // key("5c000000", 7) gives 5c000000-0000-4000-8000-000000000007. The prefix must be eight
        // hex digits and differ for each kind of row, and the number must be unique within its
        // kind.
        return QStringLiteral("%1-0000-4000-8000-%2")
            .arg(QLatin1String(kind))
            .arg(i, 12, 10, QLatin1Char('0'));
    }

    // Words drawn from the seeded generator.
    QString words(int count)
    {
        static const char *const kWords[] = {"night", "river", "letter", "stranger", "storm",
                                             "promise", "engine", "garden", "secret", "mirror",
                                             "harbour", "ticket", "silence", "fire", "window"};
        // The distribution includes both ends, hence the minus one: 15 words give indexes 0 to 14.
        std::uniform_int_distribution<int> pick(0, int(std::size(kWords)) - 1);
        QStringList chosen;
        for (int i = 0; i < count; ++i)
            chosen << QLatin1String(kWords[pick(m_random)]);
        return chosen.join(QLatin1Char(' '));
    }
    // The bound itself is excluded and must be at least 1: below(20) gives 0 to 19.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // Sets the key on the record before inserting it, so callers can read uuid() afterwards to
    // link further rows to it.
    template <class T>
    bool insert(T &record, const QString &uuid)
    {
        record.setUUID(uuid);
        ChangeContext none;
        return record.insertIntoDatabase(m_story, false, none);
    }

    Story &story() { return m_story; }

private:
    Story &m_story;
    std::mt19937 m_random;
};

// Where the cards of a story-group board stand: the n-th card of a board goes
// into the member stories' columns in turn, and within its column into cells
// of one card, two across, row under row. The fractions are of the column's
// width and of the band's height, as the board canvas reads them.
class BoardGrid
{
public:
    // Cards per row within one column. With the cell size it determines the board's size as well
    // as every card's fraction, so both follow when it is changed.
    static constexpr int kAcross = 2;
    static constexpr int kCellWidth = 270;   // a card of 250 and its gap
    static constexpr int kCellHeight = 195;  // a card of 175 and its gap
    static constexpr int kMargin = 8;        // the board's border on both sides

    // Works out how many rows the fullest column needs, rounding up at each step. At least one
    // column is assumed, so a project without member stories does not lead to a division by zero.
    BoardGrid(const Counts &counts, qsizetype columns)
        : m_columns(std::max<int>(1, int(columns)))
    {
        // With the default counts, 300 cards on 3 boards make 100 per board, 4 columns make 25 per
        // column, and two across make 13 rows. The board is then 4 * 2 * 270 + 8 = 2168 wide and
        // 13 * 195 + 8 = 2543 high.
        const int perBoard = (counts.sceneCards + counts.boards - 1) / std::max(1, counts.boards);
        const int perColumn = (perBoard + m_columns - 1) / m_columns;
        m_rows = std::max(1, (perColumn + kAcross - 1) / kAcross);
    }
    int boardWidth() const { return m_columns * kAcross * kCellWidth + kMargin; }
    int boardHeight() const { return m_rows * kCellHeight + kMargin; }

    struct Place {
        int column;
        float left;
        float top;
    };
    // Takes the card's number within its own board, not its number in the project. For n = 13 with
    // 4 columns and 13 rows, the column is 1 and the card is number 3 there: second across, second
    // row. Left is (270 + 10) / 540, about 0.519, and top is 195 / 2535, about 0.077.
    Place place(int n) const
    {
        const int inColumn = n / m_columns;
        const float columnWidth = float(kAcross * kCellWidth);
        const float bandHeight = float(m_rows * kCellHeight);
        // The 10 added to the left centres a card of 250 in its cell of 270. The division uses the
        // band without the margin, so the margin belongs to the board's size but not to the
        // fractions.
        return {n % m_columns, (float((inColumn % kAcross) * kCellWidth) + 10.0f) / columnWidth,
                float((inColumn / kAcross) * kCellHeight) / bandHeight};
    }

private:
    int m_columns;
    int m_rows = 1;
};

// Expects at least one scene card, one board and three world objects, because it divides by these
// counts or takes remainders by the lists made from them. On false, some rows may already have
// been inserted; the caller then leaves the transaction uncommitted.
bool writeRows(Story &main, Database &database, unsigned seed, const Counts &counts)
{
    Writer w(main, seed);
    const QString mainUUID = main.storyUUID();
    ChangeContext none;

    // The story group and its member stories, each with its current logline.
    StoryGroup group;
    group.setStoryUUID(mainUUID);
    group.setTitle(QStringLiteral("The Epic Saga"));
    group.setStoryCount(counts.memberStories);
    group.setSortOrder(1);
    if (!w.insert(group, Writer::key("57000000", 0)))
        return false;
    // The main story stays at index 0 with the members after it. Loglines and scene cards are
    // spread over the whole list, while the board columns use only the members.
    QStringList stories = {mainUUID};
    for (int i = 0; i < counts.memberStories; ++i) {
        Story member;
        member.setStoryUUID(Writer::key("5a000000", i));
        member.setStoryGroupUUID(group.uuid());
        member.setStoryFileType(1);
        member.setStoryNumber(i + 1);
        member.setSortOrder(i + 1);
        member.setTitle(QStringLiteral("Part %1").arg(i + 1));
        // Member stories are inserted straight into the database rather than through the writer,
        // which inserts into the main story; their key is therefore set by hand above.
        if (!member.insertIntoDatabase(database, false, none))
            return false;
        stories << member.storyUUID();
    }
    for (int i = 0; i < stories.size(); ++i) {
        Logline logline;
        logline.setStoryUUID(stories[i]);
        logline.setLogline(w.words(12));
        logline.setCurrentLoglineFlag(1);
        if (!w.insert(logline, Writer::key("10000000", i)))
            return false;
    }

    // Boards. The main story is the story group, so its boards lay their cards
    // out in the member stories' columns: each column holds its cards two
    // across, row under row, and the board is as wide and as high as that takes.
    const QStringList members = stories.mid(1);
    // Columns are counted from the member stories actually written, so a column index from the
    // grid is also a valid index into members.
    const BoardGrid grid(counts, members.size());
    QStringList boards;
    for (int i = 0; i < counts.boards; ++i) {
        Board board;
        board.setEntityUUID(mainUUID);
        board.setTitle(QStringLiteral("Board %1").arg(i + 1));
        board.setBoardWidth(grid.boardWidth());
        board.setBoardHeight(grid.boardHeight());
        board.setBoardView(1);
        board.setActiveBoardFlag(i == 0 ? 1 : 0);
        board.setZoomPercentage(1.0f);
        if (!w.insert(board, Writer::key("b0000000", i)))
            return false;
        boards << board.uuid();
    }

    // The story world.
    QStringList characters;
    QStringList places;
    QStringList things;
    for (int i = 0; i < counts.worldObjects; ++i) {
        // Drawn ahead of the switch, so each object takes its description from the generator
        // before its name, whichever kind it becomes.
        const QString description = w.words(30);
        // The kinds take turns: 60 objects give 20 of each. Keys and sort orders use the shared
        // counter, so characters have the numbers 0, 3, 6 and so on.
        switch (i % 3) {
        case 0: {
            Character character;
            character.setStoryUUID(mainUUID);
            character.setCharacterName(w.words(2));
            character.setDescription(description);
            character.setWants(w.words(10));
            character.setSortOrder(i);
            if (!w.insert(character, Writer::key("c0000000", i)))
                return false;
            characters << character.uuid();
            break;
        }
        case 1: {
            SceneLocation place;
            place.setStoryUUID(mainUUID);
            place.setTitle(w.words(2));
            place.setDescription(description);
            place.setSortOrder(i);
            if (!w.insert(place, Writer::key("10c00000", i)))
                return false;
            places << place.uuid();
            break;
        }
        default: {
            Thing thing;
            thing.setStoryUUID(mainUUID);
            thing.setTitle(w.words(2));
            thing.setDescription(description);
            thing.setSortOrder(i);
            if (!w.insert(thing, Writer::key("7c000000", i)))
                return false;
            things << thing.uuid();
            break;
        }
        }
    }
    // Pairs up neighbours so that no character is in two relationships: relationship 3 joins
    // characters 6 and 7. With an odd number of characters the last one stays without a
    // relationship.
    for (int i = 0; i < characters.size() / 2; ++i) {
        Relationship relationship;
        relationship.setStoryUUID(mainUUID);
        relationship.setTitle(w.words(3));
        relationship.setSortOrder(i);
        if (!w.insert(relationship, Writer::key("4e000000", i)))
            return false;
        for (int m = 0; m < 2; ++m) {
            RelationshipMember member;
            member.setRelationshipUUID(relationship.uuid());
            member.setEntityType(kCharacterType);
            member.setEntityUUID(characters[(2 * i + m) % characters.size()]);
            member.setSortOrder(m);
            if (!w.insert(member, Writer::key("4e300000", 2 * i + m)))
                return false;
        }
    }

    // Scene cards with their characters, board cards and script versions.
    const int versionsPerCard = 1;
    // Rounds down, so 5000 paragraphs over 300 cards make 16 each; the last card takes up the
    // remainder.
    const int paragraphsPerCard = counts.paragraphs / counts.sceneCards;
    int paragraph = 0;
    for (int i = 0; i < counts.sceneCards; ++i) {
        SceneCard card;
        card.setStoryUUID(stories[i % stories.size()]);
        card.setSceneHeading(QStringLiteral("INT. %1 - NIGHT").arg(w.words(2).toUpper()));
        card.setDescription(w.words(40));
        if (!w.insert(card, Writer::key("5c000000", i)))
            return false;
        // Links three neighbouring characters, wrapping round at the end of the list: with 20
        // characters, card 19 gets characters 19, 0 and 1.
        for (int c = 0; c < 3; ++c) {
            SceneCardCharacter link;
            link.setSceneCardUUID(card.uuid());
            link.setCharacterUUID(characters[(i + c) % characters.size()]);
            if (!w.insert(link, Writer::key("5cc00000", 3 * i + c)))
                return false;
        }
        BoardEntity entity;
        entity.setBoardUUID(boards[i % boards.size()]);
        entity.setEntityType(kSceneCardType);
        entity.setEntityUUID(card.uuid());
        entity.setOnBoardFlag(1);
        // Cards are dealt to the boards in turn, so the quotient is the card's number within its
        // board. With 3 boards, card 40 goes to the board at index 1 as its card 13.
        const BoardGrid::Place place = grid.place(i / int(boards.size()));
        // Without member stories the grid still has one column, but there is no story to name for
        // it, so the section is left unset.
        if (!members.isEmpty())
            entity.setBeatBoardSectionUUID(members[place.column]);
        entity.setPercentageLeft(place.left);
        entity.setPercentageTop(place.top);
        entity.setWidth(250);
        entity.setHeight(175);
        // Repeats the scene card's text instead of drawing new words, so the board card and its
        // scene card agree.
        entity.setDescription(card.description());
        if (!w.insert(entity, Writer::key("e0000000", i)))
            return false;
        for (int v = 0; v < versionsPerCard; ++v) {
            ScriptVersion version;
            version.setSceneCardUUID(card.uuid());
            version.setActiveFlag(1);
            version.setTitle(QStringLiteral("Draft %1").arg(v + 1));
            if (!w.insert(version, Writer::key("5d000000", i * versionsPerCard + v)))
                return false;
            // The last card runs to the full count, whatever the division left over: by default
            // 299 cards take 4784 paragraphs and the last one takes 216.
            const int last = i + 1 == counts.sceneCards ? counts.paragraphs
                                                         : paragraph + paragraphsPerCard;
            // Two counters run here: p restarts for each version and gives the order and the
            // style, which cycles through 1 to 5, while paragraph runs on over the whole project
            // and keeps the keys unique.
            for (int p = 0; paragraph < last; ++p, ++paragraph) {
                ScriptVersionParagraph line;
                line.setScriptVersionUUID(version.uuid());
                line.setParagraphStyle(1 + p % 5);
                line.setParagraphText(w.words(6 + w.below(20)));
                line.setSortOrder(p);
                if (!w.insert(line, Writer::key("5d900000", paragraph)))
                    return false;
            }
        }
    }

    // Set-ups and pay-offs, each linked to a character and a place.
    for (int i = 0; i < counts.setups; ++i) {
        // The pay-off goes in before its set-up because the set-up stores the pay-off's key.
        Payoff payoff;
        payoff.setStoryUUID(mainUUID);
        payoff.setTitle(w.words(4));
        payoff.setDescription(w.words(20));
        payoff.setSortOrder(i);
        if (!w.insert(payoff, Writer::key("9a000000", i)))
            return false;
        Setup setup;
        setup.setStoryUUID(mainUUID);
        setup.setTitle(w.words(4));
        setup.setDescription(w.words(20));
        setup.setPayoffUUID(payoff.uuid());
        setup.setSortOrder(i);
        if (!w.insert(setup, Writer::key("5e700000", i)))
            return false;
        SetupEntity setupLink;
        setupLink.setSetupUUID(setup.uuid());
        setupLink.setEntityType(kCharacterType);
        setupLink.setEntityUUID(characters[i % characters.size()]);
        if (!w.insert(setupLink, Writer::key("5e7e0000", i)))
            return false;
        PayoffEntity payoffLink;
        payoffLink.setPayoffUUID(payoff.uuid());
        payoffLink.setEntityType(kLocationType);
        payoffLink.setEntityUUID(places[i % places.size()]);
        if (!w.insert(payoffLink, Writer::key("9ae00000", i)))
            return false;
    }

    // Facts, notes and tracking entries on the story-world objects.
    const auto owner = [&](int i) -> std::pair<qint64, QString> {
        // Gives the entity type together with a key from the matching list, so the two cannot
        // disagree. Consecutive numbers move from a character to a place to a thing.
        switch (i % 3) {
        case 0: return {kCharacterType, characters[i % characters.size()]};
        case 1: return {kLocationType, places[i % places.size()]};
        default: return {kThingType, things[i % things.size()]};
        }
    };
    for (int i = 0; i < counts.annotations; ++i) {
        // The division by 3 keeps owner and annotation kind independent. Entries 0, 1 and 2 are a
        // fact, a note and a tracking entry on one character, and entries 3 to 5 are the same on a
        // place. Passing i itself would put facts on characters only.
        const auto [type, entity] = owner(i / 3);
        bool inserted = false;
        switch (i % 3) {
        case 0: {
            EntityFact fact;
            fact.setEntityType(type);
            fact.setEntityUUID(entity);
            fact.setFact(w.words(15));
            fact.setSortOrder(i);
            inserted = w.insert(fact, Writer::key("fac00000", i));
            break;
        }
        case 1: {
            EntityNote note;
            note.setEntityType(type);
            note.setEntityUUID(entity);
            note.setNote(w.words(25));
            note.setSortOrder(i);
            inserted = w.insert(note, Writer::key("0e000000", i));
            break;
        }
        default: {
            EntityTracking tracking;
            tracking.setEntityType(type);
            tracking.setEntityUUID(entity);
            tracking.setDescription(w.words(10));
            tracking.setSortOrder(i);
            inserted = w.insert(tracking, Writer::key("7a000000", i));
            break;
        }
        }
        if (!inserted)
            return false;
    }

    // Attachments, each with its object bytes.
    for (int i = 0; i < counts.attachments; ++i) {
        // Attachments come last, so a change to their number or size leaves the texts drawn for
        // all other rows as they were.
        Attachment attachment;
        attachment.setStoryUUID(mainUUID);
        attachment.setTitle(QStringLiteral("Reference %1").arg(i + 1));
        attachment.setObjectType(2);
        attachment.setFileName(QStringLiteral("reference-%1.bin").arg(i + 1));
        attachment.setWidth(311);
        attachment.setHeight(148);
        if (!w.insert(attachment, Writer::key("a0000000", i)))
            return false;
        // Zero-filling is skipped because the loop below sets every byte.
        QByteArray bytes(counts.attachmentBytes, Qt::Uninitialized);
        for (qsizetype b = 0; b < bytes.size(); ++b)
            bytes[b] = char(w.below(256));
        if (!attachment.writeAttachmentObject(bytes, none))
            return false;
    }
    return true;
}

} // namespace

bool write(const QString &path, unsigned seed, const Counts &counts)
{
    Database database;
    // The order matters and each step runs only if the one before it succeeded: the tables can be
    // created only in an open database and updated only once they exist.
    if (!database.open(path) || !StoryDatabaseTables::createTablesInDatabase(database).ok
        || !StoryDatabaseTables::updateTablesInDatabase(database).ok)
        return false;
    Story main;
    // The key is given explicitly so that it is the same in every file; the story group and the
    // story-world rows store it as their story.
    main.setStoryUUID(Writer::key("5a1a0000", 0));
    main.setTitle(QStringLiteral("Feature"));
    main.setStoryFileType(3);
    main.setProjectType(1);
    main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
    ChangeContext none;
    if (!main.insertIntoDatabase(database, false, none))
        return false;
    std::shared_ptr<Story> story = Story::createWithDatabase(database);
    if (!story || !story->loaded())
        return false;
    // Declared outside the block so that the result outlives the transaction, which has to end
    // before the statements are finalized and the database is closed.
    bool written = false;
    {
        Transaction transaction(database);
        // The commit is attempted only when every row went in, and the result is true only when
        // the commit succeeded too.
        written = writeRows(*story, database, seed, counts) && transaction.commit();
    }
    // Runs after a failure as well, so the file is closed in the same order whatever the outcome.
    story->removeAllObjects();
    story->finalizeAllStoryStatements();
    story.reset();
    database.close();
    return written;
}

// The path is built from the folder, so m_dir has to stay declared before m_path: members are
// initialised in the order of their declaration.
TemporaryFile::TemporaryFile() : m_path(m_dir.filePath(QStringLiteral("feature.qmkiv")))
{
    // Uses the default counts. A failure does not throw; the object exists either way, and callers
    // have to ask written() before they use the path.
    m_written = write(m_path, 20260101);
    if (!m_written)
        std::fprintf(stderr, "the feature project could not be written\n");
}

} // namespace FeatureProject
