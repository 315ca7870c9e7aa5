#include "UndoReplay.h"

#include "ReplayRow.h"
#include "UndoViewEffects.h"

#include "core/ChangeTexts.h"
#include "core/ChangeTransaction.h"
#include "core/RecordQueries.h"
#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace {

using ColumnValues = std::vector<ChangeTexts::ColumnValue>;

// The effects of one replay that rebuild a view (the beat section's tab) are
// asked of the window once, after every record was shown, whatever the size
// of the step: each in the place it was first asked, with the arguments it
// was last asked with. The other effects and every read go to the window at
// once, in record order.
class OnceEffects final : public UndoViewEffects
{
public:
    explicit OnceEffects(UndoViewEffects &view) : m_view(view) {}

    // Asks the window for the effects held back, in the order first asked.
    void flush()
    {
        std::vector<Held> held = std::exchange(m_held, {});
        for (const Held &effect : held)
            effect.call();
    }

    std::vector<VisitedItem> visitedItems() const override { return m_view.visitedItems(); }
    QString currentBoardUUID() const override { return m_view.currentBoardUUID(); }
    QStringList loadedBoardUUIDs() const override { return m_view.loadedBoardUUIDs(); }
    std::optional<int> beatListDisplayType() const override { return m_view.beatListDisplayType(); }
    std::optional<QString> selectorBeatSheetUUID() const override
    {
        return m_view.selectorBeatSheetUUID();
    }
    std::optional<QString> selectorStoryGroupUUID() const override
    {
        return m_view.selectorStoryGroupUUID();
    }
    bool holdingAreaListShown() const override { return m_view.holdingAreaListShown(); }

    void selectFullViewTab(FullViewKind kind, int tab) override
    {
        m_view.selectFullViewTab(kind, tab);
    }
    void closeFullObjectView() override { m_view.closeFullObjectView(); }
    void showSection(WindowSection section) override { m_view.showSection(section); }
    void openFullView(FullViewKind kind, const QString &uuid, const QString &beatSheetUUID) override
    {
        m_view.openFullView(kind, uuid, beatSheetUUID);
    }
    void selectBeatSection(int tab) override
    {
        hold("beatSection", [this, tab] { m_view.selectBeatSection(tab); });
    }
    void makeLastSelectedBeatSheetCurrent() override { m_view.makeLastSelectedBeatSheetCurrent(); }
    void activateBoard(const QString &uuid) override { m_view.activateBoard(uuid); }
    void showMessage(const QString &title, const QString &message) override
    {
        m_view.showMessage(title, message);
    }

private:
    struct Held {
        const char *name;
        std::function<void()> call;
    };
    void hold(const char *name, std::function<void()> call)
    {
        for (Held &held : m_held) {
            if (std::string_view(held.name) == name) {
                held.call = std::move(call);
                return;
            }
        }
        m_held.push_back({name, std::move(call)});
    }

    UndoViewEffects &m_view;
    std::vector<Held> m_held;
};

// The story-world kinds, set-ups and pay-offs: their full views, the beat
// section's tab that lists them and the columns the replay watches.
struct ObjectKind {
    const char *table;
    int entityType;                 // as annotations name their owner
    FullViewKind view;
    int listTab;                    // beat-section tab and card-list display type
    std::initializer_list<const char *> descriptive;
    std::initializer_list<const char *> listed;     // columns that reorder or retitle the list
    const QString &tabSetting;
    int factTab;
    int trackingTab;
};

const std::array<ObjectKind, 6> &objectKinds()
{
    static const std::array<ObjectKind, 6> kinds{{
        {"tblCharacter", 1, FullViewKind::Character, 1,
         {"CharacterName", "Description", "Wants", "Needs", "NeedsFixing1", "NeedsFixing2",
          "NeedsFixing3", "NeedsFixing4", "NeedsFixing5", "NeedsFixing6"},
         {"CharacterName", "Description", "CharacterTypeUUID", "SortOrder"},
         ProjectSettings::QMKLastCharacterTabSectionSelected, 5, 6},
        {"tblSceneLocation", 2, FullViewKind::SceneLocation, 2,
         {"Title", "Description", "PhysicalLocation", "SignificantFeatures", "History"},
         {"Title", "Description", "SortOrder"},
         ProjectSettings::QMKLastLocationTabSectionSelected, 5, 6},
        {"tblThing", 3, FullViewKind::Thing, 3,
         {"Title", "Description", "Purpose", "SignificantFeatures", "History"},
         {"Title", "Description", "SortOrder"},
         ProjectSettings::QMKLastThingTabSectionSelected, 5, 6},
        {"tblRelationship", 4, FullViewKind::Relationship, 4, {"Title", "Description"},
         {"Title", "Description", "RelationshipTypeUUID", "SortOrder"},
         ProjectSettings::QMKLastRelationshipTabSectionSelected, 4, 5},
        {"tblSetup", 5, FullViewKind::Setup, 5, {"Title", "Description"},
         {"Title", "Description", "SortOrder"},
         ProjectSettings::QMKLastSetupTabSectionSelected, 3, 4},
        {"tblPayoff", 6, FullViewKind::Payoff, 6, {"Title", "Description"},
         {"Title", "Description", "SortOrder"},
         ProjectSettings::QMKLastPayoffTabSectionSelected, 3, 4},
    }};
    return kinds;
}

