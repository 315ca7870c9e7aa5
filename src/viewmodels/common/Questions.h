#pragma once

#include <QString>
#include <QStringList>

// The project window's questions, generated from questions.def: a question is
// told apart by its id, never by its name text.
enum class QuestionId {
#define QM_QUESTION(id, titleKey, messageKey, buttons, answer) id,
#include "viewmodels/common/questions.def"
};

// The buttons of a question, from the first (answer 1) on.
enum class QuestionButtons {
    YesNo,                  // Yes, No
    RemoveDeleteCancel,     // Remove, Delete, Cancel
    BlankCopyCancel,        // blank boards, copy all objects, Cancel
    SequenceScenes,         // scenes on the board, scenes to the holding area, Cancel
};

// Who carries out an answer.
enum class QuestionAnswer {
    Deletion,       // a story-world object, set-up, pay-off, note or attachment with its cascade
    BoardObject,    // a board label or sequence, or a move into the holding area
    Selector,       // a beat sheet, story group or member story
    TrashedRow,     // a row of a full view or a board card
    None,           // not asked
};

struct QuestionRow {
    QuestionId id;
    const char *name;           // the alert's name on screen
    const char *titleKey;       // "" where the question chooses it
    const char *messageKey;     // "" where the question chooses it
    QuestionButtons buttons;
    QuestionAnswer answer;
};

const QuestionRow &questionRow(QuestionId id);
// The alert's name of the question, for the alert on screen.
QString questionName(QuestionId id);
// The string-table keys of the question's buttons.
QStringList questionButtonKeys(QuestionId id);
inline QuestionAnswer questionAnswer(QuestionId id) { return questionRow(id).answer; }

// One question as asked: the row, with the texts and the object it is about.
struct AskedQuestion {
    QuestionId id;
    QString titleKey;           // the row's unless the question chose another
    QString message;            // the text shown
    QString info;               // the object's key, or the whole dropped string
};
