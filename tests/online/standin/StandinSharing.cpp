// The stand-in's publishing and sharing: projects, writers and invitations, change batches
// numbered in the order they arrive, and update files built from them, all passing through
// the blob store engine.
#include "StandinService.h"

#include "core/ChangeTexts.h"
#include "core/TextScrambler.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QUuid>

namespace {

// Applied to single fields and records here; answerEnvelope scrambles the finished result text
// again as a whole.
QString enc(const QString &text)
{
    return TextScrambler::stringWithEncryption(text);
}

// Undoes one layer of enc, so text that was scrambled twice needs two calls.
QString dec(const QString &text)
{
    return TextScrambler::stringWithDecryption(text);
}

const QString kSuccess = QStringLiteral("Success");
const QString kUnknown = QStringLiteral("Failure|-60026");
const QString kNotOwner = QStringLiteral("Failure|-60040");
const QString kStoreFailed = QStringLiteral("Failure|-60050");
// Opens every batch and update file, and is also what ChangeTexts builds the element separator and
// record end from. batchRecords skips it by its length of two characters, so a longer divider
// needs a change there.
const QString kDivider = QStringLiteral("+!");
// An invited partner may take the project once the owner has published since the invitation,
// so that the owner's batch carries the partner's writer row.
const QString kNotYetShared = QStringLiteral(
    "Failure|-60040|The project has not been published since you were invited. Ask its owner to "
    "publish it so that you will be able to access it.");

// The records of a change batch, each as its elements: kind, time, table, key, the rest.
std::vector<QStringList> batchRecords(const QString &text)
{
    // Text that doesn't start with the divider has no records. That covers the empty body which
    // parsePublishedFile stores for a publication.
    std::vector<QStringList> records;
    if (!text.startsWith(kDivider))
        return records;
    // Record ends are scrambled apart from the records, so the text is split at the scrambled
    // form, before anything is unscrambled.
    QStringList pieces = text.mid(2).split(enc(ChangeTexts::recordEnd(kDivider)));
    // What follows the last record end is not a record. With two records the split gives three
    // pieces, the third empty; with none it gives one empty piece, so there is always one to
    // remove.
    pieces.removeLast();
    // A record is scrambled as a whole, so its element separators can be found only after dec.
    for (const QString &piece : pieces)
        records.push_back(dec(piece).split(ChangeTexts::elementSeparator(kDivider)));
    return records;
}

} // namespace

bool StandinService::createSharingTables()
{
    // The later statements lean on these constraints. AUTOINCREMENT keeps batch numbers rising
    // across all stories and never reuses one, which "batch_id > ?" needs. The unique pair in
    // writers is what ON CONFLICT and OR IGNORE react to. granted defaults to 1, which the owner's
    // own row gets, while an invitation sets 0 itself.
    return m_database.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS projects (story_uuid TEXT PRIMARY KEY, owner TEXT, title TEXT,"
        " file_type INTEGER, project_type INTEGER, published TEXT, file_container TEXT,"
        " file_blob TEXT, base_batch INTEGER);"
        "CREATE TABLE IF NOT EXISTS writers (writer_id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " story_uuid TEXT, member_uuid TEXT, accepted INTEGER, granted INTEGER NOT NULL DEFAULT 1,"
        " UNIQUE (story_uuid, member_uuid));"
        "CREATE TABLE IF NOT EXISTS sync_batches (batch_id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " story_uuid TEXT, member_uuid TEXT, batch_uuid TEXT UNIQUE, body TEXT);"
        "CREATE TABLE IF NOT EXISTS sync_attachments (name TEXT PRIMARY KEY, bytes BLOB);"));
}

bool StandinService::setLatestVersion(const QString &version)
{
    return m_database.run(QStringLiteral("UPDATE meta SET value = ? WHERE key = 'version'"),
                          {version});
}

