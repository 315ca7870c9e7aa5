/*
 * Drives a FullViewPresenter over a real project and checks what it answers, what it stores and
 * what undo takes back. The rows are written first with helpers that leave no undo step, and a
 * test that commits or validates binds the presenter to one row by uuid before it does so. Where
 * an undo is checked, a text dump of the tables from before the commit must equal the one taken
 * after the undo.
 */
#include "FullViewProject.h"

#include "TableDump.h"

#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/project/Setting.h"
#include "session/UndoableEdit.h"
#include "viewmodels/fullviews/FullViewPresenter.h"
#include "viewmodels/fullviews/FullViewSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using NameCommit = FullViewPresenter::NameCommit;

QString fieldOf(Story &story, const QString &uuid, int field)
{
    auto records = thingRecords(story, story);
    records->bind(uuid);
    return records->field(field);
}

struct Presented {
    explicit Presented(FullViewProject &project, const FullViewTraits &traits = FullViewTraits::thing())
        : records(traits.kind == FullViewKind::Thing
                      ? thingRecords(project.story(), project.story())
                      : sceneLocationRecords(project.story(), project.story())),
          presenter(*project.session, project.story(), traits, *records)
    {
    }
    // Declared before the presenter because members are built in declaration order and destroyed
    // in reverse: the presenter is handed *records, which has to exist by then and goes only after
    // it.
    std::unique_ptr<FullViewRecords> records;
    FullViewPresenter presenter;
};

} // namespace

