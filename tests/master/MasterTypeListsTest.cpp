/*
 * Runs the same tests over twelve master type lists, whose record classes and store methods each
 * have their own names. The template typeList wraps those names in a TypeList of std::function
 * members, typeLists() keeps the finished descriptors in one static vector, and the test parameter
 * is an index into it. A test inserts rows through the descriptor and then asks the store about
 * them through the same descriptor, passing record keys rather than typed records. Five of the
 * lists can also be read by entity type and go through an extra suite.
 */
#include "MasterFixture.h"

#include "master/MasterAttachmentType.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterNoteType.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterSequenceType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Colours are compared as text in the tests, so the bars and the plain decimal numbers must match
// the stored form exactly.
const QString kWhite = QStringLiteral("255|255|255|255");
const QString kBlack = QStringLiteral("0|0|0|255");
const QString kGrey = QStringLiteral("121|121|121|255");

// One master type list, seen through its own names: the insert of a row, the
// title check, the entity-type list (when it has one) and the comparator.
struct TypeList {
    // Becomes the last part of the test name through listName, so it must be unique within a suite
    // and hold just letters, digits and underscores, as GoogleTest demands.
    const char *name;
    // True when the same title may be used again under another entity type. It decides the
    // expected result of the last title check case.
    bool titleCheckPerEntityType;
    // Expected colours in the order coloursOf collects them: fill, text, indicator. It is empty
    // for a type that has none of the three.
    QStringList newRecordColours;
    // Returns the key of the new row, by which the other functions find it again. A record type
    // without an entity type ignores that argument.
    std::function<QString(MasterFixture &, const QString &title, qint64 sortOrder,
                          qint64 entityType, bool deleted)>
        insert;
    // Lists with a single title space ignore entityType, so a test can call each list in the same
    // way.
    std::function<bool(MasterData &, const QString &title, qint64 entityType)> exists;
    // Keys and user counts after retaining the entity type's list twice into one list.
    std::function<std::vector<std::pair<QString, qint64>>(MasterData &, qint64 entityType)>
        ofEntityType;
    // Takes keys instead of records to keep the record type out of the signature. Both keys must
    // belong to rows in the store, because the lookups are dereferenced directly.
    std::function<int(MasterData &, const QString &a, const QString &b)> compare;
    std::function<QStringList(MasterData &)> sortedKeys;
    std::function<QStringList(MasterData &, const QString &key)> storedColours;
    std::function<qint64(MasterData &)> highestSortOrder;
};

// Asks at compile time which colour getters T has and collects just those. A branch whose requires
// test fails is discarded in the template, so T need not declare the getter; a type with two of
// the three gives a list of two.
template <class T>
QStringList coloursOf(const T &record)
{
    QStringList colours;
    if constexpr (requires { record.fillColor(); })
        colours << record.fillColor();
    if constexpr (requires { record.textColor(); })
        colours << record.textColor();
    if constexpr (requires { record.indicatorColor(); })
        colours << record.indicatorColor();
    return colours;
}

// Pointer to the MasterData method that fills a list with the records of one entity type. Each
// record type has its own such method, so it can't be reached through records<T>.
template <class T>
using EntityTypeRetain = bool (MasterData::*)(qint64, RecordList<T> &);