const ObjectKind *kindOfTable(const QString &table)
{
    for (const ObjectKind &kind : objectKinds()) {
        if (table == QLatin1String(kind.table))
            return &kind;
    }
    return nullptr;
}

const ObjectKind *kindOfEntityType(qint64 entityType)
{
    return entityType >= 1 && entityType <= 6 ? &objectKinds()[std::size_t(entityType - 1)]
                                              : nullptr;
}

bool among(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

qint64 tableNumber(const QString &table)
{
    return StoryDatabaseTables::tableSet().tableNumberForTable(table);
}

const QString kSceneTabSetting = ProjectSettings::QMKLastSceneTabSectionSelected;

enum class Annotation { Fact, Note, Tracking, Attachment };

std::optional<Annotation> annotationOfTable(const QString &table)
{
    static const QHash<QString, Annotation> annotations{
        {QStringLiteral("tblEntityFact"), Annotation::Fact},
        {QStringLiteral("tblEntityNote"), Annotation::Note},
        {QStringLiteral("tblEntityTracking"), Annotation::Tracking},
        {QStringLiteral("tblEntityAttachment"), Annotation::Attachment},
    };
    const auto found = annotations.constFind(table);
    return found == annotations.constEnd() ? std::nullopt : std::optional(*found);
}

// The links of scene cards to characters, things and relationships: the tab
// of the scene's full view that lists them.
struct SceneLink {
    const char *table;
    int tab;
};

const SceneLink *sceneLinkOfTable(const QString &table)
{
    static const SceneLink links[] = {
        {"tblSceneCardCharacter", 2},
        {"tblSceneCardThing", 3},
        {"tblSceneCardRelationship", 4},
    };
    for (const SceneLink &link : links) {
        if (table == QLatin1String(link.table))
            return &link;
    }
    return nullptr;
}

// Objects drawn on a board: cards (board entities), sequences and labels.
enum class BoardObjectKind { Card, Sequence, Label };

std::optional<BoardObjectKind> boardObjectOfTable(const QString &table)
{
    if (table == QLatin1String("tblBoardEntity"))
        return BoardObjectKind::Card;
    if (table == QLatin1String("tblBoardSequence"))
        return BoardObjectKind::Sequence;
    if (table == QLatin1String("tblBoardLabel"))
        return BoardObjectKind::Label;
    return std::nullopt;
}

// One record of the text as the replay wrote it: the row as written, what the
// write did and the row's on-board flag before it, for the views afterwards.
struct WrittenRecord {
    const ChangeTexts::UndoRecord *record = nullptr;
    std::unique_ptr<ReplayRow> row;
    ReplayRow::Change change = ReplayRow::Change::None;
    qint64 onBoardFlagBefore = 0;
};

// One replay: its inverse text, its delete group and the flags its records
// raise for the later records and the closing steps.
//
// The replay writes every record of the text in one transaction, whole or
// not at all, and only then tells the views, record by record in the same
// order, and runs the closing steps: a process that stops part way leaves
// the file as it was, and a write that fails rolls the step back with
// nothing shown. The tab settings and the last-selected beat sheet that the
// view steps write are view settings, written after the step.
class Run
{
public:
    Run(Story &project, Story &shown, UndoViewEffects &view)
        : m_project(project), m_shown(shown), m_view(view),
          m_deleteGroup(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
    }

    QString replay(const QString &data);
    // Whether the records could not be written (the file was left as it was).
    bool failed() const { return m_failed; }

private:
    bool writeRecords(const std::vector<ChangeTexts::UndoRecord> &records,
                      std::vector<WrittenRecord> &written);
    bool writeRecord(const ChangeTexts::UndoRecord &record, ChangeContext &changes,
                     std::vector<WrittenRecord> &written);
    void show(const WrittenRecord &written);

    void update(ReplayRow &row, const ColumnValues &columns);
    void showPresence(const ReplayRow &row, bool deleted);
    void showRemovedFromScene(const ReplayRow &row);
    void close();

    // Calls each(name) for the columns of the record in text order: the view
    // steps that follow its columns.
    void eachColumn(const ReplayRow &row, const ColumnValues &columns,
                    const std::function<void(const QString &)> &each);
    ChangeContext context() { return ChangeContext::undoOnly(&m_inverse); }

    // Update steps by table.
    void updateLogline(ReplayRow &row, const ColumnValues &columns);
    void updateBeatSheet(ReplayRow &row, const ColumnValues &columns);
    void updateBeat(ReplayRow &row, const ColumnValues &columns);
    void updateObject(const ObjectKind &kind, ReplayRow &row, const ColumnValues &columns);
    void updateBoardObject(BoardObjectKind kind, ReplayRow &row, const ColumnValues &columns);
    void updateBoardLabel(ReplayRow &row, const ColumnValues &columns);
    void updateSceneCard(ReplayRow &row, const ColumnValues &columns);
    void updateAnnotation(Annotation annotation, ReplayRow &row, const ColumnValues &columns);
    void updateBoard(ReplayRow &row, const ColumnValues &columns);
    void updateGeneralNote(ReplayRow &row, const ColumnValues &columns);
    void updateSceneLink(const SceneLink &link, ReplayRow &row, const ColumnValues &columns);
    void updateLink(ReplayRow &row, const ColumnValues &columns);

    // View steps shared by several tables.
    void showOwnerOfAnnotation(Annotation annotation, const ReplayRow &row);
    void showSceneLinkOwner(const SceneLink &link, const ReplayRow &row, bool deleted);
    void showLinkOwner(const QString &table, const ReplayRow &row);
    void showListOfKind(const ObjectKind &kind);
    bool newestIs(int type, const QString &uuid) const;
    QString relationshipOfMember(const QString &memberUUID);
    QString cardOfScene(const QString &sceneCardUUID, const QString &boardUUID);
    QStringList cardsOfSceneOnBoards(const QString &sceneCardUUID, const QStringList &boardUUIDs);
    void writeTabSetting(const QString &key, int tab);
    // A full view to bring up once the records were shown: one per kind,
    // on the object last asked for, after the tab settings were written.
    void openFullView(FullViewKind kind, const QString &uuid, const QString &beatSheetUUID = {});
    int annotationTab(Annotation annotation, const ObjectKind &kind) const;

    Story &m_project;
    Story &m_shown;
    UndoViewEffects &m_view;
    QString m_inverse;
    QString m_deleteGroup;
    int m_startingType = 0;
    std::size_t m_recordCount = 0;
    bool m_failed = false;
    qint64 m_onBoardFlagBefore = 0;     // of the record being shown

    // Text-wide flags: raised by a record, read by later ones and the closing steps.
    std::array<bool, 6> m_listFlags{};
    bool m_beatDescriptionFlag = false;
    bool m_boardSizeFlag = false;
    bool m_beatSheetPresence = false;
    // The tab settings the records asked for, the last of each key: written
    // once, after every record was shown.
    std::vector<std::pair<QString, int>> m_tabSettings;
    struct HeldFullView {
        FullViewKind kind;
        QString uuid;
        QString beatSheetUUID;
    };
    std::vector<HeldFullView> m_fullViews;
};

QString Run::replay(const QString &data)
{
    const std::vector<ChangeTexts::UndoRecord> records = ChangeTexts::readUndoRecords(data);
    if (records.empty())
        return QString();
    std::vector<WrittenRecord> written;
    if (!writeRecords(records, written)) {
        m_failed = true;
        return QString();
    }
    const std::vector<VisitedItem> visited = m_view.visitedItems();
    m_startingType = visited.empty() ? 0 : visited.back().objectType;
    m_recordCount = records.size();
    for (const WrittenRecord &each : written)
        show(each);
    close();
    return m_inverse;
}

// Writes the records last first: the inverse of a sequence of writes, so
// that a step that wrote one row twice (saved it twice, deleted and restored
// it) comes back to where it began. The inverse text lists its records in the
// order applied, so its own replay runs forwards again.
//
// Answers whether every record was written and committed. Otherwise the
// transaction rolls the file and the inverse text back, the cached records
// that the writes had read anew are read back from the file, and nothing is
// left in written: the step changed nothing and can be replayed again.
bool Run::writeRecords(const std::vector<ChangeTexts::UndoRecord> &records,
                       std::vector<WrittenRecord> &written)
{
    Database *database = m_project.connection();
    if (!database) {
        logLine("Error: %s", "the change was not replayed: the project has no database");
        return false;
    }
    bool committed = false;
    {
        ChangeContext changes = context();
        ChangeTransaction transaction(*database, changes);
        committed = transaction.isActive()
                    && std::all_of(records.rbegin(), records.rend(),
                                   [&](const ChangeTexts::UndoRecord &record) {
                                       return writeRecord(record, changes, written);
                                   })
                    && transaction.commit();
    }
    if (committed)
        return true;
    for (const WrittenRecord &each : written) {
        if (each.change == ReplayRow::Change::Made)
            each.row->reloadCached();
    }
    written.clear();
    logLine("Error: %s", "the change was not replayed: its writes were rolled back");
    return false;
}

// Writes one record; false when its row could not be read or written. A
// record that names no table or no row is skipped (logged).
bool Run::writeRecord(const ChangeTexts::UndoRecord &record, ChangeContext &changes,
                      std::vector<WrittenRecord> &written)
{
    std::unique_ptr<ReplayRow> row = ReplayRow::load(m_project, record.tableNumber, record.uuid);
    if (row && row->readFailed())
        return false;                   // logged by the load
    if (!row || !row->found()) {
        logLine("Error: %s", qPrintable(QStringLiteral("change record skipped: no row %1 "
                                                       "in table %2")
                                            .arg(record.uuid)
                                            .arg(record.tableNumber)));
        return true;
    }
    WrittenRecord entry;
    entry.record = &record;
    entry.onBoardFlagBefore = row->integer("OnBoardFlag");
    switch (record.operation.unicode()) {
    case 'U':
        for (const ChangeTexts::ColumnValue &column : record.columns)
            row->applyColumn(column.number, column.value);
        entry.change = row->save(changes);
        break;
    case 'D':
        entry.change = row->remove(m_deleteGroup, changes);
        break;
    default:
        entry.change = row->restore(changes);
        break;
    }
    if (entry.change == ReplayRow::Change::Failed)
        return false;
    entry.row = std::move(row);
    written.push_back(std::move(entry));
    return true;
}

// The view steps of one written record. An update's steps run whether or not
// its columns changed the row; a delete or restore is shown only when it
// changed the row.
void Run::show(const WrittenRecord &written)
{
    ReplayRow &row = *written.row;
    const bool changed = written.change == ReplayRow::Change::Made;
    switch (written.record->operation.unicode()) {
    case 'U':
        m_onBoardFlagBefore = written.onBoardFlagBefore;
        update(row, written.record->columns);
        break;
    case 'D':
        if (changed)
            showPresence(row, true);
        break;
    default:
        if (changed)
            showPresence(row, false);
        break;
    }
}

void Run::eachColumn(const ReplayRow &row, const ColumnValues &columns,
                     const std::function<void(const QString &)> &each)
{
    for (const ChangeTexts::ColumnValue &column : columns)
        each(row.table().columnNameForColumnNumber(column.number));
}

bool Run::newestIs(int type, const QString &uuid) const
{
    if (m_startingType != type || uuid.isEmpty())
        return false;
    const std::vector<VisitedItem> visited = m_view.visitedItems();
    return !visited.empty() && visited.back().objectUUID == uuid;
}

// A tab choice for a view that opens later: the last for each key is written
// once, after every record was shown (close), without undo text, data-sharing
// text or change-log row.
void Run::writeTabSetting(const QString &key, int tab)
{
    for (auto &[held, value] : m_tabSettings) {
        if (held == key) {
            value = tab;
            return;
        }
    }
    m_tabSettings.emplace_back(key, tab);
}

void Run::openFullView(FullViewKind kind, const QString &uuid, const QString &beatSheetUUID)
{
    for (HeldFullView &held : m_fullViews) {
        if (held.kind == kind) {
            held = {kind, uuid, beatSheetUUID};
            return;
        }
    }
    m_fullViews.push_back({kind, uuid, beatSheetUUID});
}

QString Run::cardOfScene(const QString &sceneCardUUID, const QString &boardUUID)
{
    if (sceneCardUUID.isEmpty() || boardUUID.isEmpty() || !m_project.database())
        return QString();
    QString card;
    RecordQueries::forEachRow(
        m_project,
        QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityUUID = ? AND "
                       "BoardUUID = ? AND OnBoardFlag = 1 AND DeletedFlag = 0 "
                       "ORDER BY rowid LIMIT 1"),
        {sceneCardUUID, boardUUID}, [&card](const Statement &row) { card = row.columnText(0); });
    return card;
}

