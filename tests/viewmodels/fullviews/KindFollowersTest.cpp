/*
 * Checks that a view model on show keeps up with records changed elsewhere: by a second view model
 * on the same session, by undo and redo, or by a partner's batch. Each test loads two of them with
 * the same object or its linked partner, connects counters to the signals of the one under test
 * and hands a list of steps to a shared runner. The runner performs a write, checks which signals
 * came and then compares the follower with the file. The steps of a list share one project and
 * build on each other, so their order is part of the test.
 */
#include "BeatProject.h"
#include "FollowerCheck.h"

#include "core/ChangeContext.h"
#include "core/Database.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/Logline.h"
#include "records/world/Character.h"
#include "records/world/RelationshipMemberConflict.h"
#include "viewmodels/cardlists/RelationshipMemberList.h"
#include "viewmodels/fullviews/BeatFullViewPresenter.h"
#include "viewmodels/fullviews/CharacterPresenter.h"
#include "viewmodels/fullviews/RelationshipPresenter.h"
#include "viewmodels/fullviews/SetupPayoffPresenter.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One step of a follower's test: what writes, then what the follower must
// have told and hold besides what the file opened afresh holds.
struct Step {
    const char *name;
    std::function<void()> write;
    std::function<void()> told;
};

// The signals are checked right after the write, before the comparison with the file. A failed
// expectation does not stop the loop: it is reported under the step's name, and the later steps
// still run from whatever state that one left.
void run(SessionProject &project, const ComparableFollower &follower, const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        if (step.told)
            step.told();
        EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    }
}

// Two characters, ANN and BOB, two character types, a relationship PAIR of
// two types with ANN and the lamp as members, ANN's with a conflict.
struct KindsProject : BeatProject {
    KindsProject()
    {
        // The old types are deleted first so that the list indexes are known: hero is 0 and mentor
        // 1, kin is 0 and rivals 1. The rows go straight through the connection and nothing is
        // published here, so this has to happen before a presenter is bound. arg() puts the
        // story's uuid in place of every %1 at once.
        const QString sql = QStringLiteral(
            "DELETE FROM tblCharacterType; DELETE FROM tblRelationshipType;"
            "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
            "('hero', 'Hero', 1, 0), ('mentor', 'Mentor', 2, 0);"
            "INSERT INTO tblRelationshipType (RelationshipTypeUUID, Title, SortOrder, DeletedFlag) "
            "VALUES ('kin', 'Kin', 1, 0), ('rivals', 'Rivals', 2, 0);"
            "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterNumber, "
            "CharacterTypeUUID, SortOrder, DeletedFlag) VALUES "
            "('ann', '%1', 'ANN', 'A1', 'hero', 1, 0), ('bob', '%1', 'BOB', 'B2', '', 2, 0);"
            "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) VALUES "
            "('lamp', '%1', 'LAMP', 1, 0);"
            "INSERT INTO tblRelationship (RelationshipUUID, StoryUUID, Title, RelationshipTypeUUID, "
            "SortOrder, DeletedFlag) VALUES ('pair', '%1', 'PAIR', 'kin', 1, 0);"
            "INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, "
            "EntityType, EntityUUID, Description, SortOrder, DeletedFlag) VALUES "
            "('m-ann', 'pair', 1, 'ann', 'the elder', 1, 0), "
            "('m-lamp', 'pair', 3, 'lamp', '', 2, 0);"
            "INSERT INTO tblRelationshipMemberConflict (RelationshipMemberConflictUUID, "
            "RelationshipMemberUUID, Conflict, Resolution, SortOrder, DeletedFlag) VALUES "
            "('c-1', 'm-ann', 'a debt', 'paid', 1, 0);")
                                .arg(story().uuid());
        // The ASSERT macros of GoogleTest cannot be used in a constructor, so a failed write
        // throws and ends the test.
        if (!story().connection()->exec(sql))
            throw std::runtime_error("the story world could not be written");
    }

