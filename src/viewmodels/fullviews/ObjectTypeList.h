#pragma once

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"

#include <QStringList>

#include <functional>

// The pick list of types behind a type combo box of a full view (character
// or relationship types): every live type, held for the view, in ascending
// sort order, so that a combo index is an index into the list. Choosing a
// type and adding a new one are each one undo step that gives the type to
// the object shown. The list's owner follows the types' table and reads them
// again (reload), the types an add stored included.
template <class Type>
class ObjectTypeList
{
public:
    // Gives the type to the object shown and saves it with the context;
    // false when the file took no write.
    using Give = std::function<bool(const QString &typeUUID, ChangeContext &context)>;
    using MaxSortOrder = qint64 (*)(Story &);

    // Reads the live types again; false when they could not be read (the
    // list is then empty).
    bool reload(Story &project)
    {
        RecordList<Type> types;
        const bool read = records<Type>(project).retainAll(types);
        if (!read)
            types.release(false);
        MasterOrdering::sortBySortOrder(types);
        m_types = std::move(types);
        return read;
    }

    QStringList titles() const
    {
        QStringList titles;
        for (const std::shared_ptr<Type> &type : m_types)
            titles.append(type->title());
        return titles;
    }

    // The index of the type; -1 for no type and for one not listed (deleted).
    int indexOf(const QString &uuid) const
    {
        if (uuid.isEmpty())
            return -1;
        for (std::size_t i = 0; i < m_types.size(); ++i) {
            if (m_types[i]->uuid() == uuid)
                return int(i);
        }
        return -1;
    }

    QString uuidAt(int index) const
    {
        return index >= 0 && index < int(m_types.size()) ? m_types[std::size_t(index)]->uuid()
                                                         : QString();
    }

    // The sort order a new type gets: one above the highest of the live types.
    static qint64 newSortOrder(Story &project, MaxSortOrder maxSortOrder)
    {
        return maxSortOrder(project) + 1;
    }

    // Gives the listed type at index to the object as one step titled
    // undoKey; Unchanged when the object has it already, Refused for an
    // index outside the list.
    EditOutcome choose(ProjectSession &session, const QString &undoKey, int index,
                       const Give &give)
    {
        const QString uuid = uuidAt(index);
        if (uuid.isEmpty())
            return EditOutcome::Refused;
        return editAsOneStep(
            session, undoKey, [&](UndoableEdit &edit) { return give(uuid, edit.context()); });
    }

    // Adds a type of the title, as typed, after the others (owned by
    // storyUUID) and gives it to the object, both in one step titled undoKey.
    // Refused for an empty title.
    EditOutcome add(ProjectSession &session, const QString &undoKey, const QString &title,
                    const QString &storyUUID, MaxSortOrder maxSortOrder, const Give &give)
    {
        if (title.isEmpty())
            return EditOutcome::Refused;
        Story &project = session.project();
        auto type = std::make_shared<Type>();
        type->setTitle(title);
        type->setStoryUUID(storyUUID);
        type->setSortOrder(newSortOrder(project, maxSortOrder));
        return editAsOneStep(session, undoKey, [&](UndoableEdit &edit) {
            return type->insertIntoDatabase(project, true, edit.context())
                && give(type->uuid(), edit.context());
        });
    }

private:
    RecordList<Type> m_types;
};