// The scene's first card (by row) on each of the boards that holds one, in
// the boards' order: one read of the scene's cards, whatever the number of
// boards.
QStringList Run::cardsOfSceneOnBoards(const QString &sceneCardUUID, const QStringList &boardUUIDs)
{
    if (sceneCardUUID.isEmpty() || boardUUIDs.isEmpty() || !m_project.database())
        return {};
    QHash<QString, QString> firstOnBoard;
    RecordQueries::forEachRow(
        m_project,
        QStringLiteral("SELECT BoardEntityUUID, BoardUUID FROM tblBoardEntity WHERE "
                       "EntityUUID = ? AND OnBoardFlag = 1 AND DeletedFlag = 0 ORDER BY rowid"),
        {sceneCardUUID}, [&firstOnBoard](const Statement &row) {
            const QString board = row.columnText(1);
            if (!firstOnBoard.contains(board))
                firstOnBoard.insert(board, row.columnText(0));
        });
    QStringList cards;
    for (const QString &board : boardUUIDs) {
        if (const auto card = firstOnBoard.constFind(board);
            card != firstOnBoard.constEnd() && !card->isEmpty())
            cards << *card;
    }
    return cards;
}

QString Run::relationshipOfMember(const QString &memberUUID)
{
    if (memberUUID.isEmpty() || !m_project.database())
        return QString();
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT RelationshipUUID FROM tblRelationshipMember "
                       "WHERE RelationshipMemberUUID = ?"),
        {memberUUID}, *m_project.database());
}

