/*
 * Lists the beats of a beat sheet style, or its acts with their board beats, and lets rows be
 * added, dragged and deleted. The same logic serves master data and a project: reload picks one of
 * two instantiations of Records, which reads, creates and deletes typed records behind the untyped
 * Impl interface, while the model keeps the rows and sends Qt's change signals. Added beats are
 * not written to the database here, whereas deletions are. Each reload starts a fresh Records, so
 * the rows and the retained records are replaced together.
 */
#include "StyleListModel.h"

#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/ListScrollSetting.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

// What the model asks of the records of its scope.
class StyleListModel::Impl
{
public:
    virtual ~Impl() = default;
    // Appends to rows and sets locked. False means a read failed and rows may be partly filled, so
    // reload drops them and shows an empty list.
    virtual bool build(List list, const QString &styleUUID, bool &locked,
                       std::vector<Row> &rows) = 0;
    virtual QString title(const Row &row) const = 0;
    virtual qint64 sortOrder(const Row &row) const = 0;
    virtual QString actOf(const Row &row) const = 0;
    virtual std::shared_ptr<BaseDatabaseObject> newBeat(const QString &styleUUID,
                                                        qint64 sortOrder) = 0;
    virtual std::shared_ptr<BaseDatabaseObject> newBoardBeat(const QString &styleUUID,
                                                             const QString &actUUID,
                                                             qint64 sortOrder) = 0;
    // The act after the one with afterUUID in sort order ("" the first).
    virtual std::shared_ptr<BaseDatabaseObject> nextAct(const QString &afterUUID) = 0;
    virtual bool deleteRecords(const std::vector<Row> &rows) = 0;
    virtual void release(const std::vector<Row> &rows) = 0;
    virtual QString className(RowKind kind) const = 0;
};

// Master chooses the four record classes at compile time, so a row's kind together with this flag
// fixes the real type of its record. The static_casts below rest on that: the records in the rows
// handed in must come from build, newBeat, newBoardBeat or nextAct of the same instantiation.
template <bool Master>
class StyleListModel::Records final : public StyleListModel::Impl
{
    using Style = std::conditional_t<Master, MasterBeatSheetStyle, BeatSheetStyle>;
    using Beat = std::conditional_t<Master, MasterBeatSheetSection, BeatSheetSection>;
    using ActRecord = std::conditional_t<Master, MasterAct, Act>;
    using BoardBeat = std::conditional_t<Master, MasterBeatBoardSection, BeatBoardSection>;

public:
    explicit Records(const PreferenceListScope &scope) : m_scope(scope) {}

    bool build(List list, const QString &styleUUID, bool &locked, std::vector<Row> &rows) override
    {
        // A style that is not found counts as unlocked; its beats are still read.
        m_style = records<Style>(owner()).retainForUUID(styleUUID);
        locked = m_style && m_style->lockedFlag() == 1;
        if (list == List::Beats) {
            if (!retainBeats(styleUUID))
                return false;
            MasterOrdering::sortBySortOrder(m_beats);
            for (const std::shared_ptr<Beat> &beat : m_beats)
                rows.push_back({RowKind::Beat, beat, true, !locked});
            return true;
        }
        if (!retainBoardBeats(styleUUID))
            return false;
        MasterOrdering::sortBySortOrder(m_boardBeats);
        // The acts in the order of their first board beat; board beats whose
        // act is not live go under one placeholder act at the end.
        std::vector<QString> actOrder;
        for (const std::shared_ptr<BoardBeat> &boardBeat : m_boardBeats) {
            const QString act = actUUIDOf(*boardBeat);
            if (std::find(actOrder.begin(), actOrder.end(), act) == actOrder.end())
                actOrder.push_back(act);
        }
        // Starts as every board beat and loses those placed under a live act, so what remains
        // belongs under the placeholder. With B1 in act A, B2 in a deleted act and B3 in A, the
        // rows are A, B1, B3, placeholder, B2.
        std::vector<std::shared_ptr<BoardBeat>> orphans = m_boardBeats.records();
        for (const QString &actUUID : actOrder) {
            // retainFromQuery appends to m_acts, so an unchanged size means no live act has this
            // UUID; otherwise back() is the act just read.
            const std::size_t first = m_acts.size();
            // Only live acts are listed.
            if (!records<ActRecord>(owner()).retainFromQuery(
                    m_acts, RecordAccessor<ActRecord>::uuidQuery(), {actUUID}))
                return false;
            if (m_acts.size() == first)
                continue;
            rows.push_back({RowKind::Act, m_acts.back(), true, !locked});
            for (const std::shared_ptr<BoardBeat> &boardBeat : m_boardBeats) {
                if (actUUIDOf(*boardBeat) != actUUID)
                    continue;
                rows.push_back({RowKind::BoardBeat, boardBeat, true, !locked});
                std::erase(orphans, boardBeat);
            }
        }
        if (!orphans.empty()) {
            // A null record marks the placeholder: title then gives the NOACT text, uuidAt gives
            // an empty string, and deleteRecords passes the row over.
            rows.push_back({RowKind::Act, nullptr, true, false});
            for (const std::shared_ptr<BoardBeat> &boardBeat : orphans)
                rows.push_back({RowKind::BoardBeat, boardBeat, true, !locked});
        }
        return true;
    }

