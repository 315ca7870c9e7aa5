/*
 * Checks the presenter behind the scene view by driving it against a real project file and reading
 * the results back. Each test builds its own SceneProject, binds a presenter to the board entity
 * that places the scene card, makes edits through the presenter and compares three things: what
 * the presenter then shows, how many steps the session's undo stack holds, and what the records or
 * a table dump hold after undo. Setup records are written with an unfiled ChangeContext, so the
 * undo stack starts empty and the step counts belong to the edits alone. The helpers in the second
 * anonymous namespace serve the attachment tests.
 */
#include "SessionProject.h"
#include "TableDump.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityAttachment.h"
#include "records/beatsheets/Beat.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/ColorCode.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/fullviews/SceneFullViewPresenter.h"
#include "viewmodels/fullviews/SceneViewFollower.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Field = SceneFullViewPresenter::Field;

namespace {

// A project with one scene card on a beat, placed on a board, and two
// locations; written without undo, as a project holds them before an edit.
struct SceneProject : SessionProject {
    // The order of the inserts matters: the card stores the beat's UUID, and the board entity
    // stores the card's, so each record must exist before the next one refers to it.
    SceneProject()
    {
        ChangeContext none;
        Beat beatRecord;
        beatRecord.setDescription(u"beat text"_s);
        beatRecord.insertIntoDatabase(story(), true, none);
        beat = beatRecord.uuid();
        SceneCard card;
        card.setSceneHeading(u"INT. HALL"_s);
        card.setBeatUUID(beat);
        card.insertIntoDatabase(story(), true, none);
        sceneCard = card.uuid();
        BoardEntity entity;
        entity.setEntityUUID(sceneCard);
        entity.setPageNumber(7);
        entity.insertIntoDatabase(story(), true, none);
        boardEntity = entity.uuid();
        // ROOF goes in before attic on purpose of the ordering checks: the list must come back as
        // attic, ROOF, which is neither the order of insertion nor a case-sensitive order, where
        // capital R sorts before small a.
        for (const QString &title : {u"ROOF"_s, u"attic"_s}) {
            SceneLocation location;
            location.setTitle(title);
            location.setStoryUUID(story().uuid());
            location.insertIntoDatabase(story(), true, none);
        }
    }
    // Takes back the newest step in the session, whichever presenter call filed it.
    void undo() { session->undo(*window); }

    QString beat, sceneCard, boardEntity;
};

} // namespace

TEST(SceneFullViewPresenter, CommitsStoreTheFieldRules)
{
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    // The presenter is bound by the placement's UUID, not the card's; that is how it knows the
    // page number 7 as well as the heading.
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    EXPECT_EQ(presenter.pageText(), u"7"_s);
    EXPECT_TRUE(presenter.windowTitle().endsWith(u" - Scenes - INT. HALL"_s));
    struct CommitCase {
        Field field;
        QString typed;
        QString stored;
    };
    // The cases run in order on one presenter. A typed heading is stored in capitals, an emptied
    // field falls back to its localized placeholder in capitals, and other text such as "fight" is
    // kept as typed. The last case must leave Conflict at "fight", because the check after the
    // loop commits that same text again.
    const CommitCase cases[] = {
        {Field::Heading, u"ext. yard"_s, u"EXT. YARD"_s},
        {Field::Heading, QString(), localizedString(u"SCENEHEADING"_s).toUpper()},
        {Field::EmotionalChange, QString(), localizedString(u"EMOTIONALCHANGE"_s).toUpper()},
        {Field::Conflict, QString(), localizedString(u"CONFLICT"_s).toUpper()},
        {Field::Conflict, u"fight"_s, u"fight"_s},
    };
    for (const CommitCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(presenter.commit(c.field, c.typed));
        EXPECT_EQ(presenter.field(c.field), c.stored);
    }
    // Ending an edit without a change files no step.
    const int steps = project.session->undoStack().stack().count();
    // The commit still reports success, so a true result does not by itself mean that a step was
    // filed.
    ASSERT_TRUE(presenter.commit(Field::Conflict, u"fight"_s));
    EXPECT_EQ(project.session->undoStack().stack().count(), steps);
}

