/*
 * Tracks which of a kind's objects is shown as the records behind it are reloaded or deleted.
 * m_slider is a copy of the records' sibling keys, and the two must change together. A new choice
 * passes through show() or showAt() to remember(), which keeps it in memory; it reaches the
 * settings when storeRemembered() is called or at once when the list empties.
 */
#include "viewmodels/fullviews/FullObjectList.h"

#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewSettings.h"

#include <QUuid>

#include <algorithm>

FullObjectList::FullObjectList(ProjectSession &session, Story &shownStory, FullViewKind kind,
                               FullViewRecords &records)
    : m_session(session), m_shownStory(shownStory), m_kind(kind), m_records(records)
{
}

bool FullObjectList::configure(const QString &initialUUID)
{
    const bool read = m_records.reload();
    m_slider = m_records.siblingUUIDs();
    QString chosen = initialUUID;
    if (!m_slider.contains(chosen)) {
        const QString key = *FullViewKinds::of(m_kind).rememberedKey;
        chosen = FullViewSettings::value(m_session.project(), m_shownStory, key).value_or(QString());
    }
    if (m_slider.contains(chosen))
        show(chosen);
    else
        showAt(0);
    return read;
}

bool FullObjectList::reload()
{
    // The place is taken from the old list, before the reload replaces it. With A, B, C and B
    // shown at 1, losing B shows C; with C shown at 2, losing C clamps 2 to 1 and shows B. With
    // nothing shown the place is -1, raised to 0.
    const int place = int(m_slider.indexOf(m_shown));
    const bool read = m_records.reload();
    m_slider = m_records.siblingUUIDs();
    if (!m_slider.contains(m_shown))
        showAt(std::max(place, 0));
    return read;
}

bool FullObjectList::show(const QString &uuid)
{
    if (!m_slider.contains(uuid))
        return false;
    m_shown = uuid;
    remember(uuid);
    return true;
}

void FullObjectList::showAt(int index)
{
    if (m_slider.isEmpty()) {
        m_shown.clear();
        remember(QString());
        return;
    }
    show(m_slider[std::clamp(index, 0, int(m_slider.size()) - 1)]);
}

void FullObjectList::remember(const QString &uuid)
{
    m_remembered = uuid;
    // The last object gone: the kind opens on its first object next time.
    if (uuid.isEmpty())
        storeRemembered();
}

bool FullObjectList::storeRemembered()
{
    if (m_storesNothing)
        return true;
    const QString key = *FullViewKinds::of(m_kind).rememberedKey;
    return FullViewSettings::store(m_session.project(), m_shownStory, key, m_remembered);
}

bool FullObjectList::deleteShown()
{
    if (m_shown.isEmpty() || !FullViewKinds::of(m_kind).canAdd)
        return false;
    // A copy is needed: a reload() triggered by the edit may already have moved m_shown to a
    // neighbour.
    const QString uuid = m_shown;
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const EditOutcome outcome =
        editAsOneStep(m_session, QStringLiteral("DELETEOBJECT"), [&](UndoableEdit &edit) {
            return m_records.remove(uuid, group, edit.context());
        });
    if (outcome != EditOutcome::Changed)
        return false;
    // If such a reload has dropped the key already, objectRemoved() finds no place for it and
    // changes nothing.
    objectRemoved(uuid);
    return true;
}

bool FullObjectList::objectRemoved(const QString &uuid)
{
    const int place = int(m_slider.indexOf(uuid));
    if (place < 0)
        return false;
    // Records and slider lose the key together so their indexes stay parallel. After the removal
    // the same place holds the next object, which showAt() picks, clamping to the new last one at
    // the end.
    m_records.dropSibling(uuid);
    m_slider.removeAt(place);
    if (uuid == m_shown)
        showAt(place);
    return true;
}
