#pragma once

#include "session/ComparableFollower.h"

#include <QObject>
#include <QStringList>

#include <array>

class ProjectSession;

// Which of the lists behind a project window's Story menu changed since their
// submenus were read, widget-free. It follows the rows of every change the
// same way, whoever wrote it (an edit in any window, an undo or redo, a
// partner's batch): a list whose rows changed is stale until its submenu has
// read it again, and a change the menus show tells the window to configure
// them again, once every subscriber of the change has followed it.
class StoryMenuRows final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    enum class List {
        CharacterTypes,
        RelationshipTypes,
        NoteTypes,
        AttachmentTypes,
        BeatSheetStyles,
        Loglines,
        NotesLayout,       // the story's general-notes layout setting
    };
    static constexpr int kListCount = int(List::NotesLayout) + 1;

    explicit StoryMenuRows(ProjectSession &session, QObject *parent = nullptr);

    // Whether the list's rows changed since markRead(list); every list is stale
    // before its first read.
    bool isStale(List list) const { return m_stale[std::size_t(list)]; }
    // The list was read: its submenu shows its rows as they are now.
    void markRead(List list);

    // Each list's rows as its submenu shows them: as they were read for a
    // list that is not stale, as they stand for one that is (it is read again
    // when the menu opens). The notes layout's setting is left out.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // The rows of a menu's list, its beat sheets, story groups or stories
    // changed: the whole menu pass runs again.
    Q_SIGNAL void menusChanged();
    // Only the loglines changed: their menus are built again.
    Q_SIGNAL void loglinesChanged();

private:
    // The list's rows as they stand, one line each.
    QStringList rowsOf(List list) const;

    ProjectSession &m_session;
    std::array<bool, kListCount> m_stale;
    std::array<QStringList, kListCount> m_read;    // the rows when last read
    bool m_passDue = false;         // told of a change, until recordsChanged
    bool m_loglinesDue = false;
};
