/*
 * Stores set-ups that point to pay-offs by key, lays out a report from each side and compares the
 * texts down the page. Pay-offs are added first, since a set-up needs the key addPayoff returns.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <gtest/gtest.h>

namespace {

struct SetupProject : ReportFixture {
    QString addPayoff(const QString &title, qint64 order, bool deleted = false)
    {
        return add<Payoff>([&](Payoff &p) {
            p.setStoryUUID(story->uuid());
            p.setTitle(title);
            p.setSortOrder(order);
            p.setDeletedFlag(deleted ? 1 : 0);
        });
    }
    void addSetup(const QString &title, qint64 order, const QString &payoff)
    {
        add<::Setup>([&](::Setup &s) {
            s.setStoryUUID(story->uuid());
            s.setTitle(title);
            s.setSortOrder(order);
            s.setPayoffUUID(payoff);
        });
    }
};

TEST(SetupPayoffReports, ItemsInSortOrderWithTheirPartners)
{
    SetupProject project;
    const QString reveal = project.addPayoff(QStringLiteral("Reveal"), 2);
    const QString gone = project.addPayoff(QStringLiteral("Deleted pay-off"), 3, true);
    // Added last but with sort order 1, so it must lead the pay-offs report; insertion order would
    // put it after "Reveal".
    project.addPayoff(QStringLiteral("Lonely"), 1);
    project.addSetup(QStringLiteral("Third"), 3, reveal);
    project.addSetup(QStringLiteral("First"), 1, QString());
    // Its key names a deleted pay-off, which is expected to print "No pay-off", just as the empty
    // key of "First" does.
    project.addSetup(QStringLiteral("Second"), 2, gone);
    project.addSetup(QString(), 4, reveal);

    const ReportDocument &setups = project.layOut(ReportKind::Setups);
    // The untitled fourth set-up adds no title here, as empty texts are left out; only its partner
    // shows, hence the second "Reveal".
    EXPECT_EQ(textsDownThePage(setups),
              QStringList({"First", "No pay-off", "Second", "No pay-off", "Third", "Reveal",
                           "Reveal"}));
    EXPECT_EQ(setups.header()->reportTitle, QStringLiteral("Set-Ups"));

    const ReportDocument &payoffs = project.layOut(ReportKind::Payoffs);
    // Of the two set-ups naming "Reveal", the first by sort order.
    EXPECT_EQ(textsDownThePage(payoffs),
              QStringList({"Lonely", "No set-up", "Reveal", "Third"}));
}

} // namespace
