#pragma once

#include "viewmodels/common/Questions.h"

#include <QString>
#include <QStringList>

#include <optional>

class Story;

// What a string dropped on the toolbar's trash or holding-area item asks: the
// question (which tells the answer what to do), title, message, button
// captions and info. Nothing is changed here.
namespace ToolbarDrops {

enum Target { Trash = 1, HoldingArea = 2 };

struct Question {
    QuestionId id;
    QString titleKey;
    QString message;            // the text shown
    QStringList buttonKeys;     // button 1, 2 (and 3)
    QString info;               // the object's UUID, or the whole string for a relationship row
    bool operator==(const Question &) const = default;
};

// What the questions read of the project's records.
class Records
{
public:
    virtual ~Records() = default;
    // The name or title of the live record of the kind ("Character", ...);
    // none when it is not live.
    virtual std::optional<QString> name(const QString &kind, const QString &uuid) const = 0;
    // The entity type of a live link, card or member, or the on-board flag of a
    // live sequence; none when it is not live.
    virtual std::optional<qint64> code(const QString &kind, const QString &uuid) const = 0;
};

// The project's records, read through its project object.
class StoryRecords final : public Records
{
public:
    explicit StoryRecords(Story &project) : m_project(project) {}
    std::optional<QString> name(const QString &kind, const QString &uuid) const override;
    std::optional<qint64> code(const QString &kind, const QString &uuid) const override;

private:
    Story &m_project;
};

// The question for a dropped string; none for a string that is not one of our
// object strings (too few parts, a key that is no UUID), a kind the target does
// not take, and a record that is no longer live. storyFileType is the shown
// story's, which names the members of a story group.
std::optional<Question> questionFor(int target, const QString &dropped, const Records &records,
                                    qint64 storyFileType);

} // namespace ToolbarDrops