// The beat section brings up the kind's tab; a list on show follows the rows.
void Run::showListOfKind(const ObjectKind &kind)
{
    const std::optional<int> shown = m_view.beatListDisplayType();
    if (shown && *shown != kind.listTab)
        m_view.selectBeatSection(kind.listTab);
}

// ---- Updates

void Run::update(ReplayRow &row, const ColumnValues &columns)
{
    const QString table = row.table().name();
    if (const ObjectKind *kind = kindOfTable(table))
        return updateObject(*kind, row, columns);
    if (const std::optional<Annotation> annotation = annotationOfTable(table))
        return updateAnnotation(*annotation, row, columns);
    if (const SceneLink *link = sceneLinkOfTable(table))
        return updateSceneLink(*link, row, columns);
    const std::optional<BoardObjectKind> boardObject = boardObjectOfTable(table);
    if (boardObject == BoardObjectKind::Label)
        return updateBoardLabel(row, columns);
    if (boardObject)
        return updateBoardObject(*boardObject, row, columns);
    using Handler = void (Run::*)(ReplayRow &, const ColumnValues &);
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("tblLogline"), &Run::updateLogline},
        {QStringLiteral("tblBeatSheet"), &Run::updateBeatSheet},
        {QStringLiteral("tblBeat"), &Run::updateBeat},
        {QStringLiteral("tblSceneCard"), &Run::updateSceneCard},
        {QStringLiteral("tblBoard"), &Run::updateBoard},
        {QStringLiteral("tblNote"), &Run::updateGeneralNote},
        {QStringLiteral("tblAttachment"), &Run::updateGeneralNote},
        // A conflict's columns are the conflict's; its member only names the
        // relationship to show.
        {QStringLiteral("tblRelationshipMember"), &Run::updateLink},
        {QStringLiteral("tblRelationshipMemberConflict"), &Run::updateLink},
        {QStringLiteral("tblSetupEntity"), &Run::updateLink},
        {QStringLiteral("tblPayoffEntity"), &Run::updateLink},
    };
    // Pick lists and the other tables have no view steps.
    const auto handler = handlers.constFind(table);
    if (handler != handlers.constEnd())
        (this->*(*handler))(row, columns);
}

