#pragma once

#include "viewmodels/common/EditStep.h"
#include "viewmodels/common/Questions.h"

#include <QString>
#include <QStringList>

#include <optional>

class ProjectSession;

// What the full object view's trash does with a row dragged onto it: the
// question it asks, and the deletion an answer carries out as one undo step.
// The rows of the full views' lists are taken: annotations (notes, facts,
// tracking entries, attachment links), an object's relationships, the
// members and conflicts of a relationship, the objects linked to a set-up or
// pay-off, the characters, things and relationships of a scene, and board
// cards; only when the drag names a live record of this project. Short texts
// and other kinds ask nothing. The set-up and pay-off link kinds that no drag
// source writes are refused.
namespace TrashDrops {

struct Question {
    QuestionId id = QuestionId::deleteEntityNote;
    QString titleKey;
    QString messageKey;
    QString message;            // the message as shown
    QStringList buttonKeys;     // button 1, 2 (and 3)
    QString info;               // the dragged record's UUID
};

// The question for a dropped drag text; none when the drop is not taken.
std::optional<Question> questionFor(ProjectSession &session, const QString &dragText);

// Carries out the answer (the button number): Changed with one undo step,
// Unchanged for an answer that deletes nothing, Refused when the record is no
// longer there, Failed when the file took no write.
EditOutcome answer(ProjectSession &session, const Question &question, int button);

} // namespace TrashDrops