    QString title(const Row &row) const override
    {
        if (!row.record)
            return localizedString(QStringLiteral("NOACT"));
        switch (row.kind) {
        case RowKind::Beat: return static_cast<Beat &>(*row.record).title();
        case RowKind::Act: return static_cast<ActRecord &>(*row.record).title();
        case RowKind::BoardBeat: return static_cast<BoardBeat &>(*row.record).title();
        }
        return QString();
    }

    qint64 sortOrder(const Row &row) const override
    {
        if (!row.record)
            return 0;
        switch (row.kind) {
        case RowKind::Beat: return static_cast<Beat &>(*row.record).sortOrder();
        case RowKind::Act: return static_cast<ActRecord &>(*row.record).sortOrder();
        case RowKind::BoardBeat: return static_cast<BoardBeat &>(*row.record).sortOrder();
        }
        return 0;
    }

    QString actOf(const Row &row) const override
    {
        return row.kind == RowKind::BoardBeat ? actUUIDOf(static_cast<BoardBeat &>(*row.record))
                                              : QString();
    }

    std::shared_ptr<BaseDatabaseObject> newBeat(const QString &styleUUID,
                                                qint64 sortOrder) override
    {
        auto beat = std::make_shared<Beat>();
        // The UUID is set at once because the model finds, drags and deletes rows by it, even for
        // a beat that is not saved. It has 36 characters, upper case with hyphens and no braces.
        beat->setUUID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        if constexpr (Master)
            beat->setMasterBeatSheetStyleUUID(styleUUID);
        else
            beat->setBeatSheetStyleUUID(styleUUID);
        beat->setStartingPageNumber(1);
        beat->setEndingPageNumber(1);
        beat->setSortOrder(sortOrder);
        return beat;
    }

    std::shared_ptr<BaseDatabaseObject> newBoardBeat(const QString &styleUUID,
                                                     const QString &actUUID,
                                                     qint64 sortOrder) override
    {
        auto boardBeat = std::make_shared<BoardBeat>();
        boardBeat->setUUID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        if constexpr (Master) {
            boardBeat->setMasterBeatSheetStyleUUID(styleUUID);
            boardBeat->setMasterActUUID(actUUID);
        } else {
            boardBeat->setBeatSheetStyleUUID(styleUUID);
            boardBeat->setActUUID(actUUID);
        }
        boardBeat->setStartingPageNumber(1);
        boardBeat->setEndingPageNumber(1);
        boardBeat->setSortOrder(sortOrder);
        return boardBeat;
    }

    // Finds the act to offer after the given one by sort order: with acts at 1, 2 and 5, passing
    // the act at 2 gives the one at 5, and passing the one at 5 gives null. A UUID that is not
    // among the acts read also gives null, as after stays empty.
    std::shared_ptr<BaseDatabaseObject> nextAct(const QString &afterUUID) override
    {
        RecordList<ActRecord> all;
        if (!records<ActRecord>(owner()).retainAll(all))
            return nullptr;
        MasterOrdering::sortBySortOrder(all);
        std::shared_ptr<ActRecord> after;
        for (const std::shared_ptr<ActRecord> &act : all) {
            if (act->uuid() == afterUUID)
                after = act;
        }
        for (const std::shared_ptr<ActRecord> &act : all) {
            if (afterUUID.isEmpty() || (after && act->sortOrder() > after->sortOrder())) {
                // The list all ends with this call, so the act is also retained in m_acts, which
                // lasts as long as this object.
                records<ActRecord>(owner()).retainFromQuery(
                    m_acts, RecordAccessor<ActRecord>::uuidQuery(), {act->uuid()});
                return act;
            }
        }
        return nullptr;
    }