    // A partner's batch that writes one column of one row.
    void partnerWrites(const char *table, const char *keyColumn, const char *key, const char *column,
                       const QString &value, int tableNumber, int columnNumber)
    {
        // The names and the numbers have to describe the same cell, since the statement changes
        // the file and the numbers describe the change in the batch. For the gender step it reads
        // UPDATE tblCharacter SET Gender = 'female' WHERE CharacterUUID = 'ann'. All five texts
        // are filled in by one arg() call, so a %1 inside value would not be taken for a
        // placeholder.
        partnersBatch(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = '%5'")
                          .arg(QLatin1String(table), QLatin1String(column), value,
                               QLatin1String(keyColumn), QLatin1String(key)),
                      tableNumber, QLatin1String(key), RecordChange::Updated, {columnNumber});
    }

    // A partner's batch that gives the entity a primary picture, a file's
    // thumbnail of a red square.
    void partnerGivesPicture(qint64 entityType, const QString &entityUUID)
    {
        QImage red(24, 24, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The save opens the buffer for writing itself. An ASSERT that fails here leaves only this
        // helper, not the test, so the step's own checks still run, without a picture.
        ASSERT_TRUE(red.save(&buffer, "PNG"));
        ChangeContext none;
        Attachment attachment;
        attachment.setObjectType(Attachment::FileObject);
        attachment.setStoryUUID(story().uuid());
        ASSERT_TRUE(attachment.insertIntoDatabase(story(), true, none));
        ASSERT_TRUE(attachment.saveThumbnail(png, none));
        EntityAttachment link;
        link.setEntityType(entityType);
        link.setEntityUUID(entityUUID);
        link.setAttachmentUUID(attachment.uuid());
        link.setPrimaryImageFlag(1);
        ASSERT_TRUE(link.insertIntoDatabase(story(), true, none));
        // Both rows are published in one batch marked as Sync, and the member list's test expects
        // a single picture signal for the two of them.
        RecordChanges given;
        given.setSource(RecordChanges::Source::Sync);
        given.add(Attachment::kTableNumber, attachment.uuid(), RecordChange::Inserted);
        given.add(EntityAttachment::kTableNumber, link.uuid(), RecordChange::Inserted);
        session->publishChanges(given);
    }
};

} // namespace

