#include "FollowerCheck.h"
#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cards/CardFollower.h"

#include <gtest/gtest.h>

namespace {

// A character of the made project, shown by a card whose follower follows
// its record and its primary picture.
struct FollowedCharacter {
    SessionProject project;
    std::shared_ptr<Character> character;
    Retained<Character> held;
    CardFollower follower;
    int changed = 0;
    int pictures = 0;

    FollowedCharacter()
    {
        auto made = std::make_shared<Character>();
        made->setCharacterName(QStringLiteral("Ann"));
        made->setStoryUUID(project.story().storyUUID());
        ChangeContext none;
        EXPECT_TRUE(made->insertIntoDatabase(project.story(), true, none));
        held = records<Character>(project.story()).retainForUUID(made->uuid());
        character = held.shared();
        follower.followRecord(project.session.get(), character->uuid(), [this] { ++changed; });
        follower.followPrimaryImage(project.session.get(), 1, character->uuid(), [this] { ++pictures; });
    }

    void rename(const QString &name)
    {
        UndoableEdit edit(*project.session, QStringLiteral("Rename"));
        ASSERT_TRUE(edit.isActive());
        character->setCharacterName(name);
        ASSERT_TRUE(character->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
};

} // namespace

// A rename through an undoable edit, its undo, a partner's rename and a
// picture a partner makes primary are each followed once, and the follower
// then holds what the same follower built on the file opened afresh holds.
TEST(CardFollower, FollowsEverySourceTheSameWay)
{
    FollowedCharacter shown;
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));
    EXPECT_TRUE(shown.follower.snapshot().front().contains(QStringLiteral("Ann")));

    shown.rename(QStringLiteral("Anna"));
    EXPECT_EQ(shown.changed, 1);
    EXPECT_TRUE(shown.follower.snapshot().front().contains(QStringLiteral("Anna")));
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));

    ASSERT_TRUE(shown.project.session->undo(*shown.project.window));
    EXPECT_EQ(shown.changed, 2);
    EXPECT_FALSE(shown.follower.snapshot().front().contains(QStringLiteral("Anna")));
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));

    const QString key = shown.character->uuid();
    shown.project.partnersBatch(
        QStringLiteral("UPDATE tblCharacter SET CharacterName = 'Annie' WHERE CharacterUUID = '%1'").arg(key),
        Character::kTableNumber, key, RecordChange::Updated, {Character::CharacterNameColumn});
    EXPECT_EQ(shown.changed, 3);
    EXPECT_TRUE(shown.follower.snapshot().front().contains(QStringLiteral("Annie")));
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));

    shown.project.partnersBatch(
        QStringLiteral("INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, Title) VALUES ('pic', '%1', 'Face')")
            .arg(shown.project.story().storyUUID()),
        Attachment::kTableNumber, QStringLiteral("pic"), RecordChange::Inserted);
    shown.project.partnersBatch(
        QStringLiteral("INSERT INTO tblEntityAttachment (EntityAttachmentUUID, AttachmentUUID, EntityType, "
                       "EntityUUID, PrimaryImageFlag) VALUES ('link', 'pic', 1, '%1', 1)")
            .arg(key),
        EntityAttachment::kTableNumber, QStringLiteral("link"), RecordChange::Inserted);
    EXPECT_EQ(shown.pictures, 1);
    // Its picture, by entity type and key: the attachment and its bytes.
    EXPECT_TRUE(shown.follower.snapshot().back().startsWith(QStringLiteral("picture 1 %1 pic ").arg(key)))
        << qPrintable(shown.follower.snapshot().back());
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));

    // Cleared, it follows nothing more.
    shown.follower.clear();
    shown.rename(QStringLiteral("Ann"));
    EXPECT_EQ(shown.changed, 3);
    EXPECT_EQ(shown.follower.count(), 0);
}

// A card that knows its object by key alone shows the object's texts whether
// or not a list still holds the record in its cache, and so does the same
// follower built on the file opened afresh, where nothing is cached yet.
TEST(CardFollower, AKeyIsReadFromTheFileOnceItsRecordLeftTheCache)
{
    SessionProject project;
    Story &story = project.story();
    auto made = std::make_shared<Thing>();
    made->setTitle(QStringLiteral("Locket"));
    made->setStoryUUID(story.storyUUID());
    ChangeContext none;
    ASSERT_TRUE(made->insertIntoDatabase(story, true, none));
    const QString key = made->uuid();
    made.reset();

    // Followed while a list holds it, then no list holds it any more.
    auto held = std::make_unique<Retained<Thing>>(records<Thing>(story).retainForUUID(key));
    CardFollower shown;
    shown.followRecord(project.session.get(), key, {});
    EXPECT_TRUE(shown.snapshot().front().contains(QStringLiteral("Locket")));
    held.reset();
    records<Thing>(story).flushUnretained();
    ASSERT_FALSE(story.cache(Thing::staticTableInfo()).find(key));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, shown));

    // Followed when no list holds it.
    CardFollower later;
    later.followRecord(project.session.get(), key, {});
    EXPECT_TRUE(later.snapshot().front().contains(QStringLiteral("Locket")));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, later));
}