TEST(SceneFullViewPresenter, DescriptionTakesTheBeatAlongInOneStep)
{
    struct SyncCase {
        const char *name;
        QString flag;
        bool beatFollows;
    };
    // Each case gets a fresh project, so the count of one step below is not mixed with the other
    // case's edits.
    for (const SyncCase &c : {SyncCase{"syncing", u"1"_s, true}, SyncCase{"not syncing", u"0"_s, false}}) {
        SCOPED_TRACE(c.name);
        SceneProject project;
        ChangeContext none;
        // The flag is saved without undo and before the dump is taken, so it is part of the state
        // that undo has to return to and adds nothing to the step count.
        ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(
            project.story(), c.flag, u"QMKSyncBeatSceneCardsFlag"_s, project.story().uuid(), none, false));
        SceneFullViewPresenter presenter(*project.session, project.story());
        ASSERT_TRUE(presenter.bind(project.boardEntity));
        const QString before = tableDump(project.path());
        ASSERT_TRUE(presenter.commit(Field::Description, u"new text"_s));
        // The beat is read back through the records, so this checks what was stored for it and not
        // just what the presenter holds.
        const auto beat = records<Beat>(project.story()).getForUUID(project.beat);
        EXPECT_EQ(beat->description(), c.beatFollows ? u"new text"_s : u"beat text"_s);
        EXPECT_EQ(project.session->undoStack().stack().count(), 1);
        project.undo();
        // With syncing on, one undo has to restore both the card and the beat; a beat written
        // outside the step would still read "new text" here and make the dumps differ.
        EXPECT_EQ(tableDump(project.path()), before);
    }
}

TEST(SceneFullViewPresenter, EmotionalChangeCyclesThroughThreeTypes)
{
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    // A new card starts at type 0, so three calls pass through 1 and 2 and come back to 0, each
    // filing a step.
    for (qint64 expected : {1, 2, 0}) {
        ASSERT_TRUE(presenter.cycleEmotionalChange());
        EXPECT_EQ(presenter.card()->emotionalChangeType(), expected);
    }
    EXPECT_EQ(project.session->undoStack().stack().count(), 3);
    // The value 7 is set on the presenter's card in memory only. A type outside 0 to 2 is left as
    // it is: the call succeeds, the type stays 7 and the count stays at 3, so an unknown value is
    // not overwritten.
    presenter.card()->setEmotionalChangeType(7);
    EXPECT_TRUE(presenter.cycleEmotionalChange());
    EXPECT_EQ(presenter.card()->emotionalChangeType(), 7);
    EXPECT_EQ(project.session->undoStack().stack().count(), 3);
}

TEST(SceneFullViewPresenter, LocationsAreChosenOrAddedOnceByName)
{
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    EXPECT_EQ(presenter.locationTitles(), (QStringList{u"attic"_s, u"ROOF"_s}));
    // An index of -1 means that the card has no location chosen yet.
    EXPECT_EQ(presenter.locationIndex(), -1);
    // Indexes count in the sorted list, so 1 is ROOF here although ROOF was inserted first.
    ASSERT_TRUE(presenter.chooseLocation(1));
    EXPECT_EQ(presenter.locationIndex(), 1);

    EXPECT_FALSE(presenter.addLocation(u"Attic"_s));            // taken, whatever the case
    // A name made of blanks alone is refused like a taken one.
    EXPECT_FALSE(presenter.addLocation(u"  "_s));
    // ROOF's UUID is kept so that the end of the test can tell a return to the earlier choice from
    // a card with no location at all.
    const QString chosen = presenter.card()->sceneLocationUUID();
    ASSERT_TRUE(presenter.addLocation(u"cellar"_s));
    // Listed at its place by title, as a list read afresh lists it.
    EXPECT_EQ(presenter.locationTitles(), (QStringList{u"attic"_s, u"CELLAR"_s, u"ROOF"_s}));
    // The number is the same as before, but it now stands for CELLAR: the new title went in ahead
    // of ROOF, pushing ROOF to index 2, and the card was switched to the new location.
    EXPECT_EQ(presenter.locationIndex(), 1);
    // One step takes back the location and the card's choice of it.
    project.undo();
    EXPECT_FALSE(SceneLocation::retainSceneLocationForTitle(project.story(), u"CELLAR"_s));
    EXPECT_EQ(records<SceneCard>(project.story()).getForUUID(project.sceneCard)->sceneLocationUUID(),
              chosen);
}

