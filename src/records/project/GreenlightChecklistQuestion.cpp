/*
 * Loads a story's answers, completes them to one row per question number and serves them by that
 * number. open has to run first: it fills m_rows, which retains the rows, and m_byNumber, where
 * question n sits at index n - 1. question and toggle then work on m_byNumber alone.
 */
#include "GreenlightChecklistQuestion.h"

#include "core/ChangeTransaction.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

int GreenlightChecklistQuestion::sortGreenlightChecklistQuestionsByQuestionNumber(
    const GreenlightChecklistQuestion &other) const
{
    return questionNumber() < other.questionNumber() ? -1 : 1;
}

bool GreenlightChecklistQuestion::retainGreenlightChecklistQuestionsForStoryUUIDIntoItems(
    Story &story, const QString &storyUUID, RecordList<GreenlightChecklistQuestion> &items)
{
    return RecordQueries::retainWhere(story, items, Col::StoryUUID, storyUUID);
}

bool GreenlightChecklist::open(Story &project, const QString &storyUUID)
{
    close();
    RecordList<GreenlightChecklistQuestion> rows;
    if (!GreenlightChecklistQuestion::retainGreenlightChecklistQuestionsForStoryUUIDIntoItems(
            project, storyUUID, rows))
        return false;
    for (const std::shared_ptr<GreenlightChecklistQuestion> &row : rows) {
        const qint64 number = row->questionNumber();
        // The range is tested first because the number becomes an index: 1 goes to slot 0 and 55
        // to slot 54, while a stored 0 or 56 is passed over and stays in m_rows only.
        if (number >= 1 && number <= GreenlightChecklistQuestion::kQuestionCount
            && !m_byNumber[number - 1])
            m_byNumber[number - 1] = row;
    }
    m_rows = std::move(rows);

    ChangeContext none;
    ChangeTransaction transaction(*project.connection(), none);
    if (!transaction.isActive())
        return false;
    std::vector<std::shared_ptr<GreenlightChecklistQuestion>> added;
    for (qint64 number = 1; number <= GreenlightChecklistQuestion::kQuestionCount; ++number) {
        if (m_byNumber[number - 1])
            continue;
        auto row = std::make_shared<GreenlightChecklistQuestion>();
        row->setStoryUUID(storyUUID);
        row->setQuestionNumber(number);
        if (!row->insertIntoDatabase(project, true, none))
            return false;
        // New rows wait in this list until the commit has succeeded, so that neither the cache nor
        // m_byNumber gets a row the file did not keep.
        added.push_back(row);
    }
    if (!transaction.commit())
        return false;
    for (const std::shared_ptr<GreenlightChecklistQuestion> &row : added) {
        records<GreenlightChecklistQuestion>(project).addToCache(row, m_rows);
        m_byNumber[row->questionNumber() - 1] = row;
    }
    return true;
}

std::shared_ptr<GreenlightChecklistQuestion> GreenlightChecklist::question(qint64 number) const
{
    // Checked before the subtraction, since 0 would otherwise index slot -1.
    if (number < 1 || number > GreenlightChecklistQuestion::kQuestionCount)
        return nullptr;
    return m_byNumber[number - 1];
}

bool GreenlightChecklist::toggle(qint64 number)
{
    const std::shared_ptr<GreenlightChecklistQuestion> row = question(number);
    if (!row)
        return false;
    row->setAnswer(row->answer() == 1 ? 0 : 1);
    ChangeContext none;
    return row->save(none);
}
