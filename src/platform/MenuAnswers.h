#pragma once

#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class QAction;

// The menu items that one owner answers (a section of a project window, the
// window's document, the application): one row per item with whether it is
// enabled now and what choosing it does. The menu registry asks the key
// window's tables in order; the first table with a row for an item answers it.
// A window's toolbar asks the same tables for its Command items, and its type
// submenus for the owner of their entries.
class MenuAnswers
{
public:
    // Whether the item is enabled now; an empty function always answers yes.
    using Validate = std::function<bool()>;
    // Carries the item out; item is the shared action (its tag, its check mark),
    // or for a toolbar item the toolbar's action.
    using Perform = std::function<void(QAction *item)>;
    // Carries out an entry of a submenu that code builds at run time (a type
    // submenu's add entry): key names the entry's record.
    using Choose = std::function<void(const QString &key)>;

    struct Row {
        Validate validate;
        Perform perform;
    };

    // Adds the row of item, or replaces the one it has.
    void add(MenuItem item, Validate validate, Perform perform)
    {
        m_menuRows.add(int(item), {std::move(validate), std::move(perform)});
    }
    // Adds the row of a toolbar item of the Command kind, or replaces it.
    void add(ToolbarItem item, Validate validate, Perform perform)
    {
        m_toolbarRows.add(int(item), {std::move(validate), std::move(perform)});
    }

    // The row of item; nullptr when this owner does not answer it. Asked for
    // every item at every validation pass, so it looks up by the item's number.
    const Row *find(MenuItem item) const { return m_menuRows.find(int(item)); }
    const Row *find(ToolbarItem item) const { return m_toolbarRows.find(int(item)); }

    // The row of the first table of chain that answers item; nullptr when none does.
    template <class Item>
    static const Row *firstRow(const std::vector<const MenuAnswers *> &chain, Item item)
    {
        for (const MenuAnswers *answers : chain) {
            if (const Row *row = answers->find(item))
                return row;
        }
        return nullptr;
    }

    // For each menu item number below count, the position in chain of the
    // first table that answers it, -1 for none: one walk over the tables'
    // rows, for a pass that asks every item, in place of a walk along the
    // chain per item. The tables must not change until the answers are read.
    static void answeringTables(const std::vector<const MenuAnswers *> &chain, std::size_t count,
                                std::vector<int> &tables)
    {
        tables.assign(count, -1);
        for (std::size_t t = chain.size(); t-- > 0;) {
            chain[t]->m_menuRows.forEachSlot([&](int slot) {
                if (std::size_t(slot) < count)
                    tables[std::size_t(slot)] = int(t);
            });
        }
    }

    // Answers the entries of the submenu that item heads, or replaces the
    // answer it has.
    void addEntries(MenuItem item, Choose choose)
    {
        for (auto &[head, answer] : m_entries) {
            if (head == item) {
                answer = std::move(choose);
                return;
            }
        }
        m_entries.emplace_back(item, std::move(choose));
    }

    // The answer to the entries of item's submenu; nullptr when this owner
    // does not answer them.
    const Choose *findEntries(MenuItem item) const
    {
        for (const auto &[head, answer] : m_entries) {
            if (head == item)
                return &answer;
        }
        return nullptr;
    }

private:
    class Rows
    {
    public:
        void add(int slot, Row row)
        {
            const std::size_t at = std::size_t(slot);
            if (m_index.size() <= at)
                m_index.resize(at + 1, -1);
            if (m_index[at] >= 0) {
                m_rows[std::size_t(m_index[at])] = std::move(row);
                return;
            }
            m_index[at] = int(m_rows.size());
            m_rows.push_back(std::move(row));
            m_slots.push_back(slot);
        }
        template <class Visit>
        void forEachSlot(Visit visit) const
        {
            for (int slot : m_slots)
                visit(slot);
        }
        const Row *find(int slot) const
        {
            const std::size_t at = std::size_t(slot);
            if (at >= m_index.size() || m_index[at] < 0)
                return nullptr;
            return &m_rows[std::size_t(m_index[at])];
        }

    private:
        std::vector<Row> m_rows;
        std::vector<int> m_index;   // the row of each item's number, -1 for none
        std::vector<int> m_slots;   // the item's number of each row
    };

    Rows m_menuRows;
    Rows m_toolbarRows;
    std::vector<std::pair<MenuItem, Choose>> m_entries;
};
