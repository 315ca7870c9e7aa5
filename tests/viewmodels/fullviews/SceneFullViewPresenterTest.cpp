#include "SessionProject.h"
#include "TableDump.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/ColorCode.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/fullviews/SceneFullViewPresenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Field = SceneFullViewPresenter::Field;

namespace {

// A project with one scene card on a beat, placed on a board, and two
// locations; written without undo, as a project holds them before an edit.
struct SceneProject : SessionProject {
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
        for (const QString &title : {u"ROOF"_s, u"attic"_s}) {
            SceneLocation location;
            location.setTitle(title);
            location.setStoryUUID(story().uuid());
            location.insertIntoDatabase(story(), true, none);
        }
    }
    void undo() { session->undo(*window); }

    QString beat, sceneCard, boardEntity;
};

} // namespace

TEST(SceneFullViewPresenter, CommitsStoreTheFieldRules)
{
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    EXPECT_EQ(presenter.pageText(), u"7"_s);
    EXPECT_TRUE(presenter.windowTitle().endsWith(u" - Scenes - INT. HALL"_s));
    struct CommitCase {
        Field field;
        QString typed;
        QString stored;
    };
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
    for (const SyncCase &c : {SyncCase{"syncing", u"1"_s, true}, SyncCase{"not syncing", u"0"_s, false}}) {
        SCOPED_TRACE(c.name);
        SceneProject project;
        ChangeContext none;
        ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(
            project.story(), c.flag, u"QMKSyncBeatSceneCardsFlag"_s, project.story().uuid(), none, false));
        SceneFullViewPresenter presenter(*project.session, project.story());
        ASSERT_TRUE(presenter.bind(project.boardEntity));
        const QString before = tableDump(project.path());
        ASSERT_TRUE(presenter.commit(Field::Description, u"new text"_s));
        const auto beat = records<Beat>(project.story()).getForUUID(project.beat);
        EXPECT_EQ(beat->description(), c.beatFollows ? u"new text"_s : u"beat text"_s);
        EXPECT_EQ(project.session->undoStack().stack().count(), 1);
        project.undo();
        EXPECT_EQ(tableDump(project.path()), before);
    }
}

TEST(SceneFullViewPresenter, EmotionalChangeCyclesThroughThreeTypes)
{
    SceneProject project;
    SceneFullViewPresenter presenter(*project.session, project.story());
    ASSERT_TRUE(presenter.bind(project.boardEntity));
    for (qint64 expected : {1, 2, 0}) {
        ASSERT_TRUE(presenter.cycleEmotionalChange());
        EXPECT_EQ(presenter.card()->emotionalChangeType(), expected);
    }
    EXPECT_EQ(project.session->undoStack().stack().count(), 3);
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
    EXPECT_EQ(presenter.locationIndex(), -1);
    ASSERT_TRUE(presenter.chooseLocation(1));
    EXPECT_EQ(presenter.locationIndex(), 1);

    EXPECT_FALSE(presenter.addLocation(u"Attic"_s));            // taken, whatever the case
    EXPECT_FALSE(presenter.addLocation(u"  "_s));
    const QString chosen = presenter.card()->sceneLocationUUID();
    ASSERT_TRUE(presenter.addLocation(u"cellar"_s));
    EXPECT_EQ(presenter.locationTitles().last(), u"CELLAR"_s);
    EXPECT_EQ(presenter.locationIndex(), 2);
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
    const QString drag = u"PreferenceItem:3:ColorCode:"_s + code.uuid();

    struct RefusedCase {
        const char *name;
        QString text;
    };
    for (const RefusedCase &c : {RefusedCase{"short", u"PreferenceItem:3"_s},
                                 RefusedCase{"another kind", u"PreferenceItem:3:Beat:"_s + code.uuid()},
                                 RefusedCase{"no such code", u"PreferenceItem:3:ColorCode:none"_s}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(presenter.dropColorCode(4, c.text));
    }
    EXPECT_EQ(project.session->undoStack().stack().count(), 0);

    ASSERT_TRUE(presenter.dropColorCode(4, drag));
    EXPECT_EQ(presenter.colorCode(4), code.uuid());
    EXPECT_EQ(presenter.colorCode(3), QString());
    ASSERT_TRUE(presenter.dropColorCode(4, drag));          // held already: no step
    EXPECT_EQ(project.session->undoStack().stack().count(), 1);
    ASSERT_TRUE(presenter.clearColorCode(4));
    EXPECT_EQ(presenter.colorCode(4), QString());
    EXPECT_EQ(project.session->undoStack().stack().count(), 2);
    project.undo();
    EXPECT_EQ(records<SceneCard>(project.story()).getForUUID(project.sceneCard)->colorCode4UUID(),
              code.uuid());
}