// The character view's follower follows the character's row and the types
// the same way from every source: a needs-fixing text stored in another
// window turns it to that text, its undo and a partner's write leave the
// text on show, a type renamed by a partner and the follower's own type
// choices show again; after each it holds what the file opened afresh holds.
TEST(CharacterPresenterFollower, FollowsEverySourceTheSameWay)
{
    KindsProject project;
    // Both presenters share one session, so a commit made in other reaches shown as a change from
    // outside and can be taken back by the project's undo.
    CharacterPresenter shown(*project.session, project.story());
    CharacterPresenter other(*project.session, project.story());
    shown.bind(QStringLiteral("ann"));
    other.bind(QStringLiteral("ann"));
    // Keeps the argument of each signal, so one comparison checks both how often characterChanged
    // came and whether it reported a turn.
    std::vector<bool> turns;
    int typeReads = 0;
    QObject::connect(&shown, &CharacterPresenter::characterChanged,
                     [&turns](bool turned) { turns.push_back(turned); });
    QObject::connect(&shown, &CharacterPresenter::typesChanged, [&typeReads] { ++typeReads; });
    const auto toldOnce = [&](bool turned, int needsFixing) {
        // The two parameters are copied because this check runs after toldOnce has returned; turns
        // and shown are captured by reference and outlive the run. Clearing turns at the end lets
        // the next step start from none.
        return [&, turned, needsFixing] {
            EXPECT_EQ(turns, std::vector<bool>{turned});
            EXPECT_EQ(shown.needsFixingIndex(), needsFixing);
            turns.clear();
        };
    };
    run(project, shown, {
        {"a needs-fixing text typed in another window",
         [&] {
             // Text 2 has to be on show in other before it is committed there. Showing it does not
             // move shown, so the commit must turn shown to 2; the undo and redo that follow leave
             // it at 2 and report no turn.
             ASSERT_TRUE(other.showNeedsFixing(2));
             EXPECT_EQ(other.commitNeedsFixing(QStringLiteral("temper")), EditOutcome::Changed);
         },
         toldOnce(true, 2)},
        {"its undo", [&] { project.undo(); }, toldOnce(false, 2)},
        {"its redo", [&] { project.redo(); }, toldOnce(false, 2)},
        {"the gender written by a partner",
         [&] {
             project.partnerWrites("tblCharacter", "CharacterUUID", "ann", "Gender",
                                   QStringLiteral("female"), Character::kTableNumber,
                                   Character::GenderColumn);
         },
         toldOnce(false, 2)},
        {"another character's number written by a partner",
         [&] {
             // BOB is not the bound character, so nothing may be signalled although the same table
             // was written.
             project.partnerWrites("tblCharacter", "CharacterUUID", "bob", "CharacterNumber",
                                   QStringLiteral("B9"), Character::kTableNumber,
                                   Character::CharacterNumberColumn);
         },
         [&] { EXPECT_TRUE(turns.empty()); }},
        {"the own needs-fixing text", [&] { shown.commitNeedsFixing(QStringLiteral("pride")); },
         toldOnce(false, 2)},
        {"a type renamed by a partner",
         [&] {
             project.partnerWrites("tblCharacterType", "CharacterTypeUUID", "hero", "Title",
                                   QStringLiteral("Heroine"), CharacterType::kTableNumber,
                                   CharacterType::TitleColumn);
         },
         [&] {
             // typeReads is never reset, so a count of 1 also proves that no earlier step raised
             // typesChanged.
             EXPECT_EQ(typeReads, 1);
             EXPECT_EQ(shown.typeTitles(), QStringList({"Heroine", "Mentor"}));
         }},
        {"the own type chosen", [&] { EXPECT_EQ(shown.chooseType(1), EditOutcome::Changed); },
         [&] { EXPECT_EQ(shown.typeIndex(), 1); }},
        {"a type added in another window",
         [&] { EXPECT_EQ(other.addType(QStringLiteral("Rival")), EditOutcome::Changed); },
         [&] {
             // addType both creates the type and gives it to ANN. Rival lands behind the two
             // others at index 2, and shown moves there from index 1, which it had chosen itself.
             EXPECT_EQ(shown.typeTitles(), QStringList({"Heroine", "Mentor", "Rival"}));
             EXPECT_EQ(shown.typeIndex(), 2);
         }},
        {"its undo", [&] { project.undo(); },
         [&] {
             // One undo takes back the new type and its choice together. The index returns to 1,
             // the choice made two steps earlier, and not to the hero type ANN began with.
             EXPECT_EQ(shown.typeTitles(), QStringList({"Heroine", "Mentor"}));
             EXPECT_EQ(shown.typeIndex(), 1);
         }},
    });
}

// The relationship view's follower follows the types and the type the
// relationship has: chosen in another window, undone, a type renamed and
// one deleted by a partner.
TEST(RelationshipPresenterFollower, FollowsEverySourceTheSameWay)
{
    KindsProject project;
    RelationshipPresenter shown(*project.session);
    RelationshipPresenter other(*project.session);
    shown.bind(QStringLiteral("pair"));
    other.bind(QStringLiteral("pair"));
    int told = 0;
    QObject::connect(&shown, &RelationshipPresenter::typesChanged, [&told] { ++told; });
    const auto shows = [&](int index, const QStringList &titles) {
        return [&, index, titles] {
            // exchange reads the count and sets it back to 0 in one go, so each step needs exactly
            // one signal of its own.
            EXPECT_EQ(std::exchange(told, 0), 1);
            EXPECT_EQ(shown.typeIndex(), index);
            EXPECT_EQ(shown.typeTitles(), titles);
        };
    };
    const QStringList both{"Kin", "Rivals"};
    // The index starts at 0 for kin and then runs 1, 0, 0, -1: rivals chosen, the choice undone,
    // no move on the rename, and no type once kin is deleted.
    run(project, shown, {
        {"a type chosen in another window",
         [&] { EXPECT_EQ(other.chooseType(1), EditOutcome::Changed); }, shows(1, both)},
        {"its undo", [&] { project.undo(); }, shows(0, both)},
        {"a type renamed by a partner",
         [&] {
             // The renamed type is not the one PAIR has, yet the titles on offer change, so the
             // signal is due all the same.
             project.partnerWrites("tblRelationshipType", "RelationshipTypeUUID", "rivals", "Title",
                                   QStringLiteral("Foes"), RelationshipType::kTableNumber,
                                   RelationshipType::TitleColumn);
         },
         shows(0, {"Kin", "Foes"})},
        {"the relationship's type deleted by a partner",
         [&] {
             // The partner marks the type as deleted and does not touch PAIR's row, which still
             // names kin. A type missing from the list gives -1, not the index of the first title
             // left.
             project.partnerWrites("tblRelationshipType", "RelationshipTypeUUID", "kin",
                                   "DeletedFlag", QStringLiteral("1"),
                                   RelationshipType::kTableNumber,
                                   RelationshipType::DeletedFlagColumn);
         },
         shows(-1, {"Foes"})},
    });
}