// The title pane comes into view; it shows the logline's rows by itself.
void Run::updateLogline(ReplayRow &, const ColumnValues &)
{
    m_view.closeFullObjectView();
    if (m_shown.titleSectionShowing() == 0)
        m_view.showSection(WindowSection::TitleAndLoglines);
}

void Run::updateBeatSheet(ReplayRow &row, const ColumnValues &)
{
    m_view.closeFullObjectView();
    if (m_shown.beatSectionShowing() == 0)
        m_view.showSection(WindowSection::Beats);
    const std::optional<QString> editing = m_view.selectorBeatSheetUUID();
    if (editing)
        m_view.selectBeatSection(0);
    if (!editing || *editing != row.uuid()) {
        // The choice joins the inverse text, so the opposite step puts it back.
        ChangeContext changes = context();
        StorySettings::QMKLastSelectedBeatSheetUUID.write(m_project, m_shown.uuid(), row.uuid(),
                                                          changes, true);
        m_view.makeLastSelectedBeatSheetCurrent();
    }
    // The selector shows the beat sheet's rows by itself.
}

void Run::updateBeat(ReplayRow &row, const ColumnValues &columns)
{
    bool descriptive = false;
    for (const ChangeTexts::ColumnValue &column : columns)
        descriptive |=
            row.table().columnNameForColumnNumber(column.number) == QLatin1String("Description");
    if (descriptive && m_recordCount == 1 && !newestIs(1, row.uuid()))
        openFullView(FullViewKind::Beat, row.uuid(), row.text("BeatSheetUUID"));
    m_beatDescriptionFlag |= descriptive;
    // The beats' tab comes up; a beat list on show follows the rows.
    const std::optional<int> shown = m_view.beatListDisplayType();
    if (m_beatDescriptionFlag && shown && *shown != 0)
        m_view.selectBeatSection(0);
}