// Builds the descriptor of one list. Insert, lookup, sorting and the highest sort order are
// reached through templates on T; the title check, the comparator and the entity type method have
// individual names and are passed in. The lambdas capture the member pointers by value, since they
// are called long after this function has returned.
template <class T>
TypeList typeList(const char *name,
                  std::function<bool(MasterData &, const QString &, qint64)> exists,
                  int (T::*compare)(const T &) const, QStringList colours,
                  EntityTypeRetain<T> ofEntityType = nullptr)
{
    TypeList list;
    list.name = name;
    list.titleCheckPerEntityType = false;
    list.newRecordColours = colours;
    list.exists = exists;
    // The lambda sets no colours, which lets NewEntryTakesTheListsColours see the ones a record
    // gets by itself.
    list.insert = [](MasterFixture &master, const QString &title, qint64 sortOrder,
                     qint64 entityType, bool deleted) {
        return master.insert<T>(QString(), [&](T &record) {
            record.setTitle(title);
            record.setSortOrder(sortOrder);
            // Dropped at compile time for records without this setter, so the tests can pass an
            // entity type to any list.
            if constexpr (requires { record.setEntityType(entityType); })
                record.setEntityType(entityType);
        }, deleted);
    };
    // Without a method the std::function stays empty, and entityTypeLists() uses that to tell the
    // two sorts of list apart.
    if (ofEntityType) {
        list.ofEntityType = [ofEntityType](MasterData &store, qint64 entityType) {
            RecordList<T> items;
            (store.*ofEntityType)(entityType, items);
            (store.*ofEntityType)(entityType, items);
            // Keys and counts are copied out before the release, so the counts are those seen
            // while this list still holds its records.
            std::vector<std::pair<QString, qint64>> keys;
            for (const auto &item : items)
                keys.emplace_back(item->uuid(), item->userCount());
            records<T>(store).release(items, false);
            return keys;
        };
    }
    // Calls the record's own comparator through the member pointer. Temporaries live until the end
    // of the full expression, so both lookup results last through the call.
    list.compare = [compare](MasterData &store, const QString &a, const QString &b) {
        auto accessor = records<T>(store);
        return (*accessor.getForUUID(a).*compare)(*accessor.getForUUID(b));
    };
    list.sortedKeys = [](MasterData &store) {
        RecordList<T> all;
        records<T>(store).retainAll(all);
        // Sorts with the shared ordering and not with the comparator given to typeList, so the two
        // are tested independently of each other.
        MasterOrdering::sortBySortOrder(all);
        QStringList keys;
        for (const auto &record : all)
            keys << record->uuid();
        records<T>(store).release(all, false);
        return keys;
    };
    // Looks the record up by its key instead of using the object that insert filled.
    list.storedColours = [](MasterData &store, const QString &key) {
        return coloursOf(*records<T>(store).getForUUID(key));
    };
    list.highestSortOrder = [](MasterData &store) { return store.highestSortOrder<T>(); };
    // The parameter of the requires expression exists just for the check, no T is created. Having
    // an entity type is taken to mean that titles are checked per entity type; memberTypes()
    // handles the exception.
    if constexpr (requires(T record) { record.entityType(); })
        list.titleCheckPerEntityType = true;
    return list;
}

// Member types carry an entity type but share one title space.
TypeList memberTypes()
{
    // The title check passed here drops the entity type, while the retain method still selects by
    // it. The list therefore runs in both suites.
    TypeList list = typeList<MasterRelationshipMemberType>(
        "RelationshipMemberTypes",
        [](MasterData &m, const QString &t, qint64) {
            return m.masterRelationshipMemberTypeExists(t);
        },
        &MasterRelationshipMemberType::sortMasterRelationshipMemberTypesBySortOrder, {},
        &MasterData::retainMasterRelationshipMemberTypesForEntityType);
    // Has to follow the typeList call, which sets the flag for any record type with an
    // entityType() getter.
    list.titleCheckPerEntityType = false;
    return list;
}