// Marks all writer rows of the story as granted, provided member is its owner. For another member
// the condition matches no row and the call still returns true, so a partner's batch passes
// through here without effect or failure.
bool StandinService::grantInvited(const QString &story, const QString &member)
{
    return m_database.run(QStringLiteral("UPDATE writers SET granted = 1 WHERE story_uuid = ? AND "
                                         "? = (SELECT owner FROM projects WHERE story_uuid = ?)"),
                          {story, member, story});
}

// An invitation that hasn't been accepted doesn't count. The owner passes this test as well,
// through the writer row that parsePublishedFile adds.
bool StandinService::isWriter(const QString &story, const QString &member)
{
    return !rows(QStringLiteral("SELECT 1 FROM writers WHERE story_uuid = ? AND member_uuid = ? "
                                "AND accepted = 1"),
                 1, {story, member})
                .empty();
}

// Uses m_blobs without a test; the check at the top of sharingAnswer covers the operations that
// come here.
QString StandinService::signedAddress(const QString &container, const QString &blob)
{
    QString query = m_blobs->containerQuery(container);
    // The ampersands are escaped inside the result text itself, so "a=1&b=2" is sent as
    // "a=1&amp;b=2". The envelope's own escaping comes on top of that, after scrambling.
    query.replace(QLatin1String("&"), QLatin1String("&amp;"));
    // host() already ends in the account name, so the container follows it directly in the path.
    return QStringLiteral("https://") + m_blobs->host() + QLatin1Char('/') + container
           + QLatin1Char('/') + blob + QLatin1Char('?') + query;
}

// The update file of the batches after a number: each batch's records in the layout partners
// read (no time; insert text and value scrambled once more), with the attachment files they
// name put into the container.
QString StandinService::updateFileText(const QString &story, qint64 after,
                                       const QString &container, qint64 *last,
                                       bool *othersIncluded, bool *ok)
{
    Q_UNUSED(othersIncluded);
    *ok = true;
    *last = after;
    const QString element = ChangeTexts::elementSeparator(kDivider);
    const QString recordEnd = enc(ChangeTexts::recordEnd(kDivider));
    // With no later batch the file is the divider alone, which is still a valid file without
    // records.
    QString file = kDivider;
    // Ascending order lets a later change to the same key follow the earlier one. *last moves on
    // with every batch read, even one with an empty body, so the client's next request starts
    // after it.
    for (const QStringList &batch : rows(QStringLiteral("SELECT batch_id, body FROM sync_batches "
                                                        "WHERE story_uuid = ? AND batch_id > ? "
                                                        "ORDER BY batch_id"),
                                         2, {story, after})) {
        *last = batch[0].toLongLong();
        for (const QStringList &e : batchRecords(batch[1])) {
            // Kind, time, table and key are elements 0 to 3 and are read by index below, so a
            // shorter record has to be left out.
            if (e.size() < 4)
                continue;
            const QString &kind = e[0];
            QString record = kind + element + e[2] + element + e[3];
            // An insert with the elements I, time, table, key, text becomes I, table, key,
            // enc(text). Since the whole record is scrambled below, the text ends up under two
            // layers.
            if (kind == QLatin1String("I")) {
                record += element + enc(e.value(4));
            } else if (kind == QLatin1String("U")) {
                // For an update element 4 stays plain within the record and element 5, the value,
                // gets the extra layer.
                record += element + e.value(4) + element + enc(e.value(5));
                // With either of these in element 4, the value is the name of an attachment, whose
                // bytes parseUpdateFile stored under that name.
                if (e.value(4) == QLatin1String("-999") || e.value(4) == QLatin1String("-998")) {
                    Statement read(m_database, QStringLiteral("SELECT bytes FROM "
                                                              "sync_attachments WHERE name = ?"));
                    read.bind(1, e.value(5));
                    // A put that doesn't answer 201 turns *ok false for good: the && then skips
                    // the remaining puts, and the caller gives up on the file. A name without a
                    // stored row leaves *ok as it was.
                    if (read.stepRow())
                        *ok = *ok
                              && m_blobs->put(container, e.value(5), read.columnBlob(0)).status
                                     == 201;
                }
            }
            // recordEnd is already scrambled, so it is appended outside enc; batchRecords expects
            // the same layout in uploaded batches.
            file += enc(record) + recordEnd;
        }
    }
    return file;
}

