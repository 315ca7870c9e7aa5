#pragma once

#include "platform/MenuItem.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class QAction;

// The menu items that one owner answers (a section of a project window, the
// window's document, the application): one row per item with whether it is
// enabled now and what choosing it does. The menu registry asks the key
// window's tables in order; the first table with a row for an item answers it.
class MenuAnswers
{
public:
    // Whether the item is enabled now; an empty function always answers yes.
    using Validate = std::function<bool()>;
    // Carries the item out; item is the shared action (its tag, its check mark).
    using Perform = std::function<void(QAction *item)>;

    struct Row {
        MenuItem item;
        Validate validate;
        Perform perform;
    };

    // Adds the row of item, or replaces the one it has.
    void add(MenuItem item, Validate validate, Perform perform)
    {
        Row row{item, std::move(validate), std::move(perform)};
        const std::size_t slot = std::size_t(item);
        if (m_index.size() <= slot)
            m_index.resize(slot + 1, -1);
        if (m_index[slot] >= 0) {
            m_rows[std::size_t(m_index[slot])] = std::move(row);
            return;
        }
        m_index[slot] = int(m_rows.size());
        m_rows.push_back(std::move(row));
    }

    // The row of item; nullptr when this owner does not answer it. Asked for
    // every item at every validation pass, so it looks up by the item's number.
    const Row *find(MenuItem item) const
    {
        const std::size_t slot = std::size_t(item);
        if (slot >= m_index.size() || m_index[slot] < 0)
            return nullptr;
        return &m_rows[std::size_t(m_index[slot])];
    }

private:
    std::vector<Row> m_rows;
    std::vector<int> m_index;       // the row of each item's number, -1 for none
};
