#include "viewmodels/cards/CardFollower.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/ProjectRecords.h"
#include "session/ProjectSession.h"
#include "viewmodels/cards/PictureChanges.h"

#include <algorithm>

namespace {

// The record of the row, cached or read from the file; nullptr when the row
// cannot be read.
RecordPointer recordOf(Story &project, int table, const QString &key)
{
    // The project's own row is the project object (held without a count).
    if (key == project.uuid() && table == project.tableInfo().number())
        return RecordPointer(RecordPointer(), &project);
    switch (table) {
#define QM_TABLE(number, table, recordClass, keyColumn)                                            \
    case number:                                                                                   \
        return records<recordClass>(project).getForUUID(key);
#include "core/tables.def"
    default:
        return nullptr;
    }
}

// The table that holds the key: the one whose cache holds it, else the first
// whose file rows do (a record leaves its cache once no list retains it, and
// a project opened afresh has cached nothing yet); -1 for none.
int tableHolding(Story &project, const QString &key)
{
    if (key == project.uuid())
        return project.tableInfo().number();
    const auto &tables = project.tables().creationOrder();
    for (const TableInfo *table : tables) {
        if (project.cache(*table).find(key))
            return table->number();
    }
    for (const TableInfo *table : tables) {
        if (project.readRowByKey(table->selectByKeySql(), key, [](const Statement &) {}))
            return table->number();
    }
    return -1;
}

} // namespace

CardFollower::~CardFollower()
{
    clear();
}

void CardFollower::followRecord(ProjectSession *session, const QString &key,
                                std::function<void()> changed)
{
    if (session && !key.isEmpty())
        followKey(*session, key, tableHolding(session->project(), key), std::move(changed));
}

void CardFollower::followKey(ProjectSession &session, const QString &key, int table,
                             std::function<void()> changed)
{
    m_session = &session;
    auto record = std::make_shared<Record>(Record{table, key, std::nullopt, true});
    m_records.push_back(record);
    m_subscriptions.push_back(session.subscribeRecord(
        Follower::CardRecord, this, key,
        [this, record, changed = std::move(changed)](const MatchedChanges &changes) {
            if (record->table < 0 && !changes.rows.empty())
                record->table = changes.rows.front()->table;
            reread(*record);
            if (changed)
                changed();
        }));
}

void CardFollower::followRow(ProjectSession *session, int table, const QString &key,
                             std::function<void()> changed)
{
    if (!session || key.isEmpty())
        return;
    m_session = session;
    auto record = std::make_shared<Record>(Record{table, key, std::nullopt, false});
    m_records.push_back(record);
    m_subscriptions.push_back(session->subscribeKey(
        Follower::CardRow, this, table, key,
        [this, record, changed = std::move(changed)](const MatchedChanges &) {
            reread(*record);
            if (changed)
                changed();
        }));
}

void CardFollower::followPrimaryImage(ProjectSession *session, qint64 entityType,
                                      const QString &key, std::function<void()> changed)
{
    // By entity type: 1 to 4 the story-world objects, 7 a scene card.
    if (!session || key.isEmpty() || !((entityType >= 1 && entityType <= 4) || entityType == 7))
        return;
    m_session = session;
    auto picture = std::make_shared<Picture>(Picture{entityType, key, std::nullopt});
    m_pictures.push_back(picture);
    Story &project = session->project();
    m_subscriptions.push_back(session->subscribe(
        Follower::CardPicture, this, {EntityAttachment::kTableNumber},
        [this, &project, picture, changed = std::move(changed)](const MatchedChanges &changes) {
            if (!PictureChanges::mayChangePrimaryImage(project, changes, picture->key))
                return;
            reread(*picture);
            if (changed)
                changed();
        }));
}

void CardFollower::followAttachmentDeletions(ProjectSession *session, std::function<void()> deleted)
{
    if (!session)
        return;
    m_session = session;
    m_subscriptions.push_back(session->subscribe(
        Follower::CardPictureDeletions, this, {Attachment::kTableNumber, EntityAttachment::kTableNumber},
        [this, deleted = std::move(deleted)](const MatchedChanges &changes) {
            if (!changes.any([](const RecordChangeRow &row) { return row.change == RecordChange::Deleted; }))
                return;
            for (const std::shared_ptr<Picture> &picture : m_pictures)
                reread(*picture);
            if (deleted)
                deleted();
        }));
}

void CardFollower::clear()
{
    if (m_session) {
        for (int id : m_subscriptions)
            m_session->unsubscribe(id);
    }
    m_subscriptions.clear();
    m_records.clear();
    m_pictures.clear();
}

void CardFollower::reread(Record &record) const
{
    if (record.texts)
        record.texts = textsOf(record);
}

void CardFollower::reread(Picture &picture) const
{
    if (picture.attachment)
        picture.attachment = pictureOf(picture);
}

QStringList CardFollower::textsOf(const Record &record) const
{
    if (!m_session)
        return {};
    Story &project = m_session->project();
    const int table = record.table >= 0 ? record.table : tableHolding(project, record.key);
    const RecordPointer row = table >= 0 ? recordOf(project, table, record.key) : nullptr;
    if (!row)
        return {QStringLiteral("(not read)")};
    // The texts a card shows: its text columns but the keys and links.
    QStringList texts{QString::number(row->deletedFlag())};
    const TableInfo &info = row->tableInfo();
    for (int column : info.valueColumns()) {
        if (info.dataTypeForColumnNumber(column) == DataType::Text
            && !info.columnNameForColumnNumber(column).endsWith(QLatin1String("UUID")))
            texts << row->valueText(column);
    }
    return texts;
}

QString CardFollower::pictureOf(const Picture &picture) const
{
    if (!m_session)
        return {};
    const auto attachment =
        Attachment::getPrimaryImageAttachmentForEntityUUID(m_session->project(), picture.key);
    return attachment ? attachment->uuid() : QStringLiteral("none");
}

QStringList CardFollower::snapshot() const
{
    QStringList lines;
    for (const std::shared_ptr<Record> &record : m_records) {
        if (!record->texts)
            record->texts = textsOf(*record);
        lines << record->key + QLatin1Char(' ') + record->texts->join(QLatin1Char('|'));
    }
    for (const std::shared_ptr<Picture> &picture : m_pictures) {
        if (!picture->attachment)
            picture->attachment = pictureOf(*picture);
        lines << QStringLiteral("picture %1 %2").arg(picture->key, *picture->attachment);
    }
    return lines;
}

std::unique_ptr<QObject> CardFollower::buildOn(ProjectSession &session) const
{
    auto built = std::make_unique<CardFollower>();
    for (const std::shared_ptr<Record> &record : m_records) {
        // A key in any table is read from the table this project found it in.
        if (record->anyTable)
            built->followKey(session, record->key, record->table, {});
        else
            built->followRow(&session, record->table, record->key, {});
    }
    for (const std::shared_ptr<Picture> &picture : m_pictures)
        built->followPrimaryImage(&session, picture->entityType, picture->key, {});
    return built;
}