const std::vector<TypeList> &typeLists()
{
    // Built on the first call and shared from then on, so list() can hand out references into it.
    // The position in this vector is the test parameter, but test names come from the descriptor,
    // so reordering the entries renames no test.
    static const std::vector<TypeList> lists = {
        typeList<MasterColorCode>(
            "ColorCodes",
            [](MasterData &m, const QString &t, qint64) { return m.masterColorCodeExists(t); },
            &MasterColorCode::sortMasterColorCodesBySortOrder, {kWhite}),
        typeList<MasterCharacterType>(
            "CharacterTypes",
            [](MasterData &m, const QString &t, qint64) { return m.masterCharacterTypeExists(t); },
            &MasterCharacterType::sortMasterCharacterTypesBySortOrder, {kWhite}),
        typeList<MasterRelationshipType>(
            "RelationshipTypes",
            [](MasterData &m, const QString &t, qint64) {
                return m.masterRelationshipTypeExists(t);
            },
            &MasterRelationshipType::sortMasterRelationshipTypesBySortOrder, {kWhite}),
        memberTypes(),
        typeList<MasterNoteType>(
            "NoteTypes",
            [](MasterData &m, const QString &t, qint64) { return m.masterNoteTypeExists(t); },
            &MasterNoteType::sortMasterNoteTypesBySortOrder, {kWhite, kBlack}),
        typeList<MasterAttachmentType>(
            "AttachmentTypes",
            [](MasterData &m, const QString &t, qint64) { return m.masterAttachmentTypeExists(t); },
            &MasterAttachmentType::sortMasterAttachmentTypesBySortOrder, {kWhite, kBlack}),
        typeList<MasterBoardLabelType>(
            "BoardLabelTypes",
            [](MasterData &m, const QString &t, qint64) { return m.masterBoardLabelTypeExists(t); },
            &MasterBoardLabelType::sortMasterBoardLabelTypesBySortOrder, {kWhite, kBlack}),
        typeList<MasterSequenceType>(
            "SequenceTypes",
            [](MasterData &m, const QString &t, qint64) { return m.masterSequenceTypeExists(t); },
            &MasterSequenceType::sortMasterSequenceTypesBySortOrder, {kWhite, kBlack}),
        typeList<MasterEntityNoteType>(
            "EntityNoteTypes",
            [](MasterData &m, const QString &t, qint64 e) {
                // Here the entity type does reach the store: a title used under entity type 1 is
                // still free under 2.
                return m.masterEntityNoteTypeExists(t, e);
            },
            &MasterEntityNoteType::sortMasterEntityNotesTypesBySortOrder, {kWhite, kGrey},
            &MasterData::retainMasterEntityNoteTypesForEntityType),
        typeList<MasterEntityFactTopic>(
            "EntityFactTopics",
            [](MasterData &m, const QString &t, qint64 e) {
                return m.masterEntityFactTopicExists(t, e);
            },
            &MasterEntityFactTopic::sortMasterEntityFactTopicsBySortOrder, {kWhite, kGrey},
            &MasterData::retainMasterEntityFactTopicsForEntityType),
        typeList<MasterEntityTrackingType>(
            "EntityTrackingTypes",
            [](MasterData &m, const QString &t, qint64 e) {
                return m.masterEntityTrackingTypeExists(t, e);
            },
            &MasterEntityTrackingType::sortMasterEntityTrackingTypesBySortOrder, {kWhite, kGrey},
            &MasterData::retainMasterEntityTrackingTypesForEntityType),
        typeList<MasterEntityAttachmentType>(
            "EntityAttachmentTypes",
            [](MasterData &m, const QString &t, qint64 e) {
                return m.masterEntityAttachmentTypeExists(t, e);
            },
            &MasterEntityAttachmentType::sortMasterEntityAttachmentTypesOnSortOrder,
            {kWhite, kGrey}, &MasterData::retainMasterEntityAttachmentTypesForEntityType),
    };
    return lists;
}

// The parameter is an index, which is cheap to copy. GoogleTest constructs a new fixture object
// for each test, so each test and list starts with its own MasterFixture.
class MasterTypeLists : public ::testing::TestWithParam<std::size_t>
{
protected:
    const TypeList &list() const { return typeLists()[GetParam()]; }
    MasterFixture master;
};

// The lists whose rows belong to one entity type each.
class MasterEntityTypeLists : public MasterTypeLists
{
};

// Derives the indices from the descriptors instead of listing them, so a new entry with an entity
// type method joins the second suite by itself. With the present vector the result is 3, 8, 9, 10
// and 11.
std::vector<std::size_t> entityTypeLists()
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < typeLists().size(); ++i) {
        if (typeLists()[i].ofEntityType)
            indices.push_back(i);
    }
    return indices;
}

// Name generator for both suites. It makes a failing test end in, for example, /NoteTypes instead
// of a bare index.
std::string listName(const ::testing::TestParamInfo<std::size_t> &info)
{
    return typeLists()[info.param].name;
}

} // namespace

TEST_P(MasterTypeLists, TitleCheckIsExactAndCountsLiveRowsOnly)
{
    list().insert(master, QStringLiteral("Chase"), 1, 1, false);
    list().insert(master, QStringLiteral("Gone"), 2, 1, true);
    list().insert(master, QString(), 3, 1, false);

    // The cases only read, so all of them run against the three rows above and their order doesn't
    // matter. In the last one "Chase" exists under entity type 1 and is asked for under 2, which
    // counts as taken just where all entity types share one title space.
    const struct {
        const char *name;
        QString title;
        qint64 entityType;
        bool taken;
    } cases[] = {
        {"same title", QStringLiteral("Chase"), 1, true},
        {"other letter case", QStringLiteral("chase"), 1, false},
        {"trailing blank", QStringLiteral("Chase "), 1, false},
        {"leading blank", QStringLiteral(" Chase"), 1, false},
        {"only a deleted row", QStringLiteral("Gone"), 1, false},
        {"empty title of a live row", QString(), 1, true},
        {"other entity type", QStringLiteral("Chase"), 2, !list().titleCheckPerEntityType},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list().exists(*master.store, c.title, c.entityType), c.taken);
    }
}

