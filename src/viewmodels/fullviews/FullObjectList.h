#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/FullViewRecords.h"

#include <QString>
#include <QStringList>

class ProjectSession;
class Story;

// The objects of one kind along the full object view's slider, widget-free:
// which one is shown, the one remembered for the next opening, and the adds
// and deletions made from the view. The shown object is remembered in the
// story's setting of the kind (no undo, no change log) when the view closes,
// not at every step, so that stepping through the objects writes nothing.
class FullObjectList
{
public:
    FullObjectList(ProjectSession &session, Story &shownStory, FullViewKind kind,
                   FullViewRecords &records);

    FullViewKind kind() const { return m_kind; }
    // Reads the objects and picks the one to show: initialUUID when it is
    // listed, else the one remembered, else the first; "" when there is none.
    // False when the objects could not be read.
    bool configure(const QString &initialUUID);
    // Reads the objects again (after an undo or redo, or a change elsewhere).
    // The object shown stays when it is still listed; else the one now at its
    // place, or the last; "" when the list is empty.
    bool reload();

    QStringList slider() const { return m_slider; }
    QString shownUUID() const { return m_shown; }
    bool isEmpty() const { return m_slider.isEmpty(); }
    // Shows a listed object and remembers it; false for one not listed.
    bool show(const QString &uuid);
    // Stores the object remembered in the kind's setting ("" once the list
    // emptied, which is stored at once). False when the write failed.
    bool storeRemembered();
    // Stores no remembered object from now on, not even when the list
    // empties: for a list built only to be compared.
    void storeNothing() { m_storesNothing = true; }

    // Deletes the object shown with its dependants as one undo step
    // ("DELETEOBJECT") and shows the one after it (the new last when it was
    // the last). False when nothing was deleted.
    bool deleteShown();
    // An object deleted elsewhere leaves the slider: only when it is the one
    // shown does another take its place. False when it was not listed.
    bool objectRemoved(const QString &uuid);

private:
    void showAt(int index);
    void remember(const QString &uuid);

    ProjectSession &m_session;
    Story &m_shownStory;
    FullViewKind m_kind;
    FullViewRecords &m_records;
    QStringList m_slider;
    QString m_shown;
    QString m_remembered;
    bool m_storesNothing = false;
};
