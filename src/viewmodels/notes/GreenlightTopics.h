#pragma once

#include <QString>

#include <optional>

// The green-light checklist's 19 topics: which numbered questions each shows
// and the string-table keys of its title and question texts. Every question
// from 1 to 55 stands on exactly one page, in number order.
namespace GreenlightTopics {

inline constexpr int kTopicCount = 19;
inline constexpr int kMaximumRows = 5;

struct Topic {
    int number = 0;
    int firstQuestion = 0;      // the question number of row 1
    int rows = 0;               // 1 to 5
    QString titleKey() const;
    // The text key of row 1 .. rows.
    QString questionKey(int row) const;
    int questionOfRow(int row) const { return firstQuestion + row - 1; }
    bool hasPrevious() const { return number > 1; }
    bool hasNext() const { return number < kTopicCount; }
};

// The topic of a number; std::nullopt outside 1 .. 19 (an empty page).
std::optional<Topic> topic(int number);

} // namespace GreenlightTopics