void Run::updateObject(const ObjectKind &kind, ReplayRow &row, const ColumnValues &columns)
{
    bool descriptive = false;
    for (const ChangeTexts::ColumnValue &column : columns)
        descriptive |=
            among(row.table().columnNameForColumnNumber(column.number), kind.descriptive);
    if (descriptive && !newestIs(int(kind.view), row.uuid()))
        openFullView(kind.view, row.uuid());
    bool &listFlag = m_listFlags[std::size_t(kind.entityType - 1)];
    eachColumn(row, columns, [&](const QString &name) { listFlag |= among(name, kind.listed); });
    if (listFlag)
        showListOfKind(kind);
}

// A card or sequence whose on-board flag came back moves between the canvas,
// the holding area and a sequence; its other columns its card shows by itself.
void Run::updateBoardObject(BoardObjectKind kind, ReplayRow &row, const ColumnValues &)
{
    const qint64 before = m_onBoardFlagBefore;
    m_view.closeFullObjectView();
    const qint64 now = row.integer("OnBoardFlag");
    if (now == before)
        return;
    // The board and its lists show the object where it went once the rows
    // reach them; the window brings up the place it went to. Back inside a
    // sequence (3) the sequence's card shows it where it is: the sections
    // and the board shown stay as the writer left them.
    const QString boardUUID = row.text("BoardUUID");
    if (now == 2 || now == 1)
        m_view.activateBoard(boardUUID);
    if (now == 2 && m_shown.blotboxSectionShowing() == 0)
        m_view.showSection(WindowSection::HoldingArea);
}

void Run::updateBoardLabel(ReplayRow &row, const ColumnValues &)
{
    m_view.closeFullObjectView();
    m_view.activateBoard(row.text("BoardUUID"));
}

void Run::updateSceneCard(ReplayRow &row, const ColumnValues &)
{
    // The scene's full view further down the visited stack is brought back;
    // the newest one shows the restored values already.
    const std::vector<VisitedItem> visited = m_view.visitedItems();
    const qint64 boardEntityTable = tableNumber(QStringLiteral("tblBoardEntity"));
    for (std::size_t i = 0; i < visited.size(); ++i) {
        if (visited[i].objectType != int(FullViewKind::SceneCard))
            continue;
        std::unique_ptr<ReplayRow> card =
            ReplayRow::load(m_project, boardEntityTable, visited[i].objectUUID);
        if (!card || !card->found() || card->text("EntityUUID") != row.uuid())
            continue;
        if (i + 1 != visited.size())
            openFullView(FullViewKind::SceneCard, visited[i].objectUUID);
        return;
    }
    m_view.closeFullObjectView();
}

int Run::annotationTab(Annotation annotation, const ObjectKind &kind) const
{
    switch (annotation) {
    case Annotation::Fact:
        return kind.factTab;
    case Annotation::Tracking:
        return kind.trackingTab;
    case Annotation::Note:
        return 0;
    case Annotation::Attachment:
        return 1;
    }
    return 0;
}

// The object an annotation belongs to is shown on the annotation's tab, or the
// full view already showing it is told to select that tab.
void Run::showOwnerOfAnnotation(Annotation annotation, const ReplayRow &row)
{
    const qint64 entityType = row.integer("EntityType");
    const QString owner = row.text("EntityUUID");
    if (const ObjectKind *kind = kindOfEntityType(entityType)) {
        const int tab = annotationTab(annotation, *kind);
        if (newestIs(int(kind->view), owner)) {
            m_view.selectFullViewTab(kind->view, tab);
        } else {
            writeTabSetting(kind->tabSetting, tab);
            openFullView(kind->view, owner);
        }
        return;
    }
    if (entityType == 7
        && (annotation == Annotation::Note || annotation == Annotation::Attachment)) {
        const int tab = annotation == Annotation::Note ? 0 : 1;
        const QString card = cardOfScene(owner, m_view.currentBoardUUID());
        if (!card.isEmpty() && newestIs(int(FullViewKind::SceneCard), card)) {
            m_view.selectFullViewTab(FullViewKind::SceneCard, tab);
            return;
        }
        writeTabSetting(kSceneTabSetting, tab);
        if (!card.isEmpty())
            openFullView(FullViewKind::SceneCard, card);
        return;
    }
    if (entityType == 8 && annotation == Annotation::Note) {
        if (newestIs(int(FullViewKind::Beat), owner))
            return;     // its notes list follows the rows
        std::unique_ptr<ReplayRow> beat =
            ReplayRow::load(m_project, tableNumber(QStringLiteral("tblBeat")), owner);
        if (beat && beat->found())
            openFullView(FullViewKind::Beat, owner, beat->text("BeatSheetUUID"));
    }
}

