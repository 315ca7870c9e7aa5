/*
 * Runs one test body over the listed record classes, each time with a fresh master file. It
 * inserts two live rows and a deleted one, loads the table through the accessor, and follows the
 * user count and the cache until the list is released.
 */
#include "MasterFixture.h"

#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRecentlyOpenedFile.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterReportSetting.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"

#include <gtest/gtest.h>

// What seeding a project relies on, for every master table: each live row
// once, deleted rows left out, and the cache empty again after the release.
template <class T>
class MasterListFamily : public ::testing::Test
{
};

using MasterRecordClasses = ::testing::Types<
    MasterAct, MasterAttachmentType, MasterBeatBoardSection, MasterBeatSheetSection,
    MasterBeatSheetStyle, MasterBoardLabelType, MasterCharacterType, MasterColorCode,
    MasterEntityAttachmentType, MasterEntityFactTopic, MasterEntityNoteType,
    MasterEntityTrackingType, MasterGenre, MasterNoteType, MasterRecentlyOpenedFile,
    MasterRelationshipMemberType, MasterRelationshipType, MasterReportSetting,
    MasterSequenceType, MasterSetting, MasterTheme, MasterThemeSetting>;
// Has to stand before the typed test. A record class missing from the list above is not tested
// here, so a new master table needs an entry there.
TYPED_TEST_SUITE(MasterListFamily, MasterRecordClasses);

TYPED_TEST(MasterListFamily, SeedingTakesEachLiveRowOnce)
{
    MasterFixture master;
    // No setters are called, so the insert has to succeed for a record with its default values,
    // whatever the class.
    const auto noValues = [](TypeParam &) {};
    const QString first = master.insert<TypeParam>(QString(), noValues);
    const QString second = master.insert<TypeParam>(QString(), noValues);
    const QString deleted = master.insert<TypeParam>(QString(), noValues, true);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty() || deleted.isEmpty());

    auto accessor = records<TypeParam>(*master.store);
    RecordList<TypeParam> all;
    accessor.retainAll(all);
    // The second load into the same list must add no duplicates and must not count the list twice
    // as a user.
    accessor.retainAll(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(accessor.containsUUID(all, first));
    EXPECT_TRUE(accessor.containsUUID(all, second));
    EXPECT_EQ(all.front()->userCount(), 1);

    // getForUUID() finds the deleted row and forUUID() does not. The pointer kept in looked is no
    // user of the record, so it does not stop the cache from emptying below.
    const auto looked = accessor.getForUUID(deleted);
    EXPECT_EQ(looked->deletedFlag(), 1);
    EXPECT_EQ(accessor.forUUID(deleted), nullptr);

    accessor.release(all, false);
    EXPECT_TRUE(master.store->cache(TypeParam::staticTableInfo()).empty());
}
