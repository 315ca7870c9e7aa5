#pragma once

#include "core/RecordAccessor.h"
#include "viewmodels/fullviews/FullViewRecords.h"

// What the records of every kind hold alike: the siblings along the slider and the bound
// record, both retained, with binding and dropping a record that went.
template <class T>
class HeldRecords : public FullViewRecords
{
public:
    QStringList siblingUUIDs() const override
    {
        QStringList uuids;
        for (const std::shared_ptr<T> &record : m_siblings)
            uuids.append(record->uuid());
        return uuids;
    }

    QString siblingTitle(int index) const override
    {
        if (index < 0 || index >= int(m_siblings.size()))
            return QString();
        return titleOf(*m_siblings[std::size_t(index)]);
    }

    void dropSibling(const QString &uuid) override
    {
        if (m_bound && m_bound->uuid() == uuid)
            m_bound.release(true);
        m_siblings.releaseIf([&uuid](const std::shared_ptr<T> &r) { return r->uuid() == uuid; },
                             true);
    }

    bool bind(const QString &uuid) override
    {
        // The new record is held before the old one is given back, so that
        // binding the shown object again keeps its one object, which other
        // views share.
        Retained<T> next = uuid.isEmpty() ? Retained<T>() : records<T>(m_project).retainForUUID(uuid);
        m_bound = std::move(next);
        return bool(m_bound);
    }

    bool isBound() const override { return bool(m_bound); }
    QString boundUUID() const override { return m_bound ? m_bound->uuid() : QString(); }

protected:
    HeldRecords(Story &project, Story &shown) : m_project(project), m_shown(shown) {}

    // The title the slider shows for a record.
    virtual QString titleOf(const T &record) const = 0;

    Story &m_project;
    Story &m_shown;
    RecordList<T> m_siblings;   // in slider order
    Retained<T> m_bound;
};
