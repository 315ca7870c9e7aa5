#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"

#include <array>

class Story;

// A row of tblGreenlightChecklistQuestion: a story's answer (1 ticked, 0 not)
// to one of the checklist's numbered questions.
class GreenlightChecklistQuestion final : public GreenlightChecklistQuestionRecord
{
public:
    static constexpr qint64 kQuestionCount = 55;

    // -1 when this question number is the smaller, +1 otherwise; never 0.
    int sortGreenlightChecklistQuestionsByQuestionNumber(
        const GreenlightChecklistQuestion &other) const;

    // Retains the story's live answers into items, in storage order; whether
    // the rows could be read.
    static bool retainGreenlightChecklistQuestionsForStoryUUIDIntoItems(
        Story &story, const QString &storyUUID, RecordList<GreenlightChecklistQuestion> &items);
};

// A story's checklist answers addressed by question number, never by place in
// a list: a file may lack some rows (a converted file) or hold two of one
// number (two partners opening the checklist first). The first live row of
// each number in storage order answers for it; further rows of that number
// are left alone.
class GreenlightChecklist
{
public:
    // Retains the story's answers and inserts, with no texts, a row answered 0
    // for every number from 1 to kQuestionCount that has none. False, with no
    // row inserted, when the rows cannot be read; false when an insert failed.
    bool open(Story &project, const QString &storyUUID);

    // The answer of question 1 .. kQuestionCount; nullptr for another number.
    std::shared_ptr<GreenlightChecklistQuestion> question(qint64 number) const;
    // Turns the question's answer from 1 to 0, or from anything else to 1,
    // and saves it without undo or data-sharing texts. False for a number out
    // of range or a failed save.
    bool toggle(qint64 number);

    // Gives the rows back.
    void close() { m_rows.release(); m_byNumber = {}; }

private:
    RecordList<GreenlightChecklistQuestion> m_rows;
    std::array<std::shared_ptr<GreenlightChecklistQuestion>,
               GreenlightChecklistQuestion::kQuestionCount>
        m_byNumber;
};
