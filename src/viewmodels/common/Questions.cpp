/*
 * Expands questions.def into a constant table with one row per question, and answers names,
 * buttons and rows from it by using the id as the index.
 */
#include "Questions.h"

#include <iterator>

namespace {

// The QuestionId enum is expanded from the same list, so a question is added in one place; #id
// makes the name text from the id itself.
constexpr QuestionRow kRows[] = {
#define QM_QUESTION(id, titleKey, messageKey, buttons, answer) \
    {QuestionId::id, #id, titleKey, messageKey, QuestionButtons::buttons, QuestionAnswer::answer},
#include "viewmodels/common/questions.def"
};

// The rows are in the order of the ids.
constexpr bool inIdOrder()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (std::size_t(kRows[i].id) != i)
            return false;
    }
    return true;
}
// questionRow indexes without searching, so a row out of place would return another question; this
// stops the build instead.
static_assert(inIdOrder());

} // namespace

const QuestionRow &questionRow(QuestionId id)
{
    return kRows[std::size_t(id)];
}

QString questionName(QuestionId id)
{
    return QString::fromLatin1(questionRow(id).name);
}

QStringList questionButtonKeys(QuestionId id)
{
    // The order of the keys is the order of the answers: for YesNo, answer 1 is YES and 2 is NO.
    switch (questionRow(id).buttons) {
    case QuestionButtons::YesNo:
        return {QStringLiteral("YES"), QStringLiteral("NO")};
    case QuestionButtons::RemoveDeleteCancel:
        return {QStringLiteral("REMOVE"), QStringLiteral("DELETE"), QStringLiteral("CANCEL")};
    case QuestionButtons::BlankCopyCancel:
        return {QStringLiteral("BUTTONBLANKBOARDS"), QStringLiteral("BUTTONCOPYALLOBJECTS"),
                QStringLiteral("CANCEL")};
    case QuestionButtons::SequenceScenes:
        return {QStringLiteral("DELETESEQUENCESCENESONBOARD"),
                QStringLiteral("DELETESEQUENCESCENESTOBLOTBOX"), QStringLiteral("CANCEL")};
    }
    return {};
}
