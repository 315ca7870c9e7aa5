#include "views/boards/BoardsSection.h"

#include "core/Story.h"
#include "platform/LogSink.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/ScriptCommands.h"
#include "views/common/SectionHost.h"

BoardsSection::BoardsSection(SectionHost &host)
    : m_host(host), m_scriptCommands(std::make_unique<ScriptCommands>(host, *this))
{
}

BoardsSection::~BoardsSection()
{
    // An import being read is dropped before the boards it writes to.
    m_scriptCommands.reset();
}

void BoardsSection::observe(ProjectSession &session, WindowEffects &effects)
{
    connect(&session, &ProjectSession::scriptImported, this, [this] { requestReload(); });
    connect(&effects, &WindowEffects::boardsReloadRequested, this, [this] { reload(); });
}

void BoardsSection::reload()
{
    Story *project = m_host.currentStory();
    Story *shown = m_host.thisStory();
    if (!project || !shown)
        return;
    if (!m_boards)
        m_boards = std::make_unique<CurrentBoards>(*project, *shown);
    if (!m_boards->reload(m_host.currentBeatSheetUUID()))
        logLine("Error: %s", "the boards could not be read");
}

void BoardsSection::requestReload()
{
    if (m_reloadQueued)
        return;
    m_reloadQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_reloadQueued = false;
        if (m_boards)
            reload();
    }, Qt::QueuedConnection);
}

void BoardsSection::removeControls()
{
    m_boards.reset();
}

QString BoardsSection::currentBoardUUID() const
{
    return m_boards && m_boards->currentBoard() ? m_boards->currentBoard()->boardUUID() : QString();
}

QStringList BoardsSection::loadedBoardUUIDs() const
{
    QStringList uuids;
    if (m_boards) {
        for (const auto &board : m_boards->boards())
            uuids << board->boardUUID();
    }
    return uuids;
}
