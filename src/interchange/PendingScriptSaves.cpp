/*
 * Keeps one process-wide list of save callbacks, each tied to a project's address and an owner.
 * Entries of destroyed owners are dropped on the next add or saveAll.
 */
#include "interchange/PendingScriptSaves.h"

#include <QPointer>

#include <vector>

namespace PendingScriptSaves {

namespace {

struct Entry {
    const Story *project;
    QPointer<QObject> owner;
    Save save;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

} // namespace

void add(const Story &project, QObject *owner, Save save)
{
    std::erase_if(entries(), [](const Entry &entry) { return !entry.owner; });
    entries().push_back({&project, owner, std::move(save)});
}

void saveAll(const Story &project)
{
    std::erase_if(entries(), [](const Entry &entry) { return !entry.owner; });
    // A save may register or end editors: run over a copy.
    const std::vector<Entry> current = entries();
    for (const Entry &entry : current) {
        // The owner is tested again because an earlier save in this loop may have destroyed it.
        if (entry.project == &project && entry.owner)
            entry.save();
    }
}

} // namespace PendingScriptSaves
