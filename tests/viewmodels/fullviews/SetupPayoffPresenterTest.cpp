/*
 * Runs SetupPayoffPresenter on a project file with known set-ups and pay-offs, from the set-up's
 * view and from the pay-off's. A test binds the presenter to a record, lets it link, unlink,
 * commit or validate, and compares its answers with the columns in the file. The link is one
 * column, tblSetup.PayoffUUID, whichever view edits it, so a pay-off's partner is the set-up that
 * names it. The link, unlink and commit tests also undo, and expect the presenter to follow
 * without a second bind.
 */
#include "SetupPayoffProject.h"

#include "viewmodels/fullviews/FullViewSettings.h"
#include "viewmodels/fullviews/SetupPayoffPresenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Use = SetupPayoffPresenter::Use;
using V = SetupPayoffPresenter::Validation;

// Reads the link from the file rather than from the presenter, so a test sees what was really
// stored. An empty text means the set-up names no pay-off.
QString payoffOf(SetupPayoffProject &project, const char *setup)
{
    return project.columnOf("tblSetup", "PayoffUUID", "SetupUUID", QString::fromLatin1(setup));
}

} // namespace

TEST(SetupPayoffPresenter, BindsTheRecordAndItsPartner)
{
    struct Case {
        const char *name;
        Use use;
        const char *uuid;
        const char *partner;
        const char *subTitle;
        bool partnerRecord;
    };
    const Case cases[] = {
        {"linked set-up", Use::Setup, "S1", "P1", "SHOT", true},
        {"unlinked set-up", Use::Setup, "S2", "", "", false},
        // The link stays until the user unlinks; the partner's fields are empty.
        {"set-up naming a deleted pay-off", Use::Setup, "S3", "P3", "", false},
        {"linked pay-off", Use::Payoff, "P1", "S1", "GUN", true},
        {"pay-off named by a deleted set-up only", Use::Payoff, "P2", "", "", false},
    };
    SetupPayoffProject project;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetupPayoffPresenter presenter(*project.session, project.story(), c.use);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.uuid)));
        EXPECT_EQ(presenter.partnerUUID(), QString::fromLatin1(c.partner));
        EXPECT_EQ(presenter.field(SetupPayoffPresenter::SubTitle), QString::fromLatin1(c.subTitle));
        // S3 is where this differs from partnerUUID: the link still gives P3, but no live record
        // stands behind it.
        EXPECT_EQ(presenter.hasPartnerRecord(), c.partnerRecord);
    }
    SetupPayoffPresenter presenter(*project.session, project.story(), Use::Setup);
    EXPECT_FALSE(presenter.bind(QStringLiteral("S4"))) << "a deleted set-up";
}

// Linking writes the set-up's PayoffUUID from either view, as one step, and
// only while both sides are still free: the partner was offered earlier.
TEST(SetupPayoffPresenter, LinkChecksThePartnerIsStillFree)
{
    struct Case {
        const char *name;
        Use use;
        const char *own;
        const char *chosen;
        EditOutcome outcome;
        const char *setup;      // the set-up whose PayoffUUID is checked
        const char *payoff;     // its PayoffUUID after
    };
    const Case cases[] = {
        {"set-up takes a free pay-off", Use::Setup, "S2", "P2", EditOutcome::Changed, "S2", "P2"},
        {"pay-off linked since", Use::Setup, "S2", "P1", EditOutcome::Refused, "S2", ""},
        {"pay-off deleted since", Use::Setup, "S2", "P3", EditOutcome::Refused, "S2", ""},
        {"a linked set-up takes none", Use::Setup, "S1", "P2", EditOutcome::Refused, "S1", "P1"},
        {"pay-off takes a free set-up", Use::Payoff, "P2", "S2", EditOutcome::Changed, "S2", "P2"},
        {"set-up naming a deleted pay-off is free", Use::Payoff, "P2", "S3", EditOutcome::Changed,
         "S3", "P2"},
        {"set-up linked since", Use::Payoff, "P2", "S1", EditOutcome::Refused, "S1", "P1"},
        {"set-up deleted", Use::Payoff, "P2", "S4", EditOutcome::Refused, "S4", "P2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case: a link made in one would otherwise take the partner of a
        // later one, and canUndo would no longer speak for this case alone.
        SetupPayoffProject project;
        SetupPayoffPresenter presenter(*project.session, project.story(), c.use);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.own)));
        const QString before = payoffOf(project, c.setup);
        EXPECT_EQ(presenter.link(QString::fromLatin1(c.chosen)), c.outcome);
        // For the deleted S4 the column reads P2 before and after, because the project starts with
        // that value. There the refusal shows in the outcome and in the missing undo step, not
        // here.
        EXPECT_EQ(payoffOf(project, c.setup), QString::fromLatin1(c.payoff));
        if (c.outcome != EditOutcome::Changed) {
            EXPECT_FALSE(project.session->canUndo());
            continue;
        }
        EXPECT_TRUE(project.lastStepIs("LINKPAYOFF"));
        EXPECT_EQ(presenter.partnerUUID(), QString::fromLatin1(c.chosen));
        // link loads the partner's fields itself: READ for P2, LETTER for S2, KEY for S3.
        EXPECT_FALSE(presenter.field(SetupPayoffPresenter::SubTitle).isEmpty());
        project.undo();
        // Undo must bring back the exact old value. For S3 that is P3, the deleted pay-off, and
        // not an empty text.
        EXPECT_EQ(payoffOf(project, c.setup), before);
        EXPECT_FALSE(presenter.isLinked());
    }
}