void Run::updateAnnotation(Annotation annotation, ReplayRow &row, const ColumnValues &)
{
    if (annotation == Annotation::Tracking) {
        // A tracking entry of a card on a board: the card's board is activated
        // (the card follows the entry's row).
        std::unique_ptr<ReplayRow> card = ReplayRow::load(
            m_project, tableNumber(QStringLiteral("tblBoardEntity")), row.text("EntityUUID"));
        if (card && card->found()) {
            m_view.closeFullObjectView();
            m_view.activateBoard(card->text("BoardUUID"));
            return;
        }
    }
    showOwnerOfAnnotation(annotation, row);
}

void Run::updateBoard(ReplayRow &row, const ColumnValues &columns)
{
    bool activeFlag = false;
    eachColumn(row, columns, [&](const QString &name) {
        m_boardSizeFlag |=
            name == QLatin1String("BoardWidth") || name == QLatin1String("BoardHeight");
        // The layout and the show flags change what the board draws, too.
        m_boardSizeFlag |= name == QLatin1String("BoardView") || name.startsWith(QLatin1String("Show"));
        activeFlag |= name == QLatin1String("ActiveBoardFlag");
    });
    if (activeFlag && row.uuid() == m_view.currentBoardUUID()) {
        // The boards load again with the rows, on the board whose flag is
        // then set.
        m_view.closeFullObjectView();
        return;
    }
    if (!m_boardSizeFlag)
        return;
    m_view.closeFullObjectView();
    if (row.integer("ActiveBoardFlag") != 1)
        m_view.activateBoard(row.uuid());
}

void Run::updateGeneralNote(ReplayRow &row, const ColumnValues &columns)
{
    m_view.closeFullObjectView();
    // Shown when another section is shown full size and the notes are hidden.
    const qint64 full = m_shown.sectionInFullView();
    if (full != 0 && full != 4 && m_shown.generalNotesSectionShowing() == 0)
        m_view.showSection(WindowSection::GeneralNotes);
}

// A scene link brings up the scene's full view on the link's tab: through the
// scene's card on the board shown, else through its card on each loaded board;
// a scene on no board is only announced.
void Run::showSceneLinkOwner(const SceneLink &link, const ReplayRow &row, bool deleted)
{
    const QString scene = row.text("SceneCardUUID");
    QStringList cards;
    const QString shownCard = cardOfScene(scene, m_view.currentBoardUUID());
    if (!shownCard.isEmpty())
        cards << shownCard;
    else
        cards = cardsOfSceneOnBoards(scene, m_view.loadedBoardUUIDs());
    if (cards.isEmpty() && !deleted)
        return;    // on no board: its views follow the row
    for (const QString &card : cards) {
        if (newestIs(int(FullViewKind::SceneCard), card)) {
            // The scene view on show follows the row; a link taken back
            // turns it to the link's tab.
            if (deleted)
                m_view.selectFullViewTab(FullViewKind::SceneCard, link.tab);
            continue;
        }
        writeTabSetting(kSceneTabSetting, link.tab);
        openFullView(FullViewKind::SceneCard, card);
    }
}

void Run::updateSceneLink(const SceneLink &link, ReplayRow &row, const ColumnValues &columns)
{
    bool description = false;
    eachColumn(row, columns,
                 [&](const QString &name) { description |= name == QLatin1String("Description"); });
    if (description)
        showSceneLinkOwner(link, row, false);
}

void Run::updateLink(ReplayRow &row, const ColumnValues &)
{
    showLinkOwner(row.table().name(), row);
}