// The members pane's follower follows the members, their conflicts, the
// objects they name and those objects' pictures: a member added in another
// view, a conflict written and an object renamed by a partner, a picture a
// partner gives the object (the pictures alone are told), and the undo of
// the add.
TEST(RelationshipMemberListFollower, FollowsEverySourceTheSameWay)
{
    KindsProject project;
    RelationshipMemberList shown(*project.session);
    RelationshipMemberList other(*project.session);
    ASSERT_TRUE(shown.load(QStringLiteral("pair")));
    ASSERT_TRUE(other.load(QStringLiteral("pair")));
    // Rows and pictures have signals of their own, and each check covers both counts: a step that
    // expects one kind also demands that the other stays at 0.
    int rowReads = 0;
    int pictureReads = 0;
    QObject::connect(&shown, &RelationshipMemberList::rowsChanged, [&rowReads] { ++rowReads; });
    QObject::connect(&shown, &RelationshipMemberList::picturesChanged,
                     [&pictureReads] { ++pictureReads; });
    const auto told = [&](int rows, int pictures) {
        return [&, rows, pictures] {
            EXPECT_EQ(std::exchange(rowReads, 0), rows);
            EXPECT_EQ(std::exchange(pictureReads, 0), pictures);
        };
    };
    // Asks for the rows afresh at each call and returns a copy, so a check does not look at a row
    // kept from before the step.
    const auto row = [&shown](int index) { return shown.rows().at(std::size_t(index)); };
    // Two members give three rows, because a conflict has a row of its own below its member: 0 is
    // ANN, 1 the debt and 2 the lamp.
    ASSERT_EQ(shown.rows().size(), 3u);
    ASSERT_FALSE(row(0).picture);
    // Set while the first step writes and read again by the last one, so it has to live outside
    // their closures.
    QString added;
    run(project, shown, {
        {"a member added in another view",
         [&] { added = other.addMember(2); },
         [&] {
             // The second pair of parentheses runs the check; told(1, 0) alone would only build it
             // and drop it.
             told(1, 0)();
             EXPECT_EQ(shown.indexOf(added), 3);
         }},
        {"a conflict's text written by a partner",
         [&] {
             project.partnerWrites("tblRelationshipMemberConflict", "RelationshipMemberConflictUUID",
                                   "c-1", "Conflict", QStringLiteral("an old debt"),
                                   RelationshipMemberConflict::kTableNumber,
                                   RelationshipMemberConflict::ConflictColumn);
         },
         [&] {
             told(1, 0)();
             // A conflict's row shows the conflict as its title and the resolution as its
             // description. Only the conflict was written, so "paid" has to stay.
             EXPECT_EQ(row(1).title, QStringLiteral("an old debt"));
             EXPECT_EQ(row(1).description, QStringLiteral("paid"));
         }},
        {"a member's character renamed by a partner",
         [&] {
             // The write goes to tblCharacter and leaves the member's own row alone, so the list
             // has to follow the objects its members name as well.
             project.partnerWrites("tblCharacter", "CharacterUUID", "ann", "CharacterName",
                                   QStringLiteral("ANNA"), Character::kTableNumber,
                                   Character::CharacterNameColumn);
         },
         [&] {
             told(1, 0)();
             EXPECT_EQ(row(0).title, QStringLiteral("ANNA"));
         }},
        {"a picture a partner gives the character",
         [&] { project.partnerGivesPicture(1, QStringLiteral("ann")); },
         [&] {
             // A new picture must not make the rows be told again. It belongs to ANN, so the
             // lamp's row 2 stays without one.
             told(0, 1)();
             EXPECT_TRUE(row(0).picture);
             EXPECT_FALSE(row(2).picture);
         }},
        {"the add undone", [&] { project.undo(); },
         [&] {
             // The partner's batches since the add are no undo steps, so this undo reaches back
             // past them. It removes the added row and leaves the picture ANN was given in
             // between.
             told(1, 0)();
             EXPECT_EQ(shown.indexOf(added), -1);
             EXPECT_TRUE(row(0).picture);
         }},
    });
}