TEST(SetupPayoffPresenter, UnlinkFromEitherView)
{
    struct Case {
        Use use;
        const char *own;
        const char *title;
    };
    const Case cases[] = {{Use::Setup, "S1", "REMOVEDLINKEDPAYOFF"},
                          {Use::Payoff, "P1", "REMOVEDLINKEDSETUP"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        SetupPayoffProject project;
        SetupPayoffPresenter presenter(*project.session, project.story(), c.use);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.own)));
        EXPECT_EQ(presenter.unlink(), EditOutcome::Changed);
        // Both cases look at S1, since unlinking from the pay-off P1 has to clear the column in
        // the set-up's row.
        EXPECT_EQ(payoffOf(project, "S1"), "");
        EXPECT_TRUE(project.lastStepIs(c.title));
        EXPECT_FALSE(presenter.isLinked());
        EXPECT_EQ(presenter.unlink(), EditOutcome::Refused);

        // One undo is enough to restore the link, so the refused second unlink filed no step of
        // its own.
        project.undo();
        EXPECT_EQ(payoffOf(project, "S1"), "P1");
        EXPECT_TRUE(presenter.isLinked());
    }
}

// One commit stores the own record and the partner under the view's title;
// titles are upper-cased and an empty title keeps the stored one.
TEST(SetupPayoffPresenter, CommitStoresBothRecords)
{
    SetupPayoffProject project;
    SetupPayoffPresenter presenter(*project.session, project.story(), Use::Payoff);
    ASSERT_TRUE(presenter.bind(QStringLiteral("P1")));
    // Created after bind, so it records just what the commits send.
    QSignalSpy fields(project.session.get(), &ProjectSession::recordsChanged);

    // The four texts are the own title and description, then the partner's title and description.
    // Here they equal the stored values of P1 and S1, so nothing is written and no undo step
    // appears.
    const QString same[4] = {"SHOT", "in act three", "GUN", "on the wall"};
    EXPECT_EQ(presenter.commit(same).outcome, EditOutcome::Unchanged);
    EXPECT_FALSE(project.session->canUndo());

    // The empty third text leaves the partner's title at GUN, so the description is the one real
    // change.
    const QString partnerEdit[4] = {"SHOT", "in act three", "", "by the door"};
    const SetupPayoffPresenter::Commit commit = presenter.commit(partnerEdit);
    EXPECT_EQ(commit.outcome, EditOutcome::Changed);
    EXPECT_FALSE(commit.subTitleRenamed);
    EXPECT_TRUE(project.lastStepIs("CHANGEDPAYOFF"));
    EXPECT_EQ(project.columnOf("tblSetup", "Description", "SetupUUID", "S1"), "by the door");
    EXPECT_EQ(project.columnOf("tblSetup", "Title", "SetupUUID", "S1"), "GUN");
    // One signal for two commits: the unchanged one sent none.
    ASSERT_EQ(fields.size(), 1);
    const auto written = fields[0][0].value<RecordChanges>();
    ASSERT_EQ(written.rows().size(), 1u);
    // The change names S1 alone, with the edited column alone. P1's texts were passed too, but
    // they equal what is stored, so its row is not written.
    EXPECT_EQ(written.rows()[0].key, "S1");
    EXPECT_EQ(writtenColumnNames(written.rows()[0]), QStringList{"Description"});

    // The fourth text now repeats the description stored by the last commit, which leaves the own
    // title as the one difference.
    const QString renamed[4] = {"shot dead", "in act three", "GUN", "by the door"};
    EXPECT_TRUE(presenter.commit(renamed).mainTitleRenamed);
    EXPECT_EQ(project.columnOf("tblPayoff", "Title", "PayoffUUID", "P1"), "SHOT DEAD");

    // An undo of the partner's edit names the partner: its field reloads too.
    project.undo();
    // The first undo took back the rename, this one takes back the description.
    project.undo();
    EXPECT_EQ(presenter.fieldOf("S1", "Description"), SetupPayoffPresenter::SubDescription);
    EXPECT_EQ(presenter.field(SetupPayoffPresenter::SubDescription), "on the wall");
    EXPECT_EQ(presenter.fieldOf("P1", "Title"), SetupPayoffPresenter::MainTitle);
    // Columns that the view does not show give -1: a title of S2, which is neither the own record
    // nor the partner, and the link column of S1, which has no text field.
    EXPECT_EQ(presenter.fieldOf("S2", "Title"), -1);
    EXPECT_EQ(presenter.fieldOf("S1", "PayoffUUID"), -1);
}