TEST(SceneFullViewPresenter, ColourCodesFillAndEmptyTheirSlots)
{
    SceneProject project;
    ColorCode code;
    code.setTitle(u"Red"_s);
    ChangeContext none;
    ASSERT_TRUE(code.insertIntoDatabase(project.story(), true, none));
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    // The dragged text is split at colons: the third field names the record kind and the fourth
    // holds the UUID. The refused cases below each break one of these parts.
    const QString drag = u"PreferenceItem:3:ColorCode:"_s + code.uuid();

    struct RefusedCase {
        const char *name;
        QString text;
    };
    // The first text has too few fields, the second carries a real colour code's UUID under the
    // wrong kind, and the third names the right kind with a UUID that no record has.
    for (const RefusedCase &c : {RefusedCase{"short", u"PreferenceItem:3"_s},
                                 RefusedCase{"another kind", u"PreferenceItem:3:Beat:"_s + code.uuid()},
                                 RefusedCase{"no such code", u"PreferenceItem:3:ColorCode:none"_s}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(presenter.dropColorCode(4, c.text));
    }
    EXPECT_EQ(project.session->undoStack().stack().count(), 0);

    ASSERT_TRUE(presenter.dropColorCode(4, drag));
    EXPECT_EQ(presenter.colorCode(4), code.uuid());
    // The neighbouring slot stays empty, which shows that the slot number passed in is the one
    // used, with no shift by one.
    EXPECT_EQ(presenter.colorCode(3), QString());
    ASSERT_TRUE(presenter.dropColorCode(4, drag));          // held already: no step
    EXPECT_EQ(project.session->undoStack().stack().count(), 1);
    ASSERT_TRUE(presenter.clearColorCode(4));
    EXPECT_EQ(presenter.colorCode(4), QString());
    EXPECT_EQ(project.session->undoStack().stack().count(), 2);
    // One undo takes back the clearing but not the drop before it, so slot 4 holds the code again
    // in the file.
    project.undo();
    EXPECT_EQ(records<SceneCard>(project.story()).getForUUID(project.sceneCard)->colorCode4UUID(),
              code.uuid());
}

TEST(SceneFullViewPresenter, PickedDatesAreStoredAndCheckedForOrder)
{
    using Date = SceneFullViewPresenter::DateField;
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    const QString before = tableDump(project.path());
    const QDateTime may1(QDate(2024, 5, 1), QTime(9, 30));
    const QDateTime may3(QDate(2024, 5, 3), QTime(18, 0));
    const QDateTime april(QDate(2024, 4, 20), QTime(8, 0));

    // Without the other date there is nothing to compare with.
    EXPECT_EQ(presenter.dateOrderAlertKey(Date::Start, may3), QString());
    // The end is stored first so that the start dates tried below have something to be compared
    // with.
    ASSERT_TRUE(presenter.storeDate(Date::End, may3));
    // Dates are kept on the card as text, month first and with a 24-hour clock; the picker must
    // get the same moment back out of that text.
    EXPECT_EQ(presenter.card()->endDateTime(), u"05/03/2024 18:00:00"_s);
    EXPECT_EQ(presenter.pickerDate(Date::End), may3);
    EXPECT_FALSE(presenter.dateText(Date::End).isEmpty());
    struct OrderCase {
        Date which;
        QDateTime picked;
        QString alertKey;
    };
    // The stored end is May 3 at 18:00. A start on May 1 lies before it and gives no key; 60
    // seconds past the end, at 18:01 the same day, is already enough for the alert, so the time
    // counts and not just the day.
    const OrderCase orderCases[] = {
        {Date::Start, may1, QString()},
        {Date::Start, may3.addSecs(60), u"STARTDATEBEFOREENDDATE"_s},
    };
    for (const OrderCase &c : orderCases)
        EXPECT_EQ(presenter.dateOrderAlertKey(c.which, c.picked), c.alertKey);
    ASSERT_TRUE(presenter.storeDate(Date::Start, may1));
    // The check works in both directions: with the start at May 1, an end on April 20 gives the
    // other key, while May 3 gives none.
    EXPECT_EQ(presenter.dateOrderAlertKey(Date::End, april), u"ENDDATEAFTERSTARTDATE"_s);
    EXPECT_EQ(presenter.dateOrderAlertKey(Date::End, may3), QString());
    // Two stores made two steps; asking for an alert key files nothing.
    EXPECT_EQ(project.session->undoStack().stack().count(), 2);
    EXPECT_EQ(project.session->undoStack().stack().undoText(), localizedString(u"SCENECHANGE"_s));

    // The same date again files nothing; clearing is a step of its own.
    ASSERT_TRUE(presenter.storeDate(Date::Start, may1));
    EXPECT_EQ(project.session->undoStack().stack().count(), 2);
    // A null QDateTime is how a date is cleared, leaving an empty text on the card.
    ASSERT_TRUE(presenter.storeDate(Date::Start, QDateTime()));
    EXPECT_EQ(presenter.card()->startDateTime(), QString());
    EXPECT_EQ(presenter.dateText(Date::Start), QString());
    EXPECT_EQ(project.session->undoStack().stack().count(), 3);

    // The three steps are the end stored, the start stored and the start cleared, undone in
    // reverse order.
    for (int i = 0; i < 3; ++i)
        project.undo();
    EXPECT_EQ(tableDump(project.path()), before);
}

namespace {

// The scene card's live attachment links in sort order.
std::vector<std::shared_ptr<EntityAttachment>> linkRecords(const SceneProject &project)
{
    // Sorting here frees the callers from the order in which the list comes back, so they can
    // compare texts and index links by position.
    RecordList<EntityAttachment> links;
    EXPECT_TRUE(EntityAttachment::retainEntityAttachmentsForEntityIntoItems(
        project.story(), project.sceneCard, links));
    std::vector<std::shared_ptr<EntityAttachment>> sorted(links.begin(), links.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    return sorted;
}

// The same as "primary flag:sort order" joined by "|"; every one of type 7.
QString linksOf(const SceneProject &project)
{
    // Two links, the second being primary, read "0:1|1:2". A card without links gives an empty
    // text.
    QStringList texts;
    for (const auto &link : linkRecords(project)) {
        EXPECT_EQ(link->entityType(), 7);
        texts << u"%1:%2"_s.arg(link->primaryImageFlag()).arg(link->sortOrder());
    }
    return texts.join(u'|');
}

QString writtenFile(const SceneProject &project, const QString &name, const QByteArray &bytes)
{
    // The path comes back empty if opening or writing fails. The QFile closes when the function
    // returns, so the bytes are on disk before a caller uses the path.
    const QString path = project.master.folder.path(name);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? path : QString();
}

// The attachment type that links of scene cards take.
void addSceneAttachmentType(SceneProject &project)
{
    // A failed ASSERT in this helper leaves the helper but not the calling test, which would go on
    // and fail at its first drop.
    ChangeContext none;
    EntityAttachmentType type;
    type.setStoryUUID(project.story().uuid());
    type.setEntityType(7);
    type.setTitle(u"Photos"_s);
    type.setSortOrder(1);
    ASSERT_TRUE(type.insertIntoDatabase(project.story(), true, none));
}

QByteArray pngBytes(Qt::GlobalColor color)
{
    // A small image of one colour is encoded in memory, so the tests need no picture files of
    // their own.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Files and images dropped on the view become attachments; on the picture an
// image becomes the primary image in the same step, a plain file does not.
// The picture is the one the view's follower shows.
TEST(SceneFullViewPresenter, DroppedFilesAndImagesAreAttachmentsInOneStepEach)
{
    SceneProject project;
    // The drops go through the follower's own presenter, so the test can see whether its picture
    // keeps up with them.
    SceneViewFollower follower(*project.session, project.story());
    ASSERT_TRUE(follower.bind(project.boardEntity));
    SceneFullViewPresenter &presenter = follower.presenter();
    const QString before = tableDump(project.path());
    const QString red = writtenFile(project, u"red.png"_s, pngBytes(Qt::red));
    const QString notes = writtenFile(project, u"notes.txt"_s, "plain text");
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_FALSE(follower.picture());
    // Without an attachment type of scene cards a link would show in no group.
    EXPECT_FALSE(presenter.dropFile(red, false));
    // A refused drop must leave nothing behind, not even an attachment without a link.
    EXPECT_EQ(tableDump(project.path()), before);
    addSceneAttachmentType(project);

    struct DropCase {
        const char *name;
        std::function<bool()> drop;
        QString links;          // after the drop
        bool hasPicture;
    };
    // The expected links build up from case to case. Each drop takes the next sort order, and the
    // primary flag moves only when an image lands on the picture: after "1:2", the blue image
    // gives "0:2" and "1:4", while the green one dropped on the view leaves the flag at 4.
    const DropCase cases[] = {
        {"file on the view", [&] { return presenter.dropFile(red, false); }, u"0:1"_s, false},
        {"image file on the picture", [&] { return presenter.dropFile(red, true); },
         u"0:1|1:2"_s, true},
        {"plain file on the picture", [&] { return presenter.dropFile(notes, true); },
         u"0:1|1:2|0:3"_s, true},
        {"image data on the picture",
         [&] { return presenter.dropImageData(pngBytes(Qt::blue), true); }, u"0:1|0:2|0:3|1:4"_s,
         true},
        {"image data on the view",
         [&] { return presenter.dropImageData(pngBytes(Qt::green), false); },
         u"0:1|0:2|0:3|1:4|0:5"_s, true},
    };
    int steps = 0;
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.drop());
        EXPECT_EQ(project.session->undoStack().stack().count(), ++steps);
        EXPECT_EQ(project.session->undoStack().stack().undoText(),
                  localizedString(u"ADDATTACHMENT"_s));
        EXPECT_EQ(linksOf(project), c.links);
        EXPECT_EQ(bool(follower.picture()), c.hasPicture);
    }
    // An empty path and empty image data are refused and file no step.
    EXPECT_FALSE(presenter.dropFile(QString(), false));
    EXPECT_FALSE(presenter.dropImageData(QByteArray(), true));
    EXPECT_EQ(project.session->undoStack().stack().count(), steps);
    // Undone inserts stay in the file as deleted rows.
    for (int i = 0; i < steps; ++i)
        project.undo();
    EXPECT_EQ(linksOf(project), QString());
    EXPECT_FALSE(follower.picture());
}

// The picture takes an attachment card of the scene's own image that is not
// its primary image yet, and makes it the primary image in one step.
TEST(SceneFullViewPresenter, PictureTakesOnlyItsOwnImageCards)
{
    SceneProject project;
    addSceneAttachmentType(project);
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    // These drops set up "1:1|0:2|0:3": a.png is primary because it landed on the picture, b.png
    // is an ordinary image and c.txt a plain file.
    ASSERT_TRUE(presenter.dropFile(writtenFile(project, u"a.png"_s, pngBytes(Qt::red)), true));
    ASSERT_TRUE(presenter.dropFile(writtenFile(project, u"b.png"_s, pngBytes(Qt::blue)), false));
    ASSERT_TRUE(presenter.dropFile(writtenFile(project, u"c.txt"_s, "text"), false));
    const auto links = linkRecords(project);
    ASSERT_EQ(links.size(), 3u);
    // Sort orders start at 1 and the vector at 0, hence the subtraction. The UUID is that of the
    // link, not of the attachment it points to.
    const auto linkAt = [&links](int sortOrder) { return links[std::size_t(sortOrder - 1)]->uuid(); };
    // A link of another object, though an image.
    ChangeContext none;
    // It shares b.png's attachment, so a refusal can only come from the link belonging to the
    // beat.
    EntityAttachment foreign;
    foreign.setEntityUUID(project.beat);
    foreign.setEntityType(8);
    foreign.setAttachmentUUID(links[1]->attachmentUUID());
    ASSERT_TRUE(foreign.insertIntoDatabase(project.story(), true, none));

    const struct {
        const char *name;
        QString drag;
        bool taken;
    } cases[] = {
        {"the primary image already", u"Attachment:"_s + linkAt(1) + u":x"_s, false},
        {"a file, not an image", u"Attachment:"_s + linkAt(3) + u":x"_s, false},
        {"another object's link", u"Attachment:"_s + foreign.uuid() + u":x"_s, false},
        {"no second field", u"Attachment"_s, false},
        {"another kind of card", u"Character:"_s + linkAt(2), false},
        {"an image of the scene", u"Attachment:"_s + linkAt(2) + u":x"_s, true},
    };
    // Asking whether a drag would be taken is separate from dropping it, so a view can call it
    // while the drag is still moving.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(presenter.acceptsImageLink(c.drag), c.taken);
    }
    const int steps = project.session->undoStack().stack().count();
    ASSERT_TRUE(presenter.dropImageLink(u"Attachment:"_s + linkAt(2) + u":x"_s));
    // The flag leaves link 1 and goes to link 2 within the same step, so there is one primary
    // image before and after, and one undo restores both flags.
    EXPECT_EQ(linksOf(project), u"0:1|1:2|0:3"_s);
    EXPECT_EQ(project.session->undoStack().stack().count(), steps + 1);
    EXPECT_EQ(project.session->undoStack().stack().undoText(),
              localizedString(u"CHANGEDPRIMARYIMAGE"_s));
    project.undo();
    EXPECT_EQ(linksOf(project), u"1:1|0:2|0:3"_s);
}
