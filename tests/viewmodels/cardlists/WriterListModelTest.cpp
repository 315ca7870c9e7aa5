/*
 * Covers the two lists of a project's writers, the records they hold and the parsing of a writer
 * dragged to the trash. Writers are inserted straight into the story, and the lists are built or
 * reloaded after that. The owners' list splits accepted and invited partners under dividers, while
 * the partners' list is plain. Use counts on the records show when a list takes a writer and when
 * it lets go.
 */
#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "records/project/Writer.h"
#include "viewmodels/cardlists/WriterListModel.h"

#include <gtest/gtest.h>

namespace {

const QString kWhen = QStringLiteral("01/02/2026 03:04:05");

QString writer(Story &story, const QString &username, bool owner, bool accepted)
{
    Writer record;
    record.setStoryUUID(story.uuid());
    record.setUsername(username);
    record.setFirstName(username + "F");
    record.setLastName(username + "L");
    record.setFileOwnerFlag(owner ? 1 : 0);
    record.setInvitedUTCDateTime(kWhen);
    // The accepted time alone decides the section: a writer without it counts as invited.
    if (accepted)
        record.setAcceptedUTCDateTime(kWhen);
    ChangeContext none;
    EXPECT_TRUE(record.insertIntoDatabase(story, true, none));
    return record.uuid();
}

QStringList rowTexts(const WriterListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString text = model.data(model.index(i)).toString();
        // Brackets mark a divider, so a heading cannot be mistaken for a writer of the same name.
        texts << (model.row(i).isDivider() ? "[" + text + "]" : text);
    }
    return texts;
}

} // namespace

TEST(WriterListModel, SectionsOfPartnersByUserNameWithoutTheOwner)
{
    SessionProject project;
    Story &story = project.story();
    {
        // With no writers there are no headings either.
        WriterListModel none(project.story(), WriterListModel::List::OwnersList);
        EXPECT_EQ(none.rowCount(), 0);
    }
    writer(story, "Owner", true, true);
    const QString bob = writer(story, "Bob", false, true);
    writer(story, "alice", false, true);
    const QString carol = writer(story, "carol", false, false);

    WriterListModel owners(project.story(), WriterListModel::List::OwnersList);
    // "alice" comes before "Bob", which a plain comparison of character codes would reverse, so
    // letter case is ignored.
    EXPECT_EQ(rowTexts(owners), (QStringList{"[Writing Partners]", "alice", "Bob",
                                             "[Invited Writing Partners]", "carol"}));
    // The text ends in the row number, and dividers count: heading 0, alice 1, Bob 2.
    EXPECT_EQ(owners.dragString(2), "Writer:" + bob + ":2");
    EXPECT_EQ(owners.dragString(0), "");

    WriterListModel partners(project.story(), WriterListModel::List::PartnersList);
    // This list includes the owner, leaves out carol, who has not accepted, and offers no drags.
    EXPECT_EQ(rowTexts(partners), (QStringList{"alice", "Bob", "Owner"}));
    EXPECT_EQ(partners.dragString(0), "");

    // Only invited partners: one section.
    SessionProject invitedOnly;
    writer(invitedOnly.story(), "dan", false, false);
    WriterListModel invited(invitedOnly.story(), WriterListModel::List::OwnersList);
    EXPECT_EQ(rowTexts(invited), (QStringList{"[Invited Writing Partners]", "dan"}));
    (void)carol;
}

TEST(WriterListModel, EachWriterHeldOnceAndGivenBackWhenRemoved)
{
    SessionProject project;
    Story &story = project.story();
    const QString bob = writer(story, "Bob", false, true);
    const QString carol = writer(story, "carol", false, false);
    auto owners =
        std::make_unique<WriterListModel>(project.story(), WriterListModel::List::OwnersList);
    // Rows 0 and 2 are headings, so Bob is row 1 and carol row 3. These shared pointers keep the
    // records alive, so the counts can be read after the list drops them.
    std::shared_ptr<Writer> bobRecord = owners->row(1).writer;
    std::shared_ptr<Writer> carolRecord = owners->row(3).writer;
    EXPECT_EQ(bobRecord->userCount(), 1);
    owners->reload();
    // A reload must keep the same record and leave its count at 1; taking it again without giving
    // it back would make 2.
    EXPECT_EQ(owners->row(1).writer, bobRecord);
    EXPECT_EQ(bobRecord->userCount(), 1);

    ASSERT_TRUE(owners->writerDeleted(bob));
    EXPECT_EQ(bobRecord->userCount(), 0);
    // The emptied section keeps its heading here, whereas a list built with invited partners alone
    // has no such heading.
    EXPECT_EQ(rowTexts(*owners), (QStringList{"[Writing Partners]",
                                              "[Invited Writing Partners]", "carol"}));
    EXPECT_FALSE(owners->writerDeleted("not listed"));
    owners.reset();
    // Destroying the list gives back the writers it still held.
    EXPECT_EQ(carolRecord->userCount(), 0);
}

TEST(WriterListModel, TheTrashTakesOnlyOurOwnWriterDrags)
{
    EXPECT_EQ(WriterListModel::writerOfDroppedString("Writer:W1:3", true), "W1");
    // The same text is refused when the flag is false, so a well-formed string alone is not
    // enough.
    EXPECT_EQ(WriterListModel::writerOfDroppedString("Writer:W1:3", false), "");
    EXPECT_EQ(WriterListModel::writerOfDroppedString("Character:W1:3", true), "");
    EXPECT_EQ(WriterListModel::writerOfDroppedString("Writer", true), "");
}