// The owners of set-up and pay-off links, members and conflicts: shown in
// their full view unless it is the newest visited one (which follows the rows).
void Run::showLinkOwner(const QString &table, const ReplayRow &row)
{
    struct LinkOwner {
        const char *table;
        FullViewKind view;
    };
    static const LinkOwner owners[] = {
        {"tblSetupEntity", FullViewKind::Setup},
        {"tblPayoffEntity", FullViewKind::Payoff},
        {"tblRelationshipMember", FullViewKind::Relationship},
        {"tblRelationshipMemberConflict", FullViewKind::Relationship},
    };
    for (const LinkOwner &owner : owners) {
        if (table != QLatin1String(owner.table))
            continue;
        QString ownerUUID;
        if (owner.view == FullViewKind::Setup)
            ownerUUID = row.text("SetupUUID");
        else if (owner.view == FullViewKind::Payoff)
            ownerUUID = row.text("PayoffUUID");
        else if (table == QLatin1String("tblRelationshipMember"))
            ownerUUID = row.text("RelationshipUUID");
        else
            ownerUUID = relationshipOfMember(row.text("RelationshipMemberUUID"));
        if (!ownerUUID.isEmpty() && !newestIs(int(owner.view), ownerUUID))
            openFullView(owner.view, ownerUUID);
        return;
    }
}

// ---- Deletes and restores

// What the views do about a row that the replay deleted or restored. A
// restore mirrors the deletion: lists reload, owners are shown, the boards
// are reloaded once, after the last record.
void Run::showPresence(const ReplayRow &row, bool deleted)
{
    const QString table = row.table().name();
    if (const ObjectKind *kind = kindOfTable(table)) {
        m_listFlags[std::size_t(kind->entityType - 1)] = true;
        // An object that came back (its add redone, its deletion undone)
        // shows in its full view, in front, as its add showed it; a list on
        // show follows the rows.
        if (!deleted && !newestIs(int(kind->view), row.uuid()))
            openFullView(kind->view, row.uuid());
        return;
    }
    if (const std::optional<Annotation> annotation = annotationOfTable(table))
        return showOwnerOfAnnotation(*annotation, row);
    if (const SceneLink *link = sceneLinkOfTable(table))
        return showSceneLinkOwner(*link, row, deleted);
    // The boards, the loglines, the beat sheets and the story groups: their
    // views follow the rows. A beat sheet that went or came back makes the one
    // the story remembers (or its first) the one on show before the boards
    // read the rows.
    if (table == QLatin1String("tblBeatSheet")) {
        m_beatSheetPresence = true;
        return;
    }
    if (boardObjectOfTable(table) || table == QLatin1String("tblLogline")
        || table == QLatin1String("tblStoryGroup"))
        return;

    if (table == QLatin1String("tblSceneCard")) {
        if (deleted)
            m_view.closeFullObjectView();
    } else if (table == QLatin1String("tblScriptVersion")
               || table == QLatin1String("tblScriptVersionParagraph")) {
        return;                     // the scene's script view follows the rows
    } else if (table == QLatin1String("tblBoardEntitySetup")
               || table == QLatin1String("tblBoardEntityPayoff")) {
        if (deleted)
            showRemovedFromScene(row);
    } else {
        showLinkOwner(table, row);
    }
}

// A set-up or pay-off taken off a card: the one message, waited for.
void Run::showRemovedFromScene(const ReplayRow &row)
{
    const bool setup = row.table().name() == QLatin1String("tblBoardEntitySetup");
    std::unique_ptr<ReplayRow> owner = ReplayRow::load(
        m_project, tableNumber(setup ? QStringLiteral("tblSetup") : QStringLiteral("tblPayoff")),
        row.text(setup ? "SetupUUID" : "PayoffUUID"));
    const QString title = owner && owner->found() ? owner->text("Title") : QString();
    m_view.showMessage(
        localizedString(QStringLiteral("UNDOREDO")),
        QStringLiteral("%1 %2").arg(title, localizedString(QStringLiteral("REMOVEDFROMSCENE"))));
}

void Run::close()
{
    ChangeContext none;
    for (const auto &[key, tab] : m_tabSettings)
        Setting::saveSettingValueForSettingKeyStoryUUID(m_project, IntegerSetting::textOf(tab), key,
                                                        m_shown.uuid(), none, false);
    for (const HeldFullView &held : m_fullViews)
        m_view.openFullView(held.kind, held.uuid, held.beatSheetUUID);
    const bool anyList =
        std::find(m_listFlags.begin(), m_listFlags.end(), true) != m_listFlags.end();
    if (m_startingType != 0 && anyList)
        m_view.closeFullObjectView();
    if (m_beatSheetPresence)
        m_view.makeLastSelectedBeatSheetCurrent();
}

} // namespace

UndoReplay::UndoReplay(Story &project, Story &shown, UndoViewEffects &view)
    : m_project(project), m_shown(shown), m_view(view)
{
}

QString UndoReplay::processDataChange(const QString &changeData, Source /*source*/)
{
    OnceEffects once(m_view);
    Run run(m_project, m_shown, once);
    QString inverse = run.replay(changeData);
    m_failed = run.failed();
    once.flush();
    return inverse;
}