TEST(SetupPayoffPresenter, Validation)
{
    struct Case {
        const char *name;
        const char *own;
        // Tells the last two cases apart: clearing a stored title gives BlankTitle, while a title
        // that was empty in the file too gives NeverNamed.
        const char *storedTitle;
        const char *mainTitle;
        const char *subTitle;
        V validation;
    };
    const Case cases[] = {
        {"both titles", "S1", "GUN", "GUN", "SHOT", V::MayClose},
        {"partner title cleared", "S1", "GUN", "GUN", "", V::BlankPartnerTitle},
        {"no partner", "S2", "LETTER", "LETTER", "", V::MayClose},
        {"own title cleared", "S2", "LETTER", "", "", V::BlankTitle},
        {"never named", "S2", "", "", "", V::NeverNamed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetupPayoffProject project;
        // Written by SQL before the presenter exists, so that bind reads this title as the stored
        // one.
        project.story().connection()->exec(QStringLiteral("UPDATE tblSetup SET Title = '%1' WHERE "
                                                          "SetupUUID = '%2'")
                                               .arg(QLatin1String(c.storedTitle),
                                                    QLatin1String(c.own)));
        SetupPayoffPresenter presenter(*project.session, project.story(), Use::Setup);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.own)));
        EXPECT_EQ(presenter.validate(QString::fromLatin1(c.mainTitle),
                                     QString::fromLatin1(c.subTitle)),
                  c.validation);
        // preventsClosing is given no titles and answers from the validation just made. With the
        // partner's title cleared it is true, although the file still holds SHOT.
        EXPECT_EQ(presenter.preventsClosing(), c.validation != V::MayClose);
    }
}

TEST(SetupPayoffPresenter, StoredTab)
{
    SetupPayoffProject project;
    SetupPayoffPresenter presenter(*project.session, project.story(), Use::Payoff);
    // A stored tab of 5 is shown as 3, while 0 and 4 are shown as they are. The presenter is not
    // bound here, and it picks up each new value, so storedTab reads the setting at the call.
    for (const auto &[stored, shown] : std::vector<std::pair<int, int>>{{0, 0}, {4, 4}, {5, 3}}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(FullViewSettings::store(project.story(), project.story(),
                                            QStringLiteral("QMKLastPayoffTabSectionSelected"),
                                            QString::number(stored)));
        EXPECT_EQ(presenter.storedTab(), shown);
    }
    // 5 is accepted when read from the file but refused when the presenter is asked to store it.
    EXPECT_FALSE(presenter.storeTab(5));
    EXPECT_EQ(presenter.listTypeOfTab(2), 34);
}
