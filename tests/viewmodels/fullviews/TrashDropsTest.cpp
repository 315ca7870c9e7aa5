#include "FullViewProject.h"

#include "TableDump.h"

#include "records/annotations/EntityNote.h"
#include "viewmodels/fullviews/TrashDrops.h"

#include <gtest/gtest.h>

namespace {

QString note(Story &story, const QString &thingUUID)
{
    EntityNote note;
    note.setEntityType(3);
    note.setEntityUUID(thingUUID);
    note.setNote(QStringLiteral("a note"));
    note.setSortOrder(1);
    ChangeContext none;
    return note.insertIntoDatabase(story, true, none) ? note.uuid() : QString();
}

} // namespace

TEST(TrashDrops, OnlyLiveAnnotationRowsOfThisProjectAreAskedAbout)
{
    FullViewProject project;
    const QString lamp = project.thing("LAMP", 1);
    const QString uuid = note(project.story(), lamp);
    const std::optional<TrashDrops::Question> asked =
        TrashDrops::questionFor(*project.session, QStringLiteral("EntityNote:%1:0").arg(uuid));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->alertName, QStringLiteral("deleteEntityNote"));
    EXPECT_EQ(asked->info, uuid);
    EXPECT_EQ(asked->buttonKeys, (QStringList{"YES", "NO"}));
    for (const QString &text :
         {QStringLiteral("EntityNote"), QStringLiteral("EntityNote:"),
          QStringLiteral("EntityNote:not-in-this-file:0"), QStringLiteral("Character:") + lamp,
          QStringLiteral("DeleteSetupEntityOfType:%1:x:3").arg(uuid), QStringLiteral("")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(TrashDrops::questionFor(*project.session, text));
    }
}

TEST(TrashDrops, YesDeletesTheNoteAsOneStepAndNoKeepsIt)
{
    FullViewProject project;
    const QString uuid = note(project.story(), project.thing("LAMP", 1));
    const TrashDrops::Question asked =
        *TrashDrops::questionFor(*project.session, QStringLiteral("EntityNote:%1:0").arg(uuid));
    const QString before = tableDump(project.path());
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 2), EditOutcome::Unchanged);
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_FALSE(project.session->canUndo());
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 1), EditOutcome::Changed);
    EXPECT_FALSE(records<EntityNote>(project.story()).retainForUUID(uuid));
    EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo Delete Note"));
    // The same answer again finds nothing to delete and files no step.
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 1), EditOutcome::Refused);
    project.undo();
    EXPECT_EQ(tableDump(project.path()), before);
}