TEST(FullViewPresenter, NameCommits)
{
    struct Case {
        const char *name;
        const char *stored;       // the bound thing's name before
        const char *typed;
        NameCommit outcome;
        const char *after;        // the stored name after
        bool preventsClosing;
    };
    // Names are compared without regard to case and stored in capitals: "sword" meets the other
    // story's "Sword" and is refused, while "Lantern" goes in as LANTERN. A deleted thing no
    // longer holds its name, so RING can be taken again.
    const Case cases[] = {
        {"equal", "LAMP", "LAMP", NameCommit::Unchanged, "LAMP", false},
        {"empty", "LAMP", "", NameCommit::Empty, "LAMP", false},
        {"duplicate in another case", "LAMP", "sword", NameCommit::Duplicate, "LAMP", true},
        {"a deleted thing's name", "LAMP", "RING", NameCommit::StoredWithHint, "RING", false},
        {"first naming", "", "key", NameCommit::Stored, "KEY", false},
        {"rename", "LAMP", "Lantern", NameCommit::StoredWithHint, "LANTERN", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FullViewProject project;
        Story &story = project.story();
        // Another story's thing counts: names are unique in the whole file.
        project.thing("Sword", 1, QStringLiteral("another story"));
        const QString ring = project.thing("RING", 2);
        {
            Retained<Thing> gone = records<Thing>(story).retainForUUID(ring);
            ChangeContext none;
            ASSERT_TRUE(Thing::deleteThing(story, ring, "group", none));
        }
        const QString uuid = project.thing(QString::fromLatin1(c.stored), 3);
        Presented shown(project);
        ASSERT_TRUE(shown.presenter.bind(uuid));
        // Taken after the setup and the bind, so the comparison at the end covers the commit and
        // its undo alone.
        const QString before = tableDump(project.path());
        EXPECT_EQ(shown.presenter.commitName(QString::fromLatin1(c.typed)), c.outcome);
        EXPECT_EQ(fieldOf(story, uuid, 0), QString::fromLatin1(c.after));
        EXPECT_EQ(shown.presenter.preventsClosing(), c.preventsClosing);
        const bool stored = c.outcome == NameCommit::Stored || c.outcome == NameCommit::StoredWithHint;
        // The setup leaves nothing to undo, so an available undo can only come from the commit.
        // Refused and unchanged names must not add a step.
        EXPECT_EQ(project.session->canUndo(), stored);
        if (!stored)
            continue;
        EXPECT_EQ(project.session->undoMenuTitle(),
                  QStringLiteral("Undo ") + localizedString("THINGTITLECHANGE"));
        project.undo();
        EXPECT_EQ(tableDump(project.path()), before);
    }
}

TEST(FullViewPresenter, ARefusedNameStopsClosingUntilAnotherObjectIsBound)
{
    FullViewProject project;
    const QString lamp = project.thing("LAMP", 1);
    const QString rope = project.thing("ROPE", 2);
    Presented shown(project);
    shown.presenter.bind(lamp);
    EXPECT_EQ(shown.presenter.commitName("rope"), NameCommit::Duplicate);
    EXPECT_TRUE(shown.presenter.preventsClosing());
    // The refusal belongs to the object it was typed for: binding ROPE drops it, although the text
    // was never corrected.
    shown.presenter.bind(rope);
    EXPECT_FALSE(shown.presenter.preventsClosing());
}

TEST(FullViewPresenter, EachEndedFieldEditIsOneStepAndWritesItsColumns)
{
    FullViewProject project;
    const QString uuid = project.location("DOCKS", 1);
    Presented shown(project, FullViewTraits::sceneLocation());
    shown.presenter.bind(uuid);
    QSignalSpy posted(project.session.get(), &ProjectSession::recordsChanged);
    const QString start = tableDump(project.path());
    // All four texts are passed, but just those that differ from the stored row are written: here
    // the second one, which the posted change names as PhysicalLocation and nothing else.
    EXPECT_EQ(shown.presenter.commitFields({"", "Pier 9", "", ""}), EditOutcome::Changed);
    ASSERT_EQ(posted.count(), 1);
    const auto written = posted[0][0].value<RecordChanges>();
    ASSERT_EQ(written.rows().size(), 1u);
    EXPECT_EQ(written.rows()[0].key, uuid);
    EXPECT_EQ(writtenColumnNames(written.rows()[0]), QStringList{"PhysicalLocation"});
    const QString between = tableDump(project.path());
    EXPECT_EQ(shown.presenter.commitFields({"", "Pier 9", "", "Burnt 1901"}), EditOutcome::Changed);
    // Repeating the same texts adds no undo step. Three commits therefore leave two steps: the
    // first undo returns to the dump in between, the second to start.
    EXPECT_EQ(shown.presenter.commitFields({"", "Pier 9", "", "Burnt 1901"}), EditOutcome::Unchanged);
    EXPECT_EQ(project.session->undoMenuTitle(),
              QStringLiteral("Undo ") + localizedString("LOCATIONCHANGES"));
    project.undo();
    EXPECT_EQ(tableDump(project.path()), between);
    project.undo();
    EXPECT_EQ(tableDump(project.path()), start);
    EXPECT_EQ(shown.presenter.commitFields({"too", "few"}), EditOutcome::Refused);
}

TEST(FullViewPresenter, ValidationBeforeClosing)
{
    FullViewProject project;
    const QString named = project.thing("LAMP", 1);
    const QString unnamed = project.thing("", 2);
    Presented shown(project);
    using V = FullViewPresenter::Validation;
    shown.presenter.bind(named);
    // validate also sets what preventsClosing answers afterwards: false after MayClose, true after
    // BlankName.
    EXPECT_EQ(shown.presenter.validate("LAMP"), V::MayClose);
    EXPECT_FALSE(shown.presenter.preventsClosing());
    EXPECT_EQ(shown.presenter.validate(""), V::BlankName);
    EXPECT_TRUE(shown.presenter.preventsClosing());
    // The same text gets another answer for a thing that has no stored name yet: NeverNamed in
    // place of BlankName.
    shown.presenter.bind(unnamed);
    EXPECT_EQ(shown.presenter.validate(""), V::NeverNamed);
    EXPECT_EQ(shown.presenter.validate("NEW"), V::MayClose);
}

TEST(FullViewPresenter, TheTabIsAViewSetting)
{
    FullViewProject project;
    Story &story = project.story();
    Presented shown(project);
    const QString key = QStringLiteral("QMKLastThingTabSectionSelected");
    // The setting is stored as text, so odd values have to be read too: 0 and 5 stay as they are,
    // 7 becomes 5, and 8, -1 and the non-number x fall back to 0.
    for (const auto &[stored, read] : std::vector<std::pair<QString, int>>{
             {"0", 0}, {"5", 5}, {"7", 5}, {"8", 0}, {"x", 0}, {"-1", 0}}) {
        SCOPED_TRACE(stored.toStdString());
        ASSERT_TRUE(FullViewSettings::store(story, story, key, stored));
        EXPECT_EQ(shown.presenter.storedTab(), read);
    }
    // A tab is stored as decimal text, and tab 9 is refused. Neither call may leave an undo step.
    EXPECT_TRUE(shown.presenter.storeTab(6));
    EXPECT_EQ(Setting::settingValueForKey(story, key), QStringLiteral("6"));
    EXPECT_FALSE(shown.presenter.storeTab(9));
    EXPECT_FALSE(project.session->canUndo());
    // The lists of the tabs, and the one switch that tears the list down.
    EXPECT_EQ(shown.presenter.listTypeOfTab(4), 31);
    EXPECT_EQ(shown.presenter.barTypeOfTab(1), -1);
    // Goes through all 49 pairs of tabs 0 to 6. Direction matters: 3 to 4 tears the list down, 4
    // to 3 keeps it.
    for (int from = 0; from <= 6; ++from) {
        for (int to = 0; to <= 6; ++to)
            EXPECT_EQ(FullViewPresenter::tearsDownList(from, to),
                      (from == 1 || from == 3) && to == 4)
                << from << " to " << to;
    }
}

// Only an image link of the object shown that is not its primary image yet
// becomes the primary image; the old one is cleared in the same step.
TEST(FullViewPresenter, AnImageLinkOfTheObjectBecomesItsPrimaryImage)
{
    FullViewProject project;
    Story &story = project.story();
    const QString lamp = project.thing("LAMP", 1);
    const QString rope = project.thing("ROPE", 2);
    ChangeContext none;
    const auto attachment = [&](qint64 objectType) {
        Attachment row;
        row.setObjectType(objectType);
        row.insertIntoDatabase(story, true, none);
        return row.uuid();
    };
    // Returns the link in the text form the presenter takes. The uuid between the two colons is
    // that of the link row, not of the attachment.
    const auto link = [&](const QString &owner, const QString &attachmentUUID, qint64 primary) {
        EntityAttachment row;
        row.setEntityType(3);
        row.setEntityUUID(owner);
        row.setAttachmentUUID(attachmentUUID);
        row.setPrimaryImageFlag(primary);
        row.insertIntoDatabase(story, true, none);
        return QStringLiteral("Attachment:%1:filler").arg(row.uuid());
    };
    // Three of the four links each miss one condition: oldPrimary already has the flag, ropesImage
    // joins the accepted attachment to another owner, and aFile points to an attachment of object
    // type 2 instead of 1.
    const QString image = attachment(1);
    const QString oldPrimary = link(lamp, attachment(1), 1);
    const QString newImage = link(lamp, image, 0);
    const QString ropesImage = link(rope, image, 0);
    const QString aFile = link(lamp, attachment(2), 0);
    Presented shown(project);
    shown.presenter.bind(lamp);
    EXPECT_TRUE(shown.presenter.acceptsImageLink(newImage));
    // Both calls have to agree on every refused text, so makePrimaryImage must check for itself
    // and not count on acceptsImageLink having been asked first.
    for (const QString &refused : {oldPrimary, ropesImage, aFile, QStringLiteral("Attachment:"),
                                   QStringLiteral("EntityNote:x:y")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(shown.presenter.acceptsImageLink(refused));
        EXPECT_EQ(shown.presenter.makePrimaryImage(refused), EditOutcome::Refused);
    }
    // The undo shows the attachments tab, a view setting it writes itself.
    const auto dumpOf = [&project] {
        QStringList lines = tableDump(project.path()).split(u'\n');
        // Matches the end of the key, as in QMKLastThingTabSectionSelected. With that line kept,
        // the tab written by the undo could make the two dumps differ.
        lines.removeIf([](const QString &line) { return line.contains("TabSectionSelected"); });
        return lines.join(u'\n');
    };
    const QString before = dumpOf();
    EXPECT_EQ(shown.presenter.makePrimaryImage(newImage), EditOutcome::Changed);
    const auto flagOf = [&story](const QString &drag) {
        return records<EntityAttachment>(story).getForUUID(drag.section(u':', 1, 1))->primaryImageFlag();
    };
    EXPECT_EQ(flagOf(oldPrimary), 0);
    EXPECT_EQ(flagOf(newImage), 1);
    EXPECT_EQ(project.session->undoMenuTitle(),
              QStringLiteral("Undo ") + localizedString("CHANGEDPRIMARYIMAGE"));
    // A single undo has to restore both rows, the old image's flag to 1 and the new one's to 0.
    project.undo();
    EXPECT_EQ(dumpOf(), before);
}
