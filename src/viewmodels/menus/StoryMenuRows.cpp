#include "StoryMenuRows.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/Logline.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The list each table's rows are shown in; none for the tables the pass reads
// from the window (the beat sheets, story groups and stories).
struct TableList {
    int table;
    StoryMenuRows::List list;
};
constexpr TableList kListTables[] = {
    {CharacterType::kTableNumber, StoryMenuRows::List::CharacterTypes},
    {RelationshipType::kTableNumber, StoryMenuRows::List::RelationshipTypes},
    {NoteType::kTableNumber, StoryMenuRows::List::NoteTypes},
    {AttachmentType::kTableNumber, StoryMenuRows::List::AttachmentTypes},
    {BeatSheetStyle::kTableNumber, StoryMenuRows::List::BeatSheetStyles},
    {LoglineRecord::kTableNumber, StoryMenuRows::List::Loglines},
    {Setting::kTableNumber, StoryMenuRows::List::NotesLayout},
};
constexpr int kPassTables[] = {BeatSheet::kTableNumber, StoryGroup::kTableNumber,
                               Story::kTableNumber};

} // namespace

StoryMenuRows::StoryMenuRows(ProjectSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    m_stale.fill(true);
    std::vector<int> tables(std::begin(kPassTables), std::end(kPassTables));
    for (const TableList &row : kListTables)
        tables.push_back(row.table);
    session.subscribe(Follower::StoryMenu, this, tables, [this](const MatchedChanges &changes) {
        bool &pass = m_passDue;
        bool &loglines = m_loglinesDue;
        for (const RecordChangeRow *row : changes.rows) {
            for (const TableList &listed : kListTables) {
                if (listed.table != row->table)
                    continue;
                m_stale[std::size_t(listed.list)] = true;
                // The layout's check mark is set at the next pass.
                loglines = loglines || listed.list == List::Loglines;
                pass = pass || (listed.list != List::Loglines && listed.list != List::NotesLayout);
            }
            pass = pass || std::find(std::begin(kPassTables), std::end(kPassTables), row->table)
                               != std::end(kPassTables);
        }
    });
    // The pass reads the window's sections (the beat section's selector among
    // them), which follow the same change: it runs once every subscriber has
    // been told, whatever the order they subscribed in.
    connect(&session, &ProjectSession::recordsChanged, this, [this] {
        const bool pass = std::exchange(m_passDue, false);
        const bool loglines = std::exchange(m_loglinesDue, false);
        if (pass)
            emit menusChanged();            // the pass builds the logline menus too
        else if (loglines)
            emit loglinesChanged();
    });
}

void StoryMenuRows::markRead(List list)
{
    m_stale[std::size_t(list)] = false;
    m_read[std::size_t(list)] = rowsOf(list);
}

QStringList StoryMenuRows::rowsOf(List list) const
{
    // The settings are written without a change told (scroll places, sizes):
    // the layout's row is read by the pass itself.
    if (list == List::NotesLayout)
        return {};
    for (const TableList &listed : kListTables) {
        if (listed.list == list)
            return tableLines(m_session.project(), listed.table);
    }
    return {};
}

QStringList StoryMenuRows::snapshot() const
{
    QStringList lines;
    for (int list = 0; list < kListCount; ++list) {
        lines << QStringLiteral("list %1").arg(list);
        lines += m_stale[std::size_t(list)] ? rowsOf(List(list)) : m_read[std::size_t(list)];
    }
    return lines;
}

std::unique_ptr<QObject> StoryMenuRows::buildOn(ProjectSession &session) const
{
    return std::make_unique<StoryMenuRows>(session);
}
