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
        const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                        [item](const Row &r) { return r.item == item; });
        if (found != m_rows.end())
            *found = std::move(row);
        else
            m_rows.push_back(std::move(row));
    }

    // The row of item; nullptr when this owner does not answer it.
    const Row *find(MenuItem item) const
    {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                        [item](const Row &r) { return r.item == item; });
        return found == m_rows.end() ? nullptr : &*found;
    }

private:
    std::vector<Row> m_rows;
};
