#pragma once

#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/FullViewRecords.h"
#include "viewmodels/fullviews/FullViewTraits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class ProjectSession;
class Story;

// The widget-free part of the full view of a story-world object: binding,
// the name and field commits with their undo steps, the check before the
// view closes, and the tab shown. The view shows what it answers and puts up
// the alerts it names.
class FullViewPresenter
{
public:
    FullViewPresenter(ProjectSession &session, Story &shownStory, const FullViewTraits &traits,
                      FullViewRecords &records);

    const FullViewTraits &traits() const { return m_traits; }
    FullViewRecords &records() const { return m_records; }

    // Binds the object (the empty UUID binds none). A refused name belonged
    // to the object shown before: the close flag is cleared.
    bool bind(const QString &uuid);
    bool isBound() const { return m_records.isBound(); }
    QString boundUUID() const { return m_records.boundUUID(); }
    // The window title: the story's title and the object's name.
    QString windowTitle() const;

    enum class NameCommit {
        Unchanged,          // the name stored already: nothing written
        Empty,              // left for the check on closing: nothing written
        Duplicate,          // another live object has it: refused, the view stays open
        Stored,             // one undo step; the object had no name before
        StoredWithHint,     // one undo step; show the find-and-replace hint
        Failed,             // no object bound, or the file took no write
    };
    // Stores a name that ended its edit (upper-cased, as the field shows it).
    NameCommit commitName(const QString &text);
    // Stores the four fields under the name together, one undo step when any
    // changed.
    EditOutcome commitFields(const QStringList &texts);

    enum class Validation {
        MayClose,
        BlankName,          // the stored name was cleared: say so, stay open
        NeverNamed,         // a new object left without a name: ask whether to delete it
    };
    // Whether the view may close with the name field holding nameText; a
    // refusal keeps the view (and the window) from closing.
    Validation validate(const QString &nameText);
    bool preventsClosing() const { return m_preventClose; }
    void setPreventsClosing(bool prevent) { m_preventClose = prevent; }

    // Whether a dragged attachment card or row (its second field a link UUID) may
    // make its image the primary image: a live link of the bound object (a
    // link of another object never is), not primary yet, to a live image.
    bool acceptsImageLink(const QString &dragText) const;
    // Makes the dragged link's image the primary image, clearing the old one
    // in the same undo step ("CHANGEDPRIMARYIMAGE").
    EditOutcome makePrimaryImage(const QString &dragText);

    // Adds a note with the text to the bound object, of the kind's last note
    // type, after its other notes, as one undo step ("ADDENTITYNOTE"). The
    // new note's UUID; "" when nothing is bound or the write failed.
    QString addNote(const QString &text);
    // The same for any object: entityType and entityUUID name it.
    static QString addNoteTo(ProjectSession &session, int entityType, const QString &entityUUID,
                             const QString &text);


    // The tab to show (0 notes ... 6 tracking): the story's setting, where a
    // stored 7 reads as the facts tab 5 and a text that is no tab as 0.
    int storedTab() const;
    // Stores the tab without undo and change log; false when the write failed.
    bool storeTab(int tab);
    // The tab of a tab id of the kind's strip, as the story stores it and an
    // undo names it (a kind without one of the tabs numbers the tabs after it
    // one lower); -1 for an id the kind has not. And the id of a tab.
    int tabOfId(qint64 id) const;
    qint64 idOfTab(int tab) const;
    // The display type of a tab's list (-1 none) and of its add bar (-1 none).
    int listTypeOfTab(int tab) const;
    int barTypeOfTab(int tab) const;
    // Switching from a tab to another keeps the list, except from the
    // attachments or the set-ups and pay-offs tab to the boards tab.
    static bool tearsDownList(int fromTab, int toTab);

private:
    ProjectSession &m_session;
    Story &m_shown;
    const FullViewTraits &m_traits;
    FullViewRecords &m_records;
    bool m_preventClose = false;
};