    // Deletes the saved beats and board beats among rows and stops at the first failure. Acts are
    // passed over: an act belongs to a style's list only through its board beats, so deleting
    // those takes it out, while the act record stays and nextAct can offer it again.
    bool deleteRecords(const std::vector<Row> &rows) override
    {
        const auto write = [&](ChangeContext &context) {
            for (const Row &row : rows) {
                if (row.saved && row.record && row.kind != RowKind::Act &&
                    !row.record->deleteFromDatabaseWithGroupUUID(m_group, context))
                    return false;
            }
            return true;
        };
        // Set before write runs, because the lambda reads m_group when it is called. In a project
        // the rows deleted together share one group UUID; master data gets none, and no undo step
        // either.
        m_group = Master ? QString()
                         : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if constexpr (Master) {
            ChangeContext none;
            return write(none);
        } else {
            UndoableEdit edit(*m_scope.session, localizedString(QStringLiteral("DELETEITEM")));
            if (!edit.isActive() || !write(edit.context()))
                return false;
            return edit.commit();
        }
    }

    void release(const std::vector<Row> &rows) override
    {
        for (const Row &row : rows) {
            // Unsaved rows were never in the held lists, since only build fills those of beats and
            // board beats.
            if (!row.record || !row.saved)
                continue;
            const QString uuid = row.record->uuid();
            const auto named = [&uuid](const auto &record) { return record->uuid() == uuid; };
            // Acts have no branch: their records were not deleted and stay held until the next
            // reload.
            if (row.kind == RowKind::Beat)
                m_beats.releaseIf(named, true);
            else if (row.kind == RowKind::BoardBeat)
                m_boardBeats.releaseIf(named, true);
        }
    }

    QString className(RowKind kind) const override
    {
        static const QString prefix = Master ? QStringLiteral("Master") : QString();
        switch (kind) {
        case RowKind::Beat: return prefix + QStringLiteral("BeatSheetSection");
        case RowKind::Act: return prefix + QStringLiteral("Act");
        case RowKind::BoardBeat: return prefix + QStringLiteral("BeatBoardSection");
        }
        return QString();
    }

private:
    RecordOwner &owner() const
    {
        if constexpr (Master)
            return *m_scope.master;
        else
            return m_scope.session->project();
    }

    bool retainBeats(const QString &styleUUID)
    {
        // This is if constexpr and not a plain if, since m_beats has a different type in each
        // instantiation and only the matching call is to be compiled.
        if constexpr (Master)
            return m_scope.master->retainMasterBeatSheetSectionsForStyleUUID(styleUUID, m_beats);
        else
            return BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
                m_scope.session->project(), styleUUID, m_beats);
    }

    bool retainBoardBeats(const QString &styleUUID)
    {
        if constexpr (Master)
            return m_scope.master->retainMasterBeatBoardSectionsForStyleUUID(styleUUID,
                                                                             m_boardBeats);
        else
            return BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
                m_scope.session->project(), styleUUID, m_boardBeats);
    }

    static QString actUUIDOf(const BoardBeat &boardBeat)
    {
        if constexpr (Master)
            return boardBeat.masterActUUID();
        else
            return boardBeat.actUUID();
    }

    PreferenceListScope m_scope;
    Retained<Style> m_style;
    RecordList<Beat> m_beats;
    RecordList<ActRecord> m_acts;
    RecordList<BoardBeat> m_boardBeats;
    QString m_group;
};

StyleListModel::StyleListModel(const PreferenceListScope &scope, List list,
                               const QString &styleUUID, QObject *parent)
    : QAbstractListModel(parent), m_scope(scope), m_list(list), m_styleUUID(styleUUID)
{
    reload();
}

// Defined here because Impl must be a complete type where the unique_ptr to it is destroyed.
StyleListModel::~StyleListModel() = default;

bool StyleListModel::reload()
{
    beginResetModel();
    m_rows.clear();
    std::unique_ptr<Impl> impl;
    if (m_scope.isMaster())
        impl = std::make_unique<Records<true>>(m_scope);
    else
        impl = std::make_unique<Records<false>>(m_scope);
    std::vector<Row> rows;
    const bool built = impl->build(m_list, m_styleUUID, m_locked, rows);
    // The old records go after the new ones were retained.
    std::swap(m_impl, impl);
    if (built)
        m_rows = std::move(rows);
    impl.reset();
    endResetModel();
    return built;
}

QString StyleListModel::scrollKey() const
{
    // The List values double as display type numbers here, so changing one can change the setting
    // in which the scroll place is kept.
    return DisplayTypes::scrollKey(int(m_list), DisplayTypes::Variant::EntityBound);
}

double StyleListModel::storedScrollFraction() const
{
    return ListScrollSetting::stored(m_scope, scrollKey());
}

bool StyleListModel::storeScrollFraction(double fraction)
{
    return ListScrollSetting::store(m_scope, scrollKey(), fraction);
}

int StyleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StyleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return m_impl->title(row(index.row()));
}