// The follower says what the card drew: a row written without telling the
// follower (the shared record changed in place) leaves its snapshot, and the
// record it holds for the card, as they were read, until the change is told.
TEST(CardFollower, SaysWhatItReadUntilTheChangeIsTold)
{
    FollowedCharacter shown;
    const QString key = shown.character->uuid();
    const QStringList read = shown.follower.snapshot();
    ASSERT_EQ(shown.follower.heldRecord<Character>(key), shown.character);

    shown.character->setCharacterName(QStringLiteral("Anna"));
    ChangeContext none;
    ASSERT_TRUE(shown.character->save(none));
    EXPECT_EQ(shown.follower.snapshot(), read);
    EXPECT_FALSE(holdsWhatTheFileHolds(shown.project, shown.follower));

    RecordChanges changes;
    changes.add(Character::kTableNumber, key, RecordChange::Updated, {Character::CharacterNameColumn});
    shown.project.session->publishChanges(changes);
    EXPECT_EQ(shown.changed, 1);
    EXPECT_TRUE(shown.follower.snapshot().front().contains(QStringLiteral("Anna")));
    EXPECT_TRUE(holdsWhatTheFileHolds(shown.project, shown.follower));
}

// The rows that name a card's record (a pay-off's set-ups, whose dot its card
// draws) are read again on each change that may add or take one, whoever
// wrote it: a partner's link, an edit's unlink and its undo, a set-up made
// and deleted naming it. A write of another column of such a row, or of a
// row that names another pay-off, asks nothing and tells nothing.
TEST(CardFollower, FollowsTheRowsThatNameItsRecord)
{
    SessionProject project;
    Story &story = project.story();
    const QString storyKey = story.storyUUID();
    const auto setupRow = [&](const QString &key, const QString &payoff) {
        return QStringLiteral("INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, PayoffUUID) "
                              "VALUES ('%1', '%2', 'Gun', '%3')")
            .arg(key, storyKey, payoff);
    };
    const int column = ::Setup::PayoffUUIDColumn;
    project.partnersBatch(setupRow(QStringLiteral("gun"), QString()), ::Setup::kTableNumber,
                          QStringLiteral("gun"), RecordChange::Inserted);
    CardFollower shown;
    int changed = 0;
    shown.followRowsNaming(project.session.get(), ::Setup::kTableNumber, column, QStringLiteral("shot"),
                           [&changed] { ++changed; });
    EXPECT_EQ(shown.rowsNaming(::Setup::kTableNumber, column, QStringLiteral("shot")), QStringList());

    const auto keys = [&] { return shown.rowsNaming(::Setup::kTableNumber, column, QStringLiteral("shot")); };
    const auto partnerWrites = [&](const QString &sql, std::vector<int> columns) {
        project.partnersBatch(sql, ::Setup::kTableNumber, QStringLiteral("gun"), RecordChange::Updated,
                              std::move(columns));
    };
    partnerWrites(QStringLiteral("UPDATE tblSetup SET PayoffUUID = 'shot' WHERE SetupUUID = 'gun'"), {column});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("gun")});
    EXPECT_TRUE(holdsWhatTheFileHolds(project, shown));

    partnerWrites(QStringLiteral("UPDATE tblSetup SET Title = 'Rifle' WHERE SetupUUID = 'gun'"), {::Setup::TitleColumn});
    EXPECT_EQ(changed, 1);

    {
        const auto gun = records<::Setup>(story).getForUUID(QStringLiteral("gun"));
        ASSERT_TRUE(gun);
        UndoableEdit edit(*project.session, QStringLiteral("Unlink"));
        gun->setPayoffUUID(QString());
        ASSERT_TRUE(gun->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(keys(), QStringList());
    ASSERT_TRUE(project.session->undo(*project.window));
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("gun")});

    project.partnersBatch(setupRow(QStringLiteral("knife"), QStringLiteral("shot")), ::Setup::kTableNumber,
                          QStringLiteral("knife"), RecordChange::Inserted);
    project.partnersBatch(setupRow(QStringLiteral("rope"), QStringLiteral("fall")), ::Setup::kTableNumber,
                          QStringLiteral("rope"), RecordChange::Inserted);
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("gun"), QStringLiteral("knife")}));
    project.partnersBatch(QStringLiteral("UPDATE tblSetup SET DeletedFlag = 1 WHERE SetupUUID = 'knife'"),
                          ::Setup::kTableNumber, QStringLiteral("knife"), RecordChange::Deleted);
    EXPECT_EQ(changed, 5);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("gun")});
    EXPECT_TRUE(holdsWhatTheFileHolds(project, shown));

    // Held, they are read once: a row told later leaves them as they were
    // read, and the snapshot shows what the file now holds differs.
    CardFollower held;
    held.holdRowsNaming(project.session.get(), ::Setup::kTableNumber, column, QStringLiteral("shot"));
    EXPECT_EQ(held.rowsNaming(::Setup::kTableNumber, column, QStringLiteral("shot")), QStringList{QStringLiteral("gun")});
    partnerWrites(QStringLiteral("UPDATE tblSetup SET PayoffUUID = '' WHERE SetupUUID = 'gun'"), {column});
    EXPECT_EQ(held.rowsNaming(::Setup::kTableNumber, column, QStringLiteral("shot")), QStringList{QStringLiteral("gun")});
    EXPECT_FALSE(holdsWhatTheFileHolds(project, held));
    EXPECT_EQ(changed, 6);
    EXPECT_TRUE(holdsWhatTheFileHolds(project, shown));
}