// The set-up view's follower follows its set-up and the pay-off it is
// linked to: the pay-off's title stored in the pay-off's view, a link taken
// back in that view and its undo (the partner goes and comes), and the
// set-up's description written by a partner.
TEST(SetupPayoffPresenterFollower, FollowsEverySourceTheSameWay)
{
    using Presenter = SetupPayoffPresenter;
    KindsProject project;
    // One class serves both sides of the link, and Use decides which side is the main one. The
    // steps rely on S1 and P1 being linked at the start.
    Presenter shown(*project.session, project.story(), Presenter::Use::Setup);
    Presenter payoffView(*project.session, project.story(), Presenter::Use::Payoff);
    ASSERT_TRUE(shown.bind(QStringLiteral("S1")));
    ASSERT_TRUE(payoffView.bind(QStringLiteral("P1")));
    // Collects the fields themselves, so a check covers which ones were told, how often and in
    // what order.
    std::vector<Presenter::Field> fields;
    int partners = 0;
    QObject::connect(&shown, &Presenter::fieldChanged,
                     [&fields](Presenter::Field field) { fields.push_back(field); });
    QObject::connect(&shown, &Presenter::partnerChanged, [&partners] { ++partners; });
    const auto told = [&](std::vector<Presenter::Field> written, int partnerChanges) {
        return [&, written, partnerChanges] {
            EXPECT_EQ(std::exchange(fields, {}), written);
            EXPECT_EQ(std::exchange(partners, 0), partnerChanges);
        };
    };
    run(project, shown, {
        {"the pay-off's title stored in its own view",
         [&] {
             // commit takes all four texts, yet shown may hear of the first alone, so the other
             // three have to match what is stored. The title belongs to the pay-off, which is why
             // the set-up's view tells it as SubTitle.
             const QString texts[] = {QStringLiteral("BANG"), QStringLiteral("in act three"),
                                      QStringLiteral("GUN"), QStringLiteral("on the wall")};
             EXPECT_EQ(payoffView.commit(texts).outcome, EditOutcome::Changed);
         },
         told({Presenter::SubTitle}, 0)},
        {"the link taken back in the pay-off's view",
         [&] { EXPECT_EQ(payoffView.unlink(), EditOutcome::Changed); },
         [&] {
             // Losing the partner is told as one partnerChanged, with no fieldChanged for the
             // partner's texts.
             told({}, 1)();
             EXPECT_FALSE(shown.isLinked());
         }},
        {"its undo", [&] { project.undo(); },
         [&] {
             // The undo takes back the unlinking and nothing more, so SubTitle shows BANG, the
             // title stored two steps earlier.
             told({}, 1)();
             EXPECT_EQ(shown.partnerUUID(), QStringLiteral("P1"));
             EXPECT_EQ(shown.field(Presenter::SubTitle), QStringLiteral("BANG"));
         }},
        {"the set-up's description written by a partner",
         [&] {
             project.partnerWrites("tblSetup", "SetupUUID", "S1", "Description",
                                   QStringLiteral("over the fire"), Setup::kTableNumber,
                                   Setup::DescriptionColumn);
         },
         told({Presenter::MainDescription}, 0)},
        {"another set-up's title written by a partner",
         [&] {
             // S2 is neither the bound set-up nor part of its link, so no signal may come.
             project.partnerWrites("tblSetup", "SetupUUID", "S2", "Title", QStringLiteral("NOTE"),
                                   Setup::kTableNumber, Setup::TitleColumn);
         },
         told({}, 0)},
    });
}

