/*
 * Checks the lists of a scene's linked characters and things: how build groups and orders the
 * rows, and how addLink adds a link as one undoable step. The helpers insert the needed records
 * without undo and return their keys, from which the expected row order is put together.
 */
#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/picklists/CharacterType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "viewmodels/cardlists/SceneLinkLists.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tests insert no scene record with this key; the links merely carry it, and build finds them
// by it.
const QString kScene = u"SCENE-1"_s;

// Gives an empty key when the insertion fails. The empty ChangeContext keeps these insertions off
// the undo stack, which the count of one step in the last test depends on.
template <class T>
QString inserted(Story &story, T &record)
{
    ChangeContext none;
    return record.insertIntoDatabase(story, true, none) ? record.uuid() : QString();
}

QString type(Story &story, qint64 sortOrder)
{
    CharacterType type;
    type.setTitle(u"T%1"_s.arg(sortOrder));
    type.setSortOrder(sortOrder);
    return inserted(story, type);
}

QString character(Story &story, const QString &typeUUID, qint64 sortOrder)
{
    Character character;
    character.setStoryUUID(story.uuid());
    character.setCharacterTypeUUID(typeUUID);
    character.setSortOrder(sortOrder);
    return inserted(story, character);
}

// The link gets no sort order of its own here, so the expected row order comes from the
// characters.
QString linkCharacter(Story &story, const QString &characterUUID)
{
    SceneCardCharacter link;
    link.setSceneCardUUID(kScene);
    link.setCharacterUUID(characterUUID);
    return inserted(story, link);
}

// The rows as "D:<key>" for a divider and "L:<key>" for a link.
QStringList shape(const SceneLinkLists &lists)
{
    QStringList out;
    for (const CardListRow &row : lists.rows())
        out << (row.isDivider() ? u"D:"_s : u"L:"_s) + row.uuid;
    return out;
}

} // namespace

// The links are made in the order l1, l2, l3, which is not the order expected. The type with order
// 1 comes first and holds c3 (order 1) before c2 (order 2); the second type follows with c1.
TEST(SceneLinkLists, CharactersGroupUnderTheirTypesInOrder)
{
    SessionProject project;
    Story &story = project.story();
    const QString first = type(story, 1);
    const QString second = type(story, 2);
    const QString c1 = character(story, second, 1);
    const QString c2 = character(story, first, 2);
    const QString c3 = character(story, first, 1);
    const QString l1 = linkCharacter(story, c1);
    const QString l2 = linkCharacter(story, c2);
    const QString l3 = linkCharacter(story, c3);
    // A link to a character that is gone has no type: it is listed last.
    const QString lost = linkCharacter(story, u"no-such-character"_s);

    SceneLinkLists lists;
    ASSERT_TRUE(lists.build(story, 21, kScene));
    EXPECT_EQ(shape(lists), (QStringList{u"D:"_s + first, u"L:"_s + l3, u"L:"_s + l2,
                                         u"D:"_s + second, u"L:"_s + l1, u"D:"_s,
                                         u"L:"_s + lost}));
    // A scene without links lists nothing; a list of another display type neither.
    ASSERT_TRUE(lists.build(story, 21, u"SCENE-2"_s));
    EXPECT_TRUE(lists.rows().empty());
    // The scene is the one that has links, so the empty result is due to the display type 9.
    ASSERT_TRUE(lists.build(story, 9, kScene));
    EXPECT_TRUE(lists.rows().empty());
}

TEST(SceneLinkLists, ThingsHaveNoDividers)
{
    SessionProject project;
    Story &story = project.story();
    QStringList links;
    for (qint64 order : {2, 1}) {
        Thing thing;
        thing.setStoryUUID(story.uuid());
        thing.setSortOrder(order);
        const QString uuid = inserted(story, thing);
        SceneCardThing link;
        link.setSceneCardUUID(kScene);
        link.setThingUUID(uuid);
        // The thing with order 2 is created first, so putting each link in front leaves the
        // expected list in ascending order.
        links.prepend(u"L:"_s + inserted(story, link));
    }
    SceneLinkLists lists;
    ASSERT_TRUE(lists.build(story, 22, kScene));
    EXPECT_EQ(shape(lists), links);
}

TEST(SceneLinkLists, AnAddIsOneStepAndOnlyOnce)
{
    SessionProject project;
    Story &story = project.story();
    const QString c1 = character(story, type(story, 1), 1);
    // The spy starts after the records are set up and so counts only what addLink causes.
    QSignalSpy changed(project.session.get(), &ProjectSession::recordsChanged);
    const QString link = SceneLinkLists::addLink(*project.session, 21, kScene, c1);
    ASSERT_FALSE(link.isEmpty());
    EXPECT_EQ(changed.count(), 1);
    // A repeated add returns an empty key and leaves the stack at one step, so the single undo
    // below removes the link.
    EXPECT_TRUE(SceneLinkLists::addLink(*project.session, 21, kScene, c1).isEmpty());
    EXPECT_EQ(project.session->undoStack().stack().count(), 1);
    project.session->undo(*project.window);
    EXPECT_FALSE(SceneCardCharacter::characterIsInScene(story, c1, kScene));
}
