/*
 * Runs one set of tests over twelve pick-list classes whose functions do the same work under
 * different names. pickListCases() describes each class as a PickListCase, a bundle of
 * std::function members and table details, and the tests call only through that bundle. Tests that
 * need an optional member have their own fixture class and get their cases from casesWith(), which
 * leaves out the lists that do not set it. Entries are stored through the record classes, while
 * rows that refer to an entry are written with plain SQL.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "master/MasterAttachmentType.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterNoteType.h"
#include "master/MasterOrdering.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterSequenceType.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/RelationshipType.h"
#include "records/picklists/SequenceType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The defaults describe a live entry of entity type 1, so a test writes out only the leading
// values it needs: {"b", "B", 7, 2} is sort order 7 in type 2, and a fifth value of 1 marks an
// entry deleted.
struct Entry {
    QString uuid;
    QString title;
    qint64 sortOrder = 0;
    qint64 entityType = 1;
    qint64 deleted = 0;
};

// What the tests need of one pick list, with its class's own names behind it.
struct PickListCase {
    const char *name = "";
    // Only the address is kept, so the table description has to outlive the cases.
    const TableInfo *table = nullptr;
    bool titlesByEntityType = false; // the title test looks at one entity type
    Qt::CaseSensitivity titles = Qt::CaseInsensitive;
    std::function<void(Story &, const Entry &)> insert;
    std::function<void(Database &)> checkMasterCopy;
    std::function<int(qint64, qint64)> compare; // the named comparator
    std::function<QStringList(Story &)> sortedLiveUUIDs;
    std::function<bool(Story &, const QString &, qint64)> titleExists;
    std::function<bool(Story &, const QString &)> isInUse;
    // Table and column through which another kind of record names an entry of this list.
    const TableInfo *referring = nullptr;
    int referringColumn = 0;
    // Left empty, this keeps the list out of the suite that calls it; see casesWith().
    std::function<qint64(Story &)> maxSortOrder; // absent for two lists
    std::function<QStringList(Story &, qint64)> liveUUIDsOfEntityType; // the five typed lists
};

// T and M are deduced from the two member pointers, and both pointers have to agree on T, so a
// comparator of another class does not compile. Only the parts that have the same form in all the
// classes are filled in here; titled(), titledByType(), usedBy() and pickListCases() add the rest.
template <class T, class M>
PickListCase pickList(const char *name, void (T::*copy)(const M &),
                      int (T::*compare)(const T &) const)
{
    // True when the class has setEntityType(). Being a constant, it can be used inside the lambda
    // below without a capture.
    constexpr bool typed = requires(T record) { record.setEntityType(1); };
    PickListCase c;
    c.name = name;
    c.table = &T::staticTableInfo();
    c.insert = [](Story &story, const Entry &entry) {
        T record;
        record.setUUID(entry.uuid);
        record.setTitle(entry.title);
        record.setSortOrder(entry.sortOrder);
        if constexpr (typed)
            record.setEntityType(entry.entityType);
        record.setDeletedFlag(entry.deleted);
        ChangeContext none;
        // Returns from this lambda only, so a failed insert is reported but the test that called
        // it goes on.
        ASSERT_TRUE(record.insertIntoDatabase(story, false, none));
    };
    c.checkMasterCopy = [copy](Database &database) {
        M master;
        // Distinct values let the comparison tell a column copied from the wrong source from a
        // right one.
        fillWithDistinctValues(master, database);
        T record;
        (record.*copy)(master);
        expectCopiedFrom(record, master,
                         {QStringLiteral("DeletedFlag"), QStringLiteral("StoryUUID")});
    };
    // Neither record is stored or given a key, so the named comparator is judged on sort order
    // alone.
    c.compare = [compare](qint64 a, qint64 b) {
        T first, second;
        first.setSortOrder(a);
        second.setSortOrder(b);
        return (first.*compare)(second);
    };
    // Retains the live entries, sorts the list with the MasterOrdering helper and hands back plain
    // keys, which stay usable after the records are released.
    c.sortedLiveUUIDs = [](Story &story) {
        auto accessor = records<T>(story);
        RecordList<T> all;
        accessor.retainAll(all);
        MasterOrdering::sortBySortOrder(all);
        return uuidsOf(all);        // the list gives its counts back on return
    };
    return c;
}

// Fits a class's retaining function to one signature. Its bool result is dropped, so a failed read
// shows up only through the keys in the returned list.
template <class T>
std::function<QStringList(Story &, qint64)> ofEntityType(bool (*retain)(Story &, qint64,
                                                                        RecordList<T> &))
{
    return [retain](Story &story, qint64 entityType) {
        RecordList<T> items;
        retain(story, entityType, items);
        return uuidsOf(items);
    };
}

using AnyTypeTitleTest = bool (*)(Story &, const QString &);
using TypedTitleTest = bool (*)(Story &, const QString &, qint64);

// Drops the entity type, so a list that tests titles over all its entries can be called like the
// typed ones. Asking for type 2 therefore gives the same answer as asking for type 1.
std::function<bool(Story &, const QString &, qint64)> anyEntityType(AnyTypeTitleTest test)
{
    return [test](Story &story, const QString &title, qint64) { return test(story, title); };
}

PickListCase &titled(PickListCase &c, Qt::CaseSensitivity titles, AnyTypeTitleTest test)
{
    c.titles = titles;
    c.titleExists = anyEntityType(test);
    return c;
}

// Leaves titles at its default, so these lists are expected to ignore case.
PickListCase &titledByType(PickListCase &c, TypedTitleTest test)
{
    c.titlesByEntityType = true;
    c.titleExists = test;
    return c;
}

// R appears in no parameter and so cannot be deduced; the caller has to name the referring record
// class.
template <class R>
PickListCase &usedBy(PickListCase &c, bool (*inUse)(Story &, const QString &), int column)
{
    c.isInUse = inUse;
    c.referring = &R::staticTableInfo();
    c.referringColumn = column;
    return c;
}

// Builds the whole table anew on each call. Every block has its own scope so that c can be
// declared again, and pushes a copy once the case is complete; a field set after push_back would
// not reach the tests. Blocks that set no maxSortOrder or liveUUIDsOfEntityType leave them empty,
// which decides the suites a list runs in.
std::vector<PickListCase> pickListCases()
{
    std::vector<PickListCase> cases;
    {
        auto c = pickList("CharacterType", &CharacterType::copyFromMasterCharacterType,
                          &CharacterType::sortCharacterTypesBySortOrder);
        titled(c, Qt::CaseInsensitive, &CharacterType::characterTypeExists);
        usedBy<CharacterRecord>(c, &CharacterType::characterTypeIsInUse,
                                CharacterRecord::CharacterTypeUUIDColumn);
        c.maxSortOrder = &CharacterType::maxCharacterTypeSortOrder;
        cases.push_back(c);
    }
    {
        auto c = pickList("RelationshipType", &RelationshipType::copyFromMasterRelationshiptype,
                          &RelationshipType::sortRelationshipTypesBySortOrder);
        titled(c, Qt::CaseInsensitive, &RelationshipType::relationshipTypeExists);
        usedBy<RelationshipRecord>(c, &RelationshipType::relationshipTypeIsInUse,
                                   RelationshipRecord::RelationshipTypeUUIDColumn);
        c.maxSortOrder = &RelationshipType::maxRelationshipTypeSortOrder;
        cases.push_back(c);
    }
    {
        // Entries here can be listed by entity type, yet the title test takes none, so a title
        // counts as present whatever type holds it.
        auto c = pickList("RelationshipMemberType",
                          &RelationshipMemberType::copyFromMasterRelationshipMemberType,
                          &RelationshipMemberType::sortRelationshipMemberTypesBySortOrder);
        titled(c, Qt::CaseInsensitive, &RelationshipMemberType::relationshipMemberTypeExists);
        usedBy<RelationshipMemberRecord>(
            c, &RelationshipMemberType::relationshipMemberTypeIsInUse,
            RelationshipMemberRecord::RelationshipMemberTypeUUIDColumn);
        c.maxSortOrder = &RelationshipMemberType::maxRelationshipMemberTypeSortOrder;
        c.liveUUIDsOfEntityType = ofEntityType(
            &RelationshipMemberType::retainRelationshipMemberTypesForEntityTypeIntoItems);
        cases.push_back(c);
    }
    {
        auto c = pickList("NoteType", &NoteType::copyFromMasterNoteType,
                          &NoteType::sortNoteTypesBySortOrder);
        titled(c, Qt::CaseInsensitive, &NoteType::noteTypeExists);
        usedBy<NoteRecord>(c, &NoteType::noteTypeIsInUse, NoteRecord::NoteTypeUUIDColumn);
        c.maxSortOrder = &NoteType::maxNoteTypeSortOrder;
        cases.push_back(c);
    }
    {
        auto c = pickList("BoardLabelType", &BoardLabelType::copyFromMasterBoardLabelType,
                          &BoardLabelType::sortBoardLabelTypesBySortOrder);
        titled(c, Qt::CaseSensitive, &BoardLabelType::boardLabelTypeExists);
        usedBy<BoardLabelRecord>(c, &BoardLabelType::boardLabelTypeIsInUse,
                                 BoardLabelRecord::BoardLabelTypeUUIDColumn);
        cases.push_back(c);
    }
    {
        auto c = pickList("SequenceType", &SequenceType::copyFromMasterSequenceType,
                          &SequenceType::sortSequenceTypesBySortOrder);
        titled(c, Qt::CaseInsensitive, &SequenceType::sequenceTypeExists);
        usedBy<BoardSequenceRecord>(c, &SequenceType::sequenceTypeIsInUse,
                                    BoardSequenceRecord::SequenceTypeUUIDColumn);
        cases.push_back(c);
    }
    {
        auto c = pickList("AttachmentType", &AttachmentType::copyFromMasterAttachmentType,
                          &AttachmentType::sortAttachmentTypesBySortOrder);
        titled(c, Qt::CaseSensitive, &AttachmentType::attachmentTypeExists);
        usedBy<AttachmentRecord>(c, &AttachmentType::attachmentTypeIsInUse,
                                 AttachmentRecord::AttachmentTypeUUIDColumn);
        c.maxSortOrder = &AttachmentType::maxAttachmentTypeSortOrder;
        cases.push_back(c);
    }
    {
        auto c = pickList("ColorCode", &ColorCode::copyFromMasterColorCode,
                          &ColorCode::sortColorCodesBySortOrder);
        c.titles = Qt::CaseSensitive;
        // This title test takes a key to leave out as its third argument, so the wrapper passes
        // QString() there and drops the entity type.
        c.titleExists = [](Story &story, const QString &title, qint64) {
            return ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(story, title, QString());
        };
        // Named in the fourth of a scene card's six slots.
        usedBy<SceneCardRecord>(c, &ColorCode::colorCodeIsInUse,
                                SceneCardRecord::ColorCode4UUIDColumn);
        c.maxSortOrder = &ColorCode::maxColorCodeSortOrder;
        cases.push_back(c);
    }
    {
        auto c = pickList("EntityNoteType", &EntityNoteType::copyFromMasterEntityNoteType,
                          &EntityNoteType::sortEntityNoteTypesBySortOrder);
        titledByType(c, &EntityNoteType::entityEntityNoteTypeExistsForEntityType);
        usedBy<EntityNoteRecord>(c, &EntityNoteType::entityNoteTypeIsInUse,
                                 EntityNoteRecord::EntityNoteTypeUUIDColumn);
        c.maxSortOrder = &EntityNoteType::maxEntityNoteTypeSortOrder;
        c.liveUUIDsOfEntityType =
            ofEntityType(&EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems);
        cases.push_back(c);
    }
    {
        auto c = pickList("EntityFactTopic", &EntityFactTopic::copyFromMasterEntityFactTopic,
                          &EntityFactTopic::sortEntityFactTopicsBySortOrder);
        titledByType(c, &EntityFactTopic::entityEntityFactTopicExistsForEntityType);
        usedBy<EntityFactRecord>(c, &EntityFactTopic::entityFactTopicIsInUse,
                                 EntityFactRecord::EntityFactTopicUUIDColumn);
        c.maxSortOrder = &EntityFactTopic::maxEntityFactTopicSortOrder;
        c.liveUUIDsOfEntityType =
            ofEntityType(&EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems);
        cases.push_back(c);
    }
    {
        auto c =
            pickList("EntityTrackingType", &EntityTrackingType::copyFromMasterEntityTrackingType,
                     &EntityTrackingType::sortEntityTrackingTypesBySortOrder);
        titledByType(c, &EntityTrackingType::entityEntityTrackingTypeExistsForEntityType);
        usedBy<EntityTrackingRecord>(c, &EntityTrackingType::entityTrackingTypeIsInUse,
                                     EntityTrackingRecord::EntityTrackingTypeUUIDColumn);
        c.maxSortOrder = &EntityTrackingType::maxEntityTrackingTypeSortOrder;
        c.liveUUIDsOfEntityType =
            ofEntityType(&EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems);
        cases.push_back(c);
    }
    {
        auto c = pickList("EntityAttachmentType",
                          &EntityAttachmentType::copyFromMasterEntityAttachmentType,
                          &EntityAttachmentType::sortEntityAttachmentTypesBySortOrder);
        titledByType(c, &EntityAttachmentType::entityAttachmentTypeTitleExistsForEntityType);
        usedBy<EntityAttachmentRecord>(c, &EntityAttachmentType::entityAttachmentTypeIsInUse,
                                       EntityAttachmentRecord::EntityAttachmentTypeUUIDColumn);
        c.maxSortOrder = &EntityAttachmentType::maxEntityAttachmentTypeSortOrder;
        c.liveUUIDsOfEntityType =
            ofEntityType(&EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems);
        cases.push_back(c);
    }
    return cases;
}

// Picks the cases whose given std::function is set. An empty one converts to false, and calling it
// would throw std::bad_function_call, so a suite that uses an optional member must draw its cases
// from here.
template <class Member> std::vector<PickListCase> casesWith(Member member)
{
    std::vector<PickListCase> having;
    for (const PickListCase &c : pickListCases()) {
        if (c.*member)
            having.push_back(c);
    }
    return having;
}

// GoogleTest finds this through the argument's namespace and prints the name in messages; without
// it the parameter would be shown as raw bytes.
void PrintTo(const PickListCase &c, std::ostream *os)
{
    *os << c.name;
}

// Becomes part of the test's full name, so the case names have to be unique and hold only letters,
// digits and underscores.
std::string caseName(const testing::TestParamInfo<PickListCase> &info)
{
    return info.param.name;
}

// GoogleTest builds a new fixture object for each test, so every pairing of test and list starts
// with its own project.
class PickList : public testing::TestWithParam<PickListCase>
{
protected:
    void add(const Entry &entry) { GetParam().insert(*project.story, entry); }
    bool exists(const QString &title, qint64 entityType = 1)
    {
        return GetParam().titleExists(*project.story, title, entityType);
    }

    ProjectFixture project;
};

// A separate fixture class gives its tests their own instantiation, so a list without the function
// they call is not run through them.
class PickListMaximum : public PickList
{
};
class PickListOfEntityType : public PickList
{
};

} // namespace

TEST_P(PickList, CopiesEveryMasterColumnButStoryAndDeletedFlag)
{
    GetParam().checkMasterCopy(project.database);
}

TEST_P(PickList, ComparesAndSortsBySortOrderThenKey)
{
    const auto &compare = GetParam().compare;
    EXPECT_EQ(compare(1, 2), -1);
    EXPECT_EQ(compare(2, 1), 1);
    EXPECT_EQ(compare(3, 3), 0);
    EXPECT_EQ(compare(-5, -2), -1);

    // "b" and "a" share sort order 1 and "b" goes in first, so "a" leading the result shows that
    // the key settles the tie. The named comparator gives 0 for equal orders, so that choice is
    // made in the sort and not in the comparator.
    add({QStringLiteral("c"), QStringLiteral("C"), 3});
    add({QStringLiteral("b"), QStringLiteral("B"), 1});
    add({QStringLiteral("d"), QStringLiteral("D"), 2});
    add({QStringLiteral("a"), QStringLiteral("A"), 1});
    // Deleted, with sort order 0: it would lead the list if retainAll() took deleted entries.
    add({QStringLiteral("e"), QStringLiteral("E"), 0, 1, 1});
    EXPECT_EQ(GetParam().sortedLiveUUIDs(*project.story),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"),
                           QStringLiteral("c")}));
}

TEST_P(PickList, TitleTestLooksAtLiveEntries)
{
    const PickListCase &c = GetParam();
    EXPECT_FALSE(exists(QStringLiteral("Hero"))); // an empty list
    add({QStringLiteral("hero"), QStringLiteral("Hero"), 1, 1});
    add({QStringLiteral("chef"), QStringLiteral("Chéf"), 2, 1});
    add({QStringLiteral("villain"), QStringLiteral("Villain"), 3, 1, 1});

    EXPECT_TRUE(exists(QStringLiteral("Hero")));
    // True is expected of the lists that ignore case and false of the case-sensitive ones.
    EXPECT_EQ(exists(QStringLiteral("HERO")), c.titles == Qt::CaseInsensitive);
    // The folding has to reach accented letters, which SQLite's built-in NOCASE does not do.
    EXPECT_EQ(exists(QStringLiteral("CHÉF")), c.titles == Qt::CaseInsensitive); // beyond ASCII
    EXPECT_FALSE(exists(QStringLiteral("Hero "))); // no trimming
    EXPECT_FALSE(exists(QStringLiteral("Villain"))); // deleted
    // "Hero" was stored for type 1. A typed title test must not find it under type 2, while the
    // others ignore the type and still do.
    EXPECT_EQ(exists(QStringLiteral("Hero"), 2), !c.titlesByEntityType);
}

TEST_P(PickList, InUseOnlyThroughLiveReferringRows)
{
    const PickListCase &c = GetParam();
    const QString uuid = QStringLiteral("entry");
    add({uuid, QStringLiteral("Entry")});
    EXPECT_FALSE(c.isInUse(*project.story, uuid));

    // Plain SQL keeps the test free of the referring record's class: only its key, its reference
    // to the entry and its deleted flag are written. %1 to %3 are the table, its key column and
    // the referring column, so the values bound below follow in the order key, entry, flag.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, DeletedFlag) VALUES (?, ?, ?)")
                               .arg(c.referring->name(), c.referring->keyColumn(),
                                    c.referring->columnNameForColumnNumber(c.referringColumn));
    // The order of the two inserts matters: with only the deleted row the entry must count as
    // unused, and the live row then makes the difference.
    ASSERT_TRUE(project.database.run(insert, {QStringLiteral("gone"), uuid, qint64(1)}));
    EXPECT_FALSE(c.isInUse(*project.story, uuid));
    ASSERT_TRUE(project.database.run(insert, {QStringLiteral("live"), uuid, qint64(0)}));
    EXPECT_TRUE(c.isInUse(*project.story, uuid));
    // A live referring row exists by now, so this shows that the lookup compares the key and does
    // not just look for any reference.
    EXPECT_FALSE(c.isInUse(*project.story, QStringLiteral("other")));
}

// An empty list gives 0. With 5 in type 1, 7 in type 2 and a deleted 9, the answer is 7: the type
// does not narrow the search and the deleted entry does not count.
TEST_P(PickListMaximum, SpansEveryEntityTypeAndSkipsDeletedEntries)
{
    const auto &maxSortOrder = GetParam().maxSortOrder;
    EXPECT_EQ(maxSortOrder(*project.story), 0);
    add({QStringLiteral("a"), QStringLiteral("A"), 5, 1});
    add({QStringLiteral("b"), QStringLiteral("B"), 7, 2});
    add({QStringLiteral("c"), QStringLiteral("C"), 9, 1, 1});
    EXPECT_EQ(maxSortOrder(*project.story), 7);
}

TEST_P(PickListOfEntityType, RetainsTheLiveEntriesOfOneType)
{
    const auto &ofType = GetParam().liveUUIDsOfEntityType;
    add({QStringLiteral("a"), QStringLiteral("A"), 1, 1});
    add({QStringLiteral("b"), QStringLiteral("B"), 2, 1, 1});
    add({QStringLiteral("c"), QStringLiteral("C"), 3, 2});
    // "b" is of type 1 as well but deleted, so only "a" is left.
    EXPECT_EQ(ofType(*project.story, 1), QStringList(QStringLiteral("a")));
    EXPECT_EQ(ofType(*project.story, 2), QStringList(QStringLiteral("c")));
    EXPECT_TRUE(ofType(*project.story, 3).isEmpty());
    EXPECT_TRUE(project.story->cache(*GetParam().table).empty()); // all given back
}

// ValuesIn copies the cases, so the vector built for this call need not live on.
INSTANTIATE_TEST_SUITE_P(All, PickList, testing::ValuesIn(pickListCases()), caseName);
// Leaves out BoardLabelType and SequenceType, the two lists that set no maxSortOrder.
INSTANTIATE_TEST_SUITE_P(WithMaximum, PickListMaximum,
                         testing::ValuesIn(casesWith(&PickListCase::maxSortOrder)), caseName);
// Runs for RelationshipMemberType and the four lists whose names begin with Entity.
INSTANTIATE_TEST_SUITE_P(Typed, PickListOfEntityType,
                         testing::ValuesIn(casesWith(&PickListCase::liveUUIDsOfEntityType)),
                         caseName);
