#include "SessionProject.h"

#include "core/Story.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "viewmodels/notes/GreenlightAnswers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The answers of questions 1 to 55 as answers opened on the file afresh read them.
std::vector<std::optional<qint64>> answersOnFile(const SessionProject &project)
{
    const SessionProject::Afresh fresh = project.afresh();
    GreenlightAnswers read(*fresh.session, fresh.story());
    EXPECT_TRUE(read.open());
    std::vector<std::optional<qint64>> answers;
    for (qint64 question = 1; question <= GreenlightChecklistQuestion::kQuestionCount; ++question)
        answers.push_back(read.answer(question));
    return answers;
}

std::vector<std::optional<qint64>> answersHeld(const GreenlightAnswers &answers)
{
    std::vector<std::optional<qint64>> held;
    for (qint64 question = 1; question <= GreenlightChecklistQuestion::kQuestionCount; ++question)
        held.push_back(answers.answer(question));
    return held;
}

} // namespace

// An open sheet's answers follow their rows the same way whoever wrote them:
// a tick in another window, its undo and redo, a partner's batch and the
// sheet's own tick each leave the answers as the file holds them, with the
// sheet told once.
TEST(GreenlightAnswers, FollowEverySourceTheSameWay)
{
    SessionProject project;
    GreenlightAnswers shown(*project.session, project.story());
    ASSERT_TRUE(shown.open());
    shown.step(1);                          // topic 2: questions 2 to 4
    GreenlightAnswers other(*project.session, project.story());
    ASSERT_TRUE(other.open());
    int told = 0;
    QObject::connect(&shown, &GreenlightAnswers::answersChanged, [&told] { ++told; });
    const auto keyOf = [&project](qint64 question) {
        for (const auto &row : records<GreenlightChecklistQuestion>(project.story()).cachedRecords())
            if (row->questionNumber() == question && row->storyUUID() == project.story().storyUUID())
                return row->uuid();
        return QString();
    };
    const struct {
        const char *name;
        std::function<void()> write;
        qint64 question;
        qint64 answer;
    } steps[] = {
        {"a tick in another window", [&] { ASSERT_TRUE(other.toggle(2)); }, 2, 1},
        {"its undo", [&] { ASSERT_TRUE(project.session->undo(*project.window)); }, 2, 0},
        {"its redo", [&] { ASSERT_TRUE(project.session->redo(*project.window)); }, 2, 1},
        {"a partner's batch",
         [&] {
             const QString key = keyOf(3);
             project.partnersBatch(QStringLiteral("UPDATE tblGreenlightChecklistQuestion SET Answer"
                                                  " = 1 WHERE GreenlightChecklistQuestionUUID = '%1'")
                                       .arg(key),
                                   GreenlightChecklistQuestion::kTableNumber, key,
                                   RecordChange::Updated, {GreenlightChecklistQuestion::AnswerColumn});
         },
         3, 1},
        {"the sheet's own tick", [&] { ASSERT_TRUE(shown.toggle(4)); }, 4, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        told = 0;
        step.write();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(shown.answer(step.question), step.answer);
        EXPECT_EQ(answersHeld(shown), answersOnFile(project));
    }
    // Given back, the answers follow nothing.
    shown.close();
    told = 0;
    ASSERT_TRUE(other.toggle(2));
    EXPECT_EQ(told, 0);
}
