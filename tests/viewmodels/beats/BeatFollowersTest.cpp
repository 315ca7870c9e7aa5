#include "SessionProject.h"

#include "core/Database.h"
#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "records/project/Setting.h"
#include "viewmodels/beats/BeatSectionFollower.h"
#include "viewmodels/beats/TitleLogline.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using Write = std::function<void()>;

// What the title pane shows of a model.
auto shownOf(const TitleLogline &model)
{
    return std::make_tuple(model.title(), model.genreTitles(), model.genreIndex(), model.logline());
}

// What the selector shows of a follower.
auto shownOf(BeatSectionFollower &follower)
{
    BeatSheetSelection &selection = follower.selection();
    return std::make_tuple(selection.titles(), selection.selectedUUID());
}

} // namespace

// The title pane's model follows the story's row, the genres and the loglines
// the same way whoever wrote them: a title and a genre chosen in another
// window, their undo and redo, and a partner's batch each leave it showing
// what a model made on the file opened afresh shows, and tell the pane once.
TEST(TitleLoglineFollower, FollowsEverySourceTheSameWay)
{
    SessionProject project;
    Story &story = project.story();
    ASSERT_TRUE(story.connection()->run(
        QStringLiteral("INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag)"
                       " VALUES ('current', ?, 'A man.', 1)"),
        {story.storyUUID()}));
    TitleLogline shown(*project.session, story);
    TitleLogline other(*project.session, story);
    ASSERT_GE(shown.genreTitles().size(), 2);
    ASSERT_TRUE(shown.hasLogline());
    int values = 0;
    int loglines = 0;
    QObject::connect(&shown, &TitleLogline::storedValuesChanged, [&values] { ++values; });
    QObject::connect(&shown, &TitleLogline::loglineChanged, [&loglines] { ++loglines; });
    const QString genre = records<Genre>(story).cachedRecords().front()->uuid();
    const auto undo = [&] { ASSERT_TRUE(project.session->undo(*project.window)); };
    const auto redo = [&] { ASSERT_TRUE(project.session->redo(*project.window)); };
    const struct {
        const char *name;
        Write write;
        int values;
        int loglines;
    } steps[] = {
        {"a title typed in another window",
         [&] { EXPECT_EQ(other.changeTitle(QStringLiteral("Night Train")), EditOutcome::Changed); },
         1, 0},
        {"its undo", undo, 1, 0},
        {"its redo", redo, 1, 0},
        {"a genre chosen in another window",
         [&] { EXPECT_EQ(other.chooseGenre(1), EditOutcome::Changed); }, 1, 0},
        {"its undo", undo, 1, 0},
        {"a genre renamed by a partner",
         [&] {
             project.partnersBatch(
                 QStringLiteral("UPDATE tblGenre SET Title = 'Aaa Noir' WHERE GenreUUID = '%1'").arg(genre),
                 Genre::kTableNumber, genre, RecordChange::Updated, {Genre::TitleColumn});
         },
         1, 0},
        {"the title written by a partner",
         [&] {
             project.partnersBatch(QStringLiteral("UPDATE tblStory SET Title = 'Partner' WHERE "
                                                  "StoryUUID = '%1'")
                                       .arg(story.storyUUID()),
                                   Story::kTableNumber, story.storyUUID(), RecordChange::Updated,
                                   {Story::TitleColumn});
         },
         1, 0},
        {"a logline typed in another window",
         [&] { EXPECT_EQ(other.changeLogline(QStringLiteral("A train.")), EditOutcome::Changed); },
         0, 1},
        {"its undo", undo, 0, 1},
        {"the pane's own title", [&] { shown.changeTitle(QStringLiteral("Own")); }, 1, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        values = loglines = 0;
        step.write();
        EXPECT_EQ(values, step.values);
        EXPECT_EQ(loglines, step.loglines);
        const SessionProject::Afresh fresh = project.afresh();
        const TitleLogline read(*fresh.session, fresh.story());
        EXPECT_EQ(shownOf(shown), shownOf(read));
    }
    EXPECT_EQ(shown.title(), QStringLiteral("Own"));
    EXPECT_TRUE(shown.genreTitles().contains(QStringLiteral("Aaa Noir")));
}

// The selector's list follows the beat sheets and the setting that remembers
// the selected one the same way whoever wrote them: a beat sheet renamed in
// another window, its undo and redo, a partner's choice of the other beat
// sheet and a partner's deletion of it each leave the follower showing what a
// follower made on the file opened afresh shows, telling the section once
// whether the selected beat sheet became another one. A remembered beat sheet
// that is gone gives way to the first.
TEST(BeatSectionFollower, FollowsEverySourceTheSameWay)
{
    SessionProject project;
    Story &story = project.story();
    ASSERT_TRUE(story.connection()->run(
        QStringLiteral("INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, PageCount, Title) "
                       "VALUES ('first', ?1, 110, 'First'), ('second', ?1, 90, 'Zz Second')"),
        {story.storyUUID()}));
    BeatSectionFollower follower(*project.session, story);
    ASSERT_TRUE(follower.read());
    const QStringList titles = follower.selection().titles();
    ASSERT_EQ(titles.size(), 2);
    const QString first = QStringLiteral("first");
    ASSERT_EQ(follower.selection().selectedUUID(), first);      // remembered as it was read
    BeatSectionFollower other(*project.session, story);
    std::vector<bool> told;
    QObject::connect(&follower, &BeatSectionFollower::selectionChanged,
                     [&told](bool selectedChanged) { told.push_back(selectedChanged); });
    const auto remembered = [&story] {
        return Setting::getSettingForStoryUUID(story, BeatSheetSelection::rememberedKey(story),
                                               story.storyUUID());
    };
    ASSERT_TRUE(remembered());
    const auto undo = [&] { ASSERT_TRUE(project.session->undo(*project.window)); };
    const auto redo = [&] { ASSERT_TRUE(project.session->redo(*project.window)); };
    const struct {
        const char *name;
        Write write;
        bool selectedChanged;
        const char *selected;           // nullptr: the first beat sheet
    } steps[] = {
        {"renamed in another window",
         [&] { EXPECT_EQ(other.selection().rename(QStringLiteral("Aa First")), EditOutcome::Changed); },
         false, nullptr},
        {"its undo", undo, false, nullptr},
        {"its redo", redo, false, nullptr},
        {"the other one chosen by a partner",
         [&] {
             const QString key = remembered()->uuid();
             project.partnersBatch(QStringLiteral("UPDATE tblSetting SET SettingValue = 'second' "
                                                  "WHERE SettingUUID = '%1'")
                                       .arg(key),
                                   Setting::kTableNumber, key, RecordChange::Updated,
                                   {Setting::SettingValueColumn});
         },
         true, "second"},
        {"it deleted by a partner",
         [&] {
             project.partnersBatch(QStringLiteral("UPDATE tblBeatSheet SET DeletedFlag = 1 WHERE "
                                                  "BeatSheetUUID = 'second'"),
                                   BeatSheet::kTableNumber, QStringLiteral("second"),
                                   RecordChange::Deleted);
         },
         true, nullptr},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        told.clear();
        step.write();
        EXPECT_EQ(told, std::vector<bool>{step.selectedChanged});
        EXPECT_EQ(follower.selection().selectedUUID(),
                  step.selected ? QString::fromLatin1(step.selected) : first);
        const SessionProject::Afresh fresh = project.afresh();
        BeatSectionFollower read(*fresh.session, fresh.story());
        EXPECT_EQ(shownOf(follower), shownOf(read));
    }
}