QString StyleListModel::uuidAt(int index) const
{
    if (index < 0 || index >= rowCount() || !row(index).record)
        return QString();
    return row(index).record->uuid();
}

qint64 StyleListModel::sortOrderAt(int index) const
{
    return index >= 0 && index < rowCount() ? m_impl->sortOrder(row(index)) : 0;
}

QString StyleListModel::actOfBoardBeat(int index) const
{
    return index >= 0 && index < rowCount() ? m_impl->actOf(row(index)) : QString();
}

QString StyleListModel::dragString(int index) const
{
    // The text is class name, UUID and row, so a project beat in row 2 starts with
    // "BeatSheetSection:" and ends with ":2". Rows that build made for a locked style cannot move
    // and give an empty string.
    if (index < 0 || index >= rowCount() || !row(index).canMove || !row(index).record)
        return QString();
    return QStringLiteral("%1:%2:%3")
        .arg(m_impl->className(row(index).kind), uuidAt(index))
        .arg(index);
}

StyleListModel::AddResult StyleListModel::addBeat()
{
    if (m_list != List::Beats)
        return AddResult::NothingToAdd;
    // One above the highest in the list puts the new beat last by sort order: 1, 2 and 7 give 8,
    // an empty list gives 1.
    qint64 highest = 0;
    for (int i = 0; i < rowCount(); ++i)
        highest = std::max(highest, sortOrderAt(i));
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    // The row is not marked saved, so deleting it later takes it out of the list without deleting
    // a record from the database.
    m_rows.push_back({RowKind::Beat, m_impl->newBeat(m_styleUUID, highest + 1), false, true});
    endInsertRows();
    return AddResult::Added;
}

StyleListModel::AddResult StyleListModel::addAct()
{
    if (m_list != List::ActsAndBoardBeats)
        return AddResult::NothingToAdd;
    // The last act row from the end up, the placeholder act aside.
    QString lastAct;
    // The placeholder's UUID is empty, so the loop passes it and goes on. With no real act lastAct
    // stays empty and nextAct gives the first one.
    for (int i = rowCount() - 1; i >= 0 && lastAct.isEmpty(); --i) {
        if (row(i).kind == RowKind::Act)
            lastAct = uuidAt(i);
    }
    std::shared_ptr<BaseDatabaseObject> act = m_impl->nextAct(lastAct);
    if (!act)
        return AddResult::NothingToAdd;
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    // The act is already in the database, hence saved; only the row is new. build finds acts
    // through board beats, so an act that gets none is gone from the list after a reload.
    m_rows.push_back({RowKind::Act, act, true, !m_locked});
    endInsertRows();
    return AddResult::Added;
}

StyleListModel::AddResult StyleListModel::addBoardBeat()
{
    if (m_list != List::ActsAndBoardBeats)
        return AddResult::NothingToAdd;
    QString act;
    qint64 highest = 0;
    // Ends with the last real act in row order and the highest sort order over all board beats,
    // not just that act's: 1 and 2 in the first act and 5 in the second give a new one at 6 in the
    // second.
    for (int i = 0; i < rowCount(); ++i) {
        if (row(i).kind == RowKind::Act && row(i).record)
            act = uuidAt(i);
        else if (row(i).kind == RowKind::BoardBeat)
            highest = std::max(highest, sortOrderAt(i));
    }
    if (act.isEmpty())
        return AddResult::NoAct;
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(
        {RowKind::BoardBeat, m_impl->newBoardBeat(m_styleUUID, act, highest + 1), false, true});
    endInsertRows();
    return AddResult::Added;
}

// Deletes in the database first and takes rows out only when that worked. After a failure, which
// may come when some records are already deleted, reload reads the list again, outside any begun
// row removal.
bool StyleListModel::deleteRow(const QString &uuid)
{
    int first = -1;
    for (int i = 0; i < rowCount() && first < 0; ++i) {
        if (uuidAt(i) == uuid)
            first = i;
    }
    if (first < 0)
        return false;
    // For an act at row 0, its board beats at 1 and 2 and another act at 3, last becomes 2.
    int last = first;
    if (row(first).kind == RowKind::Act) {
        // The act's own board beats follow it up to the next act row.
        while (last + 1 < rowCount() && row(last + 1).kind == RowKind::BoardBeat)
            ++last;
    }
    // The copies keep the records alive after the erase, as release still needs their UUIDs.
    std::vector<Row> removed(m_rows.begin() + first, m_rows.begin() + last + 1);
    if (!m_impl->deleteRecords(removed)) {
        reload();
        return false;
    }
    beginRemoveRows(QModelIndex(), first, last);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    m_impl->release(removed);
    endRemoveRows();
    return true;
}