QString StandinService::sharingAnswer(ServiceOperation operation, const QStringList &items)
{
    using Op = ServiceOperation;
    const QString bar = QStringLiteral("|");
    // These five operations need the store and stop here when no engine is set or running. The
    // others work from the database alone and carry on, so projects and invitations can still be
    // listed and answered.
    if (!m_blobs || m_blobs->host().isEmpty()) {
        switch (operation) {
        case Op::prepareToPublishProject:
        case Op::prepareToSendUpdate:
        case Op::parsePublishedFile:
        case Op::parseUpdateFile:
        case Op::requestUpdates:
            return kStoreFailed;
        default:
            break;
        }
    }
    switch (operation) {
    case Op::prepareToPublishProject: {
        // Items: member, story, title, container, file type, project type.
        const QString member = items.value(1), story = items.value(2), container = items.value(4);
        if (rows(QStringLiteral("SELECT 1 FROM accounts WHERE member_uuid = ?"), 1, {member})
                .empty())
            return kUnknown;
        // A story without a project row belongs to nobody yet, and the member who prepares it
        // first becomes its owner. From then on other members are turned away.
        const auto owner =
            rows(QStringLiteral("SELECT owner FROM projects WHERE story_uuid = ?"), 1, {story});
        if (!owner.empty() && owner[0][0] != member)
            return kNotOwner;
        if (m_blobs->createContainer(container).status != 201)
            return kStoreFailed;
        // A new project starts with an empty file_blob and base batch 0. The empty name keeps it
        // out of getWriterProjects and closed to invitations until parsePublishedFile records the
        // upload. When the story is already there, only its title changes, so the file published
        // earlier stays in use meanwhile.
        if (!m_database.run(
                QStringLiteral("INSERT INTO projects VALUES (?, ?, ?, ?, ?, ?, '', '', 0)"
                               " ON CONFLICT (story_uuid) DO UPDATE SET title = "
                               "excluded.title"),
                {story, member, items.value(3), items.value(5).toLongLong(),
                 items.value(6).toLongLong(),
                 QDateTime::currentDateTimeUtc().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))}))
            return QStringLiteral("Failure|-60001");
        return kSuccess + bar + signedAddress(container, QStringLiteral("project"));
    }
    case Op::parsePublishedFile: {
        // Items: story, batch UUID, member, container, file UUID, file UUID.
        const QString story = items.value(1), member = items.value(3);
        const QString container = items.value(4), blob = items.value(5);
        if (rows(QStringLiteral("SELECT 1 FROM projects WHERE story_uuid = ? AND owner = ?"), 1,
                 {story, member})
                .empty())
            return kNotOwner;
        // The download shows that the file really arrived before the project is pointed at it; the
        // bytes themselves aren't kept here.
        if (m_blobs->get(container, blob).status != 200)
            return kStoreFailed;
        // The publication takes a batch number of its own through a row with an empty body, and
        // MAX(batch_id) then picks up that row. If the last batch was 6, the publication is 7, and
        // a first download receives the file plus the batches from 8 on. The insert must therefore
        // come before the update. Granting comes last, once the project and the owner's writer row
        // are in place.
        const bool ok =
            m_database.run(QStringLiteral("INSERT INTO sync_batches (story_uuid, member_uuid, "
                                          "batch_uuid, body) VALUES (?, ?, ?, '')"),
                           {story, member, items.value(2)})
            && m_database.run(
                QStringLiteral("UPDATE projects SET file_container = ?, file_blob = ?,"
                               " base_batch = (SELECT MAX(batch_id) FROM "
                               "sync_batches) WHERE story_uuid = ?"),
                {container, blob, story})
            && m_database.run(QStringLiteral("INSERT INTO writers (story_uuid, member_uuid, "
                                             "accepted) VALUES (?, ?, 1) ON CONFLICT DO UPDATE SET"
                                             " accepted = 1"),
                              {story, member})
            && grantInvited(story, member);
        if (!ok)
            return QStringLiteral("Failure|-60001");
        // The owner check above has found this project, so the query has a row to index.
        return kSuccess + bar
               + rows(QStringLiteral("SELECT base_batch FROM projects WHERE story_uuid = ?"), 1,
                      {story})[0][0];
    }
    case Op::prepareToSendUpdate: {
        // Items: member, story, container.
        if (!isWriter(items.value(2), items.value(1)))
            return kUnknown;
        if (m_blobs->createContainer(items.value(3)).status != 201)
            return kStoreFailed;
        return kSuccess + bar + signedAddress(items.value(3), QStringLiteral("batch"));
    }
    case Op::parseUpdateFile: {
        // Items: story, batch UUID, member, container, file UUID. A batch is taken once: sent
        // again under its UUID it answers the number it got.
        const QString story = items.value(1), batchUUID = items.value(2), member = items.value(3);
        if (!isWriter(story, member))
            return kUnknown;
        // This comes before the store is asked, so a repeated batch gets its number even if its
        // uploaded files are gone, and no second row is made.
        const auto taken = rows(QStringLiteral("SELECT batch_id FROM sync_batches WHERE "
                                               "batch_uuid = ?"),
                                1, {batchUUID});
        if (!taken.empty())
            return kSuccess + bar + taken[0][0];
        const BlobEngine::Reply got = m_blobs->get(items.value(4), items.value(5));
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(got.body);
        // The three tests catch a failed download, bytes that aren't UTF-8, and a text that isn't
        // a batch. The decoder's state is valid here because text was built first.
        if (got.status != 200 || decoder.hasError() || !text.startsWith(kDivider))
            return kStoreFailed;
        // Attachments are stored before the batch row. If one is missing the batch isn't recorded,
        // so partners are never sent it, and the client can send it again; REPLACE accepts the
        // files that were already stored.
        for (const QStringList &e : batchRecords(text)) {
            if (e.value(0) == QLatin1String("U")
                && (e.value(4) == QLatin1String("-999") || e.value(4) == QLatin1String("-998"))) {
                const BlobEngine::Reply file = m_blobs->get(items.value(4), e.value(5));
                if (file.status != 200
                    || !m_database.run(QStringLiteral("INSERT OR REPLACE INTO sync_attachments "
                                                      "VALUES (?, ?)"),
                                       {e.value(5), file.body}))
                    return kStoreFailed;
            }
        }
        // The body is kept scrambled, just as it was uploaded, and batchRecords takes it apart
        // again when an update file is built. A batch from the owner also opens the project to
        // invited partners.
        if (!m_database.run(QStringLiteral("INSERT INTO sync_batches (story_uuid, member_uuid, "
                                           "batch_uuid, body) VALUES (?, ?, ?, ?)"),
                            {story, member, batchUUID, text})
            || !grantInvited(story, member))
            return QStringLiteral("Failure|-60001");
        // Looking the number up by batch UUID gives the same answer that a repeated request gets
        // above.
        return kSuccess + bar
               + rows(QStringLiteral("SELECT batch_id FROM sync_batches WHERE batch_uuid = ?"), 1,
                      {batchUUID})[0][0];
    }
    case Op::requestUpdates: {
        // Items: member, story, last uploaded, last downloaded, container, file UUID.
        const QString member = items.value(1), story = items.value(2);
        const qint64 downloaded = items.value(4).toLongLong();
        const QString container = items.value(5), fileName = items.value(6);
        if (!isWriter(story, member))
            return kUnknown;
        const auto project = rows(QStringLiteral("SELECT file_container, file_blob, base_batch "
                                                 "FROM projects WHERE story_uuid = ?"),
                                  3, {story});
        if (project.empty())
            return kUnknown;
        // A downloaded number of 0 means the member has no copy yet. Such a member is held back
        // while granted is 0, which lasts until the owner next publishes or sends a batch.
        if (downloaded == 0
            && !rows(QStringLiteral("SELECT 1 FROM writers WHERE story_uuid = ? AND member_uuid = ? "
                                    "AND granted = 0"),
                     1, {story, member})
                    .empty())
            return kNotYetShared;
        // With base batch 7, a first download starts after 7 because the published file holds what
        // came before; a member who has reached 9 starts after 9.
        const qint64 after = downloaded > 0 ? downloaded : project[0][2].toLongLong();
        // Nothing waits while every later batch is this member's own.
        if (downloaded > 0
            && rows(QStringLiteral(
                        "SELECT 1 FROM sync_batches WHERE story_uuid = ? AND batch_id > ?"
                        " AND member_uuid != ?"),
                    1, {story, after, member})
                   .empty())
            return kSuccess + QStringLiteral("|-60063");
        // The files of this answer get a container of their own, which the client has deleted
        // afterwards through doneDownloadingUpdates.
        if (m_blobs->createContainer(container).status != 201)
            return kStoreFailed;
        qint64 last = 0;
        bool ok = false;
        bool others = false;
        // The file also contains the member's own batches in that range, and last becomes the
        // highest number in it, or stays at after when there are none.
        QString file = updateFileText(story, after, container, &last, &others, &ok);
        // A file that is just the divider is left whole. Otherwise the cut falls at the end of the
        // last record, so a reader can tell that the file is incomplete.
        if (m_truncateUpdateFiles && file.size() > kDivider.size())
            file.chop(3);
        // ok is tested first, so an update file whose attachments couldn't be stored is not put
        // into the container.
        if (!ok || m_blobs->put(container, fileName, file.toUtf8()).status != 201)
            return kStoreFailed;
        QString published;
        // A first download also needs the published file, which is copied under its own name into
        // the same container, so one signature covers both. For later downloads the name stays
        // empty and the answer ends in "|".
        if (downloaded == 0) {
            const BlobEngine::Reply base = m_blobs->get(project[0][0], project[0][1]);
            if (base.status != 200
                || m_blobs->put(container, project[0][1], base.body).status != 201)
                return kStoreFailed;
            published = project[0][1];
        }
        return kSuccess + bar + signedAddress(container, fileName) + bar + QString::number(last)
               + bar + published;
    }
    case Op::doneDownloadingUpdates:
        // This operation isn't stopped by the check at the top, so it has to test the pointer
        // itself.
        if (m_blobs)
            m_blobs->deleteContainer(items.value(1));
        return kSuccess;
    case Op::anyDataUpdates: {
        // Items: story, last downloaded, member.
        if (!isWriter(items.value(1), items.value(3)))
            return kUnknown;
        // Publications have an empty body and aren't counted, nor are the member's own batches. If
        // a partner has sent 8 and 10 and this member 9, a member who has downloaded up to 7 is
        // told 2.
        const auto count = rows(QStringLiteral("SELECT COUNT(*) FROM sync_batches WHERE story_uuid"
                                               " = ? AND batch_id > ? AND member_uuid != ? AND "
                                               "body != ''"),
                                1, {items.value(1), items.value(2).toLongLong(), items.value(3)});
        return kSuccess + bar + (count.empty() ? QStringLiteral("0") : count[0][0]);
    }
    case Op::getWriterProjects: {
        QStringList records;
        // Projects that were prepared but never published have an empty file_blob and are left
        // out, as are invitations still open.
        for (QStringList row :
             rows(QStringLiteral("SELECT p.rowid, p.title, p.published, "
                                 "p.file_type, p.project_type, p.story_uuid FROM "
                                 "projects p JOIN writers w ON w.story_uuid = "
                                 "p.story_uuid WHERE w.member_uuid = ? AND "
                                 "w.accepted = 1 AND p.file_blob != '' ORDER BY "
                                 "p.title"),
                  6, {items.value(1)})) {
            // Only the title gets its own layer of scrambling; the other fields are sent as
            // stored. Records are joined with "|" and their fields with "^", and an empty list
            // reads "Success|".
            row[1] = enc(row[1]);
            records << row.join(QLatin1Char('^'));
        }
        return kSuccess + bar + records.join(bar);
    }
    case Op::getUnacceptedInvitations: {
        QStringList records;
        // The first field, writer_id, is what the client sends back as item 1 to accept or reject
        // the invitation.
        for (QStringList row :
             rows(QStringLiteral("SELECT w.writer_id, p.title, p.file_type, "
                                 "p.project_type, p.published, p.story_uuid FROM "
                                 "projects p JOIN writers w ON w.story_uuid = "
                                 "p.story_uuid WHERE w.member_uuid = ? AND "
                                 "w.accepted = 0 ORDER BY w.writer_id"),
                  6, {items.value(1)})) {
            row[1] = enc(row[1]);
            records << row.join(QLatin1Char('^'));
        }
        return kSuccess + bar + records.join(bar);
    }
    case Op::inviteWritingPartner: {
        // Items: member, story, the invitee's user name.
        if (rows(QStringLiteral("SELECT 1 FROM projects WHERE story_uuid = ? AND owner = ? AND "
                                "file_blob != ''"),
                 1, {items.value(2), items.value(1)})
                .empty())
            return kNotOwner;
        const auto found = rows(QStringLiteral("SELECT member_uuid, first_name, last_name, email "
                                               "FROM accounts WHERE username = ?"),
                                4, {items.value(3)});
        if (found.empty())
            return kUnknown;
        const QStringList &a = found.front();
        // Both flags start at 0, so the partner must accept and the owner must publish or send a
        // batch before a first download works. Inviting someone who already has a writer row
        // changes nothing in it, and the answer is the same.
        if (!m_database.run(
                QStringLiteral("INSERT OR IGNORE INTO writers (story_uuid, member_uuid,"
                               " accepted, granted) VALUES (?, ?, 0, 0)"),
                {items.value(2), a[0]}))
            return QStringLiteral("Failure|-60001");
        return kSuccess + bar + a[0] + bar + enc(a[1]) + bar + enc(a[2]) + bar + enc(a[3]);
    }
    case Op::acceptInvitation:
    case Op::rejectInvitation: {
        // Items: writing-partner id, member, story.
        const QString sql =
            operation == Op::acceptInvitation
                ? QStringLiteral("UPDATE writers SET accepted = 1 WHERE writer_id = "
                                 "? AND member_uuid = ? AND story_uuid = ? AND "
                                 "accepted = 0")
                : QStringLiteral("DELETE FROM writers WHERE writer_id = ? AND "
                                 "member_uuid = ? AND story_uuid = ? AND "
                                 "accepted = 0");
        // The id, member and story must all belong to the same row, so one member can't answer
        // another's invitation with its id alone. Accepting leaves granted untouched.
        if (!m_database.run(sql, {items.value(1).toLongLong(), items.value(2), items.value(3)}))
            return QStringLiteral("Failure|-60001");
        // Since the row must still have accepted = 0, a second acceptance, or a rejection after
        // accepting, changes no row and is answered with kUnknown.
        return m_database.changes() == 1 ? kSuccess : kUnknown;
    }
    case Op::removeWritingPartner: {
        // Items: story, the removed partner's member UUID; the owner stays.
        if (!m_database.run(QStringLiteral("DELETE FROM writers WHERE story_uuid = ? AND "
                                           "member_uuid = ? AND member_uuid != (SELECT owner FROM "
                                           "projects WHERE story_uuid = ?)"),
                            {items.value(1), items.value(2), items.value(1)}))
            return QStringLiteral("Failure|-60001");
        // The owner's row is excluded in the statement itself, so trying to remove the owner
        // changes nothing and gives kUnknown, just as for someone who isn't a writer.
        return m_database.changes() == 1 ? kSuccess : kUnknown;
    }
    default:
        return QStringLiteral("Failure|-60001");
    }
}