TEST_P(MasterEntityTypeLists, ListOfAnEntityTypeHoldsItsLiveRowsOnce)
{    const QString wanted = list().insert(master, QStringLiteral("Home"), 1, 2, false);
    list().insert(master, QStringLiteral("Gone"), 2, 2, true);
    list().insert(master, QStringLiteral("Husband"), 1, 1, false);

    const auto locations = list().ofEntityType(*master.store, 2);
    // Has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(locations.size(), 1u);
    EXPECT_EQ(locations.front().first, wanted);
    EXPECT_EQ(locations.front().second, 1);     // retained twice into one list, counted once
    // Entity types that no row has, zero and a negative number among them, must give an empty list
    // and not act as a wildcard.
    EXPECT_TRUE(list().ofEntityType(*master.store, 0).empty());
    EXPECT_TRUE(list().ofEntityType(*master.store, 9).empty());
    EXPECT_TRUE(list().ofEntityType(*master.store, -1).empty());
}

TEST_P(MasterTypeLists, ComparatorIsThreeWayAndSortingIsByOrderThenKey)
{
    // The sort orders go in as 3, 1, -1, 4, 4, so neither insertion order nor its reverse can pass
    // for a sorted result.
    const QString three = list().insert(master, QStringLiteral("c"), 3, 1, false);
    const QString one = list().insert(master, QStringLiteral("a"), 1, 1, false);
    const QString negative = list().insert(master, QStringLiteral("n"), -1, 1, false);
    const QString fourA = list().insert(master, QStringLiteral("d"), 4, 1, false);
    const QString fourB = list().insert(master, QStringLiteral("e"), 4, 1, false);

    // Different keys with the same sort order compare equal: the tie-break by key belongs to the
    // sorting, not to the comparator.
    EXPECT_EQ(list().compare(*master.store, fourA, fourB), 0);
    // The result must be exactly 1 or -1. The orders 3 and 1 differ by 2, so a comparator
    // returning the difference would fail here.
    EXPECT_EQ(list().compare(*master.store, three, one), 1);
    EXPECT_EQ(list().compare(*master.store, negative, one), -1);

    // Which of the two keys is smaller isn't known in advance, so the expected order of the tied
    // rows is worked out from the keys themselves.
    const QStringList fours = fourA < fourB ? QStringList{fourA, fourB} : QStringList{fourB, fourA};
    EXPECT_EQ(list().sortedKeys(*master.store), QStringList({negative, one, three}) + fours);
}

TEST_P(MasterTypeLists, NewEntryTakesTheListsColours)
{
    const QString key = list().insert(master, QStringLiteral("New"), 1, 1, false);
    EXPECT_EQ(list().storedColours(*master.store, key), list().newRecordColours);
}

TEST_P(MasterTypeLists, HighestSortOrderIsThatOfTheLiveRows)
{
    // With no rows the result is 0.
    EXPECT_EQ(list().highestSortOrder(*master.store), 0);
    list().insert(master, QStringLiteral("a"), 3, 1, false);
    list().insert(master, QStringLiteral("b"), 7, 2, true);
    list().insert(master, QStringLiteral("c"), 5, 2, false);
    // The deleted row with 7 doesn't count, and the 5 is found although its entity type differs
    // from that of the first row: the maximum spans the whole list.
    EXPECT_EQ(list().highestSortOrder(*master.store), 5);
}

// The end of Range is exclusive, so this covers each index from 0 to size() - 1 and grows with the
// vector.
INSTANTIATE_TEST_SUITE_P(All, MasterTypeLists, ::testing::Range<std::size_t>(0, typeLists().size()),
                         listName);
// Instantiates only the tests declared for MasterEntityTypeLists. Deriving from MasterTypeLists
// shares the fixture but doesn't run the tests of the base suite again.
INSTANTIATE_TEST_SUITE_P(All, MasterEntityTypeLists, ::testing::ValuesIn(entityTypeLists()),
                         listName);