// The beat view's follower follows its beat, the beat's section and the
// loglines: the description stored in another view and undone, the
// section's reminders and title written by a partner, the current logline
// stored in another view and another one made current by a partner.
TEST(BeatFullViewPresenterFollower, FollowsEverySourceTheSameWay)
{
    KindsProject project;
    BeatFullViewPresenter shown(*project.session, project.story(), nullptr);
    BeatFullViewPresenter other(*project.session, project.story(), nullptr);
    ASSERT_TRUE(shown.bind(QStringLiteral("b2")));
    ASSERT_TRUE(other.bind(QStringLiteral("b2")));
    // The beat's description, its section and the logline have a signal each. Every check compares
    // all three counts, so a step that raises a signal too many fails as surely as one that raises
    // none.
    int descriptions = 0;
    int sections = 0;
    int loglines = 0;
    QObject::connect(&shown, &BeatFullViewPresenter::descriptionChanged, [&] { ++descriptions; });
    QObject::connect(&shown, &BeatFullViewPresenter::sectionChanged, [&] { ++sections; });
    QObject::connect(&shown, &BeatFullViewPresenter::loglineChanged, [&] { ++loglines; });
    const auto told = [&](int description, int section, int logline) {
        return [&, description, section, logline] {
            EXPECT_EQ(std::exchange(descriptions, 0), description);
            EXPECT_EQ(std::exchange(sections, 0), section);
            EXPECT_EQ(std::exchange(loglines, 0), logline);
        };
    };
    run(project, shown, {
        {"the description stored in another view",
         [&] { EXPECT_EQ(other.commitDescription(QStringLiteral("the turn")), EditOutcome::Changed); },
         told(1, 0, 0)},
        {"its undo", [&] { project.undo(); },
         [&] {
             told(1, 0, 0)();
             EXPECT_EQ(shown.description(), QStringLiteral("middle"));
         }},
        {"the reminders written by a partner",
         [&] {
             // The reminders are a column of the section's row own-2, not of the beat's row, so
             // sectionChanged is the signal expected.
             project.partnerWrites("tblBeatSheetSection", "BeatSheetSectionUUID", "own-2",
                                   "UserDescription", QStringLiteral("raise the stakes"),
                                   BeatSheetSection::kTableNumber,
                                   BeatSheetSection::UserDescriptionColumn);
         },
         told(0, 1, 0)},
        {"the section's title written by a partner",
         [&] {
             project.partnerWrites("tblBeatSheetSection", "BeatSheetSectionUUID", "own-2", "Title",
                                   QStringLiteral("CENTRE"), BeatSheetSection::kTableNumber,
                                   BeatSheetSection::TitleColumn);
         },
         [&] {
             told(0, 1, 0)();
             // The title on show is put together from the section's title and a range in brackets.
             // Only the title column was written, so (12-25) has to stay behind the new word.
             EXPECT_EQ(shown.titleText(), QStringLiteral("CENTRE (12-25)"));
         }},
        {"the current logline stored in another view",
         [&] { EXPECT_EQ(other.commitLogline(QStringLiteral("A woman")), EditOutcome::Changed); },
         [&] {
             told(0, 0, 1)();
             EXPECT_EQ(shown.logline(), QStringLiteral("A woman"));
         }},
        {"another logline made current by a partner",
         [&] {
             // The old flags are cleared before dog is inserted, so the file ends up with one
             // current logline. The batch reports only the insert of dog, and the follower has to
             // arrive at the new current logline from that.
             project.partnersBatch(
                 QStringLiteral("UPDATE tblLogline SET CurrentLoglineFlag = 0;"
                                "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, "
                                "CurrentLoglineFlag, DeletedFlag) VALUES ('dog', '%1', 'A dog', 1, 0)")
                     .arg(project.story().uuid()),
                 Logline::kTableNumber, QStringLiteral("dog"), RecordChange::Inserted);
         },
         [&] {
             told(0, 0, 1)();
             EXPECT_EQ(shown.logline(), QStringLiteral("A dog"));
         }},
        {"another beat's description written by a partner",
         [&] {
             // The bound beat is b2, so a write to b1 must leave all three counts at 0.
             project.partnerWrites("tblBeat", "BeatUUID", "b1", "Description", QStringLiteral("new"),
                                   Beat::kTableNumber, Beat::DescriptionColumn);
         },
         told(0, 0, 0)},
    });
}
