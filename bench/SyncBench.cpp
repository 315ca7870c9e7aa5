// Change sync figures.
//
// Apply: an update file of 1,000 changes (inserts, updates and deletes over 12 tables) applied
// to the feature-sized project, beside the same 1,000 changes as bare prepared sqlite3
// statements in one transaction; both on fresh copies of the same file.
//
// Publish: 1,000 logged changes pushed through the sync run (version gate, batch, prepare, PUT,
// parse, the fetch that finds nothing) against the stand-in and the blob store engine, beside
// the same five exchanges made bare, a bare PUT of the same batch bytes to the engine, and the
// writing of the batch alone (goal: the push within 1.3 times the bare exchanges).
//
// Fetch: a partner's copy downloading the owner's 1,000 changes through the sync run (version
// gate, request, GET of the update file, apply on the worker, cleanup), beside the same four
// exchanges made bare with the same 1,000 changes written as bare statements in one
// transaction (goal: within 1.5 times). Both start from the partner's file as it was before.
//
// The program starts the stand-in and the engine with the tests' fixture scripts and stops them
// at the end.
#include "FeatureProject.h"

#include "core/ChangeTexts.h"
#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "core/TextScrambler.h"
#include "online/ServiceClient.h"
#include "online/sync/BlobStore.h"
#include "online/sync/ChangeBatch.h"
#include "online/sync/ProjectDownload.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"
#include "online/sync/UpdateApply.h"
#include "projectfile/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <map>

#include <sqlite3.h>

namespace {

// The order decides what happens to each table. The fixture takes table i % 12 and kind i % 3, and
// as 12 is a multiple of 3 a table always meets the same kind: tblSceneCard, tblEntityFact,
// tblSetup and tblScriptVersionParagraph are due updates, the tables one place after each of them
// inserts, and those two places after deletes.
const char *const kTables[] = {"tblSceneCard",     "tblCharacter",
                               "tblNote",          "tblEntityFact",
                               "tblEntityNote",    "tblEntityTracking",
                               "tblSetup",         "tblPayoff",
                               "tblBoardEntity",   "tblScriptVersionParagraph",
                               "tblSceneLocation", "tblThing"};

struct Change {
    QChar kind;
    const TableInfo *table;
    QString key;
    int column; // "U" and "I": the text column set
    QString value;
};

// The first text column of a table that is no key.
int textColumn(const TableInfo &table)
{
    // Column 1 is passed over, and so is a text column whose name ends in UUID, since a made-up
    // text there would overwrite a key. The result is -1 when the table has no other text column.
    for (int number = 2; number < table.columnCount(); ++number) {
        if (table.dataTypeForColumnNumber(number) == DataType::Text
            && !table.columnNameForColumnNumber(number).endsWith(QLatin1String("UUID")))
            return number;
    }
    return -1;
}

// One set of changes in two forms: a list for the bare statements and the bytes of an update file
// for UpdateApply. The project itself is only read; the benchmarks write to copies of it.
struct ApplyFixture {
    FeatureProject::TemporaryFile project;
    std::vector<Change> changes;
    QByteArray updateFile;

    ApplyFixture()
    {
        Database database;
        database.open(project.path(), Database::Mode::ReadOnly);
        const TableSet &tables = StoryDatabaseTables::tableSet();
        // The loop counts the changes made and not i, because a delete that finds no row adds
        // nothing. It still ends, as every third i is an insert, which needs no existing row.
        for (int i = 0; int(changes.size()) < 1000; ++i) {
            const TableInfo *table = tables.tableForName(QLatin1String(kTables[i % 12]));
            const int column = textColumn(*table);
            Statement keys(database,
                           QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?")
                               .arg(table->keyColumn(), table->name()));
            // The offset grows by one after each round of 12 tables, so no row is picked twice: i
            // = 2 takes the first key of tblNote, i = 14 the second, i = 26 the third. Past a
            // table's last row the key is empty.
            keys.bind(1, qint64(i / 12));
            const QString key = keys.stepRow() ? keys.columnText(0) : QString();
            switch (i % 3) {
            case 0:
                if (!key.isEmpty()) {
                    changes.push_back({QLatin1Char('U'), table, key, column,
                                       QStringLiteral("changed %1").arg(i)});
                    break;
                }
                // A table with too few rows to update gets a new row instead, so its turn still
                // yields a change.
                [[fallthrough]];
            case 1:
                changes.push_back({QLatin1Char('I'), table,
                                   QUuid::createUuid().toString(QUuid::WithoutBraces), column,
                                   QStringLiteral("new %1").arg(i)});
                break;
            default:
                if (!key.isEmpty())
                    changes.push_back({QLatin1Char('D'), table, key, 0, QString()});
            }
        }
        // A record is its kind, table number and key, joined by the separator. An update adds the
        // column number and the scrambled value as two more elements; an insert adds a single one,
        // in which column number, <v+!> and value are scrambled together. For i = 1 that element
        // holds the number of tblCharacter's text column, <v+!> and "new 1".
        const QString e = ChangeTexts::elementSeparator(QStringLiteral("+!"));
        const QString end = TextScrambler::stringWithEncryption(QStringLiteral("<r+!>"));
        QString text = QStringLiteral("+!");
        for (const Change &c : changes) {
            QString record = QString(c.kind) + e + QString::number(c.table->number()) + e + c.key;
            if (c.kind == QLatin1Char('U'))
                record += e + QString::number(c.column) + e
                          + TextScrambler::stringWithEncryption(c.value);
            else if (c.kind == QLatin1Char('I'))
                record += e
                          + TextScrambler::stringWithEncryption(
                              QString::number(c.column) + QStringLiteral("<v+!>") + c.value);
            // The whole record is scrambled once more, values included. The end mark, scrambled
            // apart from it, follows every record, the last one too.
            text += TextScrambler::stringWithEncryption(record) + end;
        }
        updateFile = text.toUtf8();
    }
    QString freshCopy()
    {
        // QFile::copy refuses to write over an existing file, so the copy of the iteration before
        // has to go first.
        const QString copy = project.besideIt(QStringLiteral("copy.qmkiv"));
        QFile::remove(copy);
        QFile::copy(project.path(), copy);
        return copy;
    }
};

ApplyFixture &applyFixture()
{
    // Built when the first of the two benchmarks asks for it, ahead of its timed loop, and then
    // shared, so both apply the same 1,000 changes with the same generated keys.
    static ApplyFixture fixture;
    return fixture;
}

void BM_ApplyUpdateFile(benchmark::State &state)
{
    ApplyFixture &fixture = applyFixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = fixture.freshCopy();
        state.ResumeTiming();
        // Opening, parsing, applying and closing are all timed, to match the open, the statements
        // and the close on the bare side.
        Database database;
        database.open(copy, Database::Mode::ReadWrite);
        const UpdateFile::Content content = UpdateFile::read(fixture.updateFile);
        UpdateApply::Options options;
        options.lastBatch = 7;
        const UpdateApply::Result result = UpdateApply::apply(database, content, {}, options);
        // Changes passed over would make the update look fast, so the number applied must equal
        // the length of the list.
        if (!result.ok || result.applied != int(fixture.changes.size()))
            state.SkipWithError("the update was not applied whole");
        database.close();
    }
}

void BM_BareStatements(benchmark::State &state)
{
    ApplyFixture &fixture = applyFixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = fixture.freshCopy();
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // One transaction around everything spares a commit per change. IMMEDIATE takes the write
        // lock here and not at the first write.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Change &c : fixture.changes) {
            const QString name = c.table->name();
            const QString key = c.table->keyColumn();
            // Table and column names cannot be bound as parameters, so they are written into the
            // SQL and a statement is prepared for each change. A delete only sets DeletedFlag; the
            // row stays in its table.
            QString sql;
            if (c.kind == QLatin1Char('U'))
                sql = QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                          .arg(name, c.table->columnNameForColumnNumber(c.column), key);
            else if (c.kind == QLatin1Char('I'))
                sql = QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (?,?)")
                          .arg(name, key, c.table->columnNameForColumnNumber(c.column));
            else
                sql = QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2=?").arg(name, key);
            sqlite3_stmt *statement = nullptr;
            const QByteArray text = sql.toUtf8();
            sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
            const QByteArray k = c.key.toUtf8();
            const QByteArray v = c.value.toUtf8();
            // The parameters follow the order of the question marks: value then key for an update,
            // key then value for an insert, the key alone for a delete.
            if (c.kind == QLatin1Char('U')) {
                sqlite3_bind_text(statement, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(statement, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text(statement, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
                if (c.kind == QLatin1Char('I'))
                    sqlite3_bind_text(statement, 2, v.constData(), int(v.size()),
                                      SQLITE_TRANSIENT);
            }
            sqlite3_step(statement);
            sqlite3_finalize(statement);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// ---- publishing against the stand-in and the engine ----------------------------------------

class Services
{
public:
    Services()
    {
        m_folder = m_dir.filePath(QStringLiteral("standin"));
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(QM_STANDIN_SCRIPT), QStringLiteral("start"), m_folder,
                           QStringLiteral(QM_STANDIN_BINARY)});
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(QM_BLOBSTORE_SCRIPT), QStringLiteral("start"),
                           blobFolder(), QDir(m_folder).filePath(QStringLiteral("server.pem")),
                           QDir(m_folder).filePath(QStringLiteral("server.key"))});
        client = std::make_unique<ServiceClient>(
            ServiceEndpoint::fromAddress(QStringLiteral("https://127.0.0.1:") + read(m_folder)),
            QDir(m_folder).filePath(QStringLiteral("ca.pem")));
        blobHost = QStringLiteral("127.0.0.1:") + read(blobFolder())
                   + QStringLiteral("/devstoreaccount1");
    }
    // The client goes first, then the two services in the reverse order of their start. This body
    // runs before m_dir is destroyed, so the folders named to the stop scripts still exist.
    ~Services()
    {
        client.reset();
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral(QM_BLOBSTORE_SCRIPT),
                                                   QStringLiteral("stop"), blobFolder()});
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(QM_STANDIN_SCRIPT), QStringLiteral("stop"), m_folder});
    }
    // Makes the asynchronous call blocking: a local event loop runs until the callback has stored
    // the reply. If the loop ends without one, a default ServiceReply comes back.
    ServiceReply call(ServiceOperation operation, const ServiceValues &values)
    {
        std::optional<ServiceReply> reply;
        QEventLoop loop;
        client->call(operation, values, &loop, [&](const ServiceReply &r) {
            reply = r;
            loop.quit();
        });
        loop.exec();
        return reply.value_or(ServiceReply());
    }

    std::unique_ptr<ServiceClient> client;
    QString blobHost;

private:
    static QString read(const QString &folder)
    {
        // An unreadable port file gives an empty text and no error here; the fixtures judge
        // whether the services work by their first publish.
        QFile port(QDir(folder).filePath(QStringLiteral("port")));
        return port.open(QIODevice::ReadOnly) ? QString::fromLatin1(port.readAll().trimmed())
                                              : QString();
    }
    QString blobFolder() const { return QDir(m_folder).filePath(QStringLiteral("blobstore")); }

    QTemporaryDir m_dir;
    QString m_folder;
};

// Each step's mean wall time in milliseconds, named by its first 24 characters (a sync run's
// progress text, or a bare exchange's name).
void reportSteps(benchmark::State &state, const std::map<QString, double> &steps)
{
    // The counter divides the summed time by the iterations: 250 ms over 50 iterations shows as 5.
    // Texts must differ within their first 24 characters, since the cut text is the counter's key
    // and a second one would replace the first.
    for (const auto &[text, milliseconds] : steps)
        state.counters[text.left(24).toStdString()] =
            benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
}

// The bare exchanges of an iteration, each timed under its name.
class TimedSteps
{
public:
    // Passes the exchange's own result on, so that calls can be chained with && and the first
    // failure stops the rest. The time is added whether the exchange succeeded or not, summed over
    // the iterations under the step's name; 2,500,000 ns add 2.5.
    template <class Exchange>
    bool operator()(const char *step, const Exchange &exchange)
    {
        QElapsedTimer clock;
        clock.start();
        const bool ok = exchange();
        totals[QLatin1String(step)] += double(clock.nsecsElapsed()) / 1e6;
        return ok;
    }
    std::map<QString, double> totals;
};

// Waits for a bare request's reply and lets it go; its HTTP status and body.
std::pair<int, QByteArray> finish(QNetworkReply *reply)
{
    // The status is 0 when no HTTP answer came, as with a refused connection, so a caller
    // comparing it with 200 or 201 counts that as a failure too. The reply is deleted here and
    // must not be used afterwards.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    delete reply;
    return {status, body};
}

// A new project file with its schema, a main story and 1,000 notes, opened.
std::unique_ptr<ProjectFile> newNotesProject(const QString &path, const QString &storyUUID)
{
    {
        // The block ends this Database's life before ProjectFile opens the same path. The keys run
        // from note-0 to note-999, and both logNoteChanges and the bare fetch address the notes by
        // these names.
        Database database;
        database.open(path);
        StoryDatabaseTables::createTablesInDatabase(database);
        StoryDatabaseTables::updateTablesInDatabase(database);
        database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, Title) VALUES (?, 'Bench')"),
                     {storyUUID});
        Transaction transaction(database);
        for (int i = 0; i < 1000; ++i)
            database.run(QStringLiteral("INSERT INTO tblNote (NoteUUID, Title) VALUES (?, 'n')"),
                         {QStringLiteral("note-%1").arg(i)});
        transaction.commit();
    }
    return ProjectFile::open(path);
}

// Runs a sync command to its end; a run whose file changed opens it again. steps: when
// given, the time from each step's progress text to the next, by text.
SyncOutcome runSync(std::unique_ptr<ProjectFile> &project, Services &services,
                    const SyncAccount &account, void (ProjectSync::*command)(),
                    std::map<QString, double> *steps)
{
    // The caller's pointer may be replaced during a run, so a reference to its story or database
    // taken before must not be used after. It must not be null on entry, since it is dereferenced
    // at once.
    std::optional<SyncOutcome> outcome;
    {
        // sync works on *project, so the block ends its life before the file is closed below. loop
        // is the context of both connections and is destroyed ahead of sync, which cuts them.
        ProjectSync sync(*project, *services.client, account,
                         SyncSettings{services.blobHost, QString(), QStringLiteral("4.0.1")});
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        QString step;
        // Books the time since the last mark to the step that was running and starts the next. The
        // first text finds step empty, so what passed before it is counted nowhere.
        const auto mark = [&](const QString &next) {
            if (steps && !step.isEmpty())
                (*steps)[step] += double(clock.nsecsElapsed()) / 1e6;
            clock.restart();
            step = next;
        };
        QObject::connect(&sync, &ProjectSync::progressChanged, &loop, [&](const QString &text) {
            // Texts with this beginning open no step of their own; their time stays with the step
            // before them.
            if (!text.startsWith(QLatin1String("Adding record")))
                mark(text);
        });
        QObject::connect(&sync, &ProjectSync::finished, &loop, [&](const SyncOutcome &o) {
            outcome = o;
            loop.quit();
        });
        (sync.*command)();
        // A command may finish before it returns. Its quit() then had no running loop to end, and
        // exec() would wait for ever.
        if (!outcome)
            loop.exec();
        // Closes the last step, which no further progress text would end.
        mark(QString());
    }
    if (outcome && outcome->reopen) {
        // The path is read first because the reset destroys the object that knows it; the old file
        // is let go before the same path is opened again.
        const QString path = project->path();
        project.reset();
        project = ProjectFile::open(path);
    }
    return outcome.value_or(SyncOutcome{});
}

// A new account on the service; its member UUID.
QString newMember(Services &services, const QString &username)
{
    // The callers pass a random UUID as the username, so no two accounts ask for the same name.
    return services
        .call(ServiceOperation::addAccount, {{"QMKUsername", username},
                                             {"QMKPassword", "p"},
                                             {"QMK4UserFirstName", "B"},
                                             {"QMK4UserLastName", "B"},
                                             {"QMK4UserEmail", "b@x"},
                                             {"QMKSecretHint", "h"},
                                             {"QMKSecretHintResponse", "r"}})
        .field(1);
}

// The 1,000 notes retitled with their changes logged, in one transaction.
void logNoteChanges(ProjectFile &project, int round)
{
    // The transaction makes the titles and their log rows take effect together. round only shapes
    // the title: round 1 names every note "round 1", the text the bare fetch writes as well.
    Database &database = project.database();
    Transaction transaction(database);
    for (int i = 0; i < 1000; ++i) {
        const QString key = QStringLiteral("note-%1").arg(i);
        database.run(QStringLiteral("UPDATE tblNote SET Title=? WHERE NoteUUID=?"),
                     {QStringLiteral("round %1").arg(round), key});
        // The log is given the row's key and the column's name, not the new title.
        DataChangeLog::logChange(database, QStringLiteral("U"), QStringLiteral("tblNote"), key,
                                 QStringLiteral("Title"), QString());
    }
    transaction.commit();
}

// services is declared first and so destroyed last: the project is closed before the servers stop.
// A run may replace project, so reach it through the fixture each time and keep no reference to it
// across runs.
struct PublishFixture {
    Services services;
    QTemporaryDir dir;
    std::unique_ptr<ProjectFile> project;
    SyncAccount account;
    bool ready = false;

    PublishFixture()
    {
        account.memberUUID = newMember(services, QUuid::createUuid().toString(QUuid::Id128));
        project = newNotesProject(dir.filePath(QStringLiteral("bench.qmkiv")),
                                  QStringLiteral("bench-story"));
        // The null check must come first, as runSync dereferences the project. Because this
        // publish happens before any timing, the benchmarks push changes to a story the service
        // already has.
        ready = project && run().ok; // the first publish
    }
    // steps: when given, the time from each step's progress text to the next, by text.
    SyncOutcome run(std::map<QString, double> *steps = nullptr)
    {
        return runSync(project, services, account, &ProjectSync::publish, steps);
    }
    void logChanges(int round) { logNoteChanges(*project, round); }
};

PublishFixture &publishFixture()
{
    // The services start here, at first use. The publish benchmarks share this fixture, and the
    // fetch benchmarks borrow its services.
    static PublishFixture fixture;
    return fixture;
}

// The shared fixture; none, with the run skipped, when the services did not start.
PublishFixture *readyFixture(benchmark::State &state)
{
    PublishFixture &fixture = publishFixture();
    if (fixture.ready)
        return &fixture;
    state.SkipWithError("the stand-in or the blob store engine did not start");
    return nullptr;
}

void BM_PublishLoggedChanges(benchmark::State &state)
{
    PublishFixture *ready = readyFixture(state);
    if (!ready)
        return;
    PublishFixture &fixture = *ready;
    // Starts at 0 again each time the library calls the function, so titles can repeat between
    // repetitions. The changes are logged all the same, as logNoteChanges does not compare old and
    // new.
    int round = 0;
    std::map<QString, double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration gets its own 1,000 changes to push; making them is no part of a push and
        // stays untimed.
        fixture.logChanges(++round);
        state.ResumeTiming();
        if (!fixture.run(&steps).ok)
            state.SkipWithError("the push failed");
    }
    reportSteps(state, steps);
}

// The batch of 1,000 logged changes written from the log, without the network: the
// client's own part of a push.
void BM_WriteBatch(benchmark::State &state)
{
    PublishFixture *ready = readyFixture(state);
    if (!ready)
        return;
    PublishFixture &fixture = *ready;
    // Logged once, outside the loop: writing a batch leaves the log as it is, and each iteration
    // has to find the same 1,000 records again.
    fixture.logChanges(-1);
    QTemporaryDir files;
    for (auto _ : state) {
        const ChangeBatch::Result batch =
            ChangeBatch::write(fixture.project->story(), files.path());
        if (!batch.ok || batch.batch.recordCount != 1000)
            state.SkipWithError("the batch was not written whole");
    }
    // Empties the log, with the largest qint64 as the limit so that no row is left out. Rows left
    // behind would still be there for the next repetition, whose check allows exactly 1,000
    // records, and for the next push.
    ChangeBatch::removeSentRows(fixture.project->story(), std::numeric_limits<qint64>::max());
}

// The bytes of a push of 1,000 logged changes, and a container prepared for them.
struct BareBatch {
    QByteArray bytes;
    QString container;
    QString query;
};

BareBatch bareBatch(PublishFixture &fixture)
{
    // The changes are logged only to obtain the bytes of a real batch. Their rows are removed
    // right after, so no sync run pushes them; the bytes are kept in memory and outlive the
    // temporary folder.
    fixture.logChanges(0);
    QTemporaryDir files;
    BareBatch batch;
    batch.bytes = ChangeBatch::write(fixture.project->story(), files.path()).batch.text;
    ChangeBatch::removeSentRows(fixture.project->story(), std::numeric_limits<qint64>::max());
    // The client picks the container's name, and the service's answer yields the signature query
    // that goes into the address of each PUT. An answer without one leaves the query empty.
    batch.container = BlobStore::newName();
    const ServiceReply prepared =
        fixture.services.call(ServiceOperation::prepareToSendUpdate,
                              {{"QMK4MemberUUID", fixture.account.memberUUID},
                               {"QMKStoryUUID", fixture.project->story().storyUUID()},
                               {"QMKContainerUUID", batch.container}});
    batch.query = BlobStore::signatureQuery(prepared.field(1)).value_or(QString());
    return batch;
}

// A plain PUT of bytes to the engine, as a bare client makes it; whether the engine took it.
bool barePut(PublishFixture &fixture, const BareBatch &batch, const QString &blob)
{
    QNetworkRequest request(
        BlobStore::address(fixture.services.blobHost, batch.container, blob, batch.query));
    request.setSslConfiguration(fixture.services.client->sslConfiguration());
    // Put Blob requires this header, and 201 Created is its success status.
    request.setRawHeader("x-ms-blob-type", "BlockBlob");
    return finish(fixture.services.client->network().put(request, batch.bytes)).first == 201;
}

void BM_BarePut(benchmark::State &state)
{
    PublishFixture *ready = readyFixture(state);
    if (!ready)
        return;
    PublishFixture &fixture = *ready;
    // The container is prepared once, untimed. Each iteration puts the same bytes under a new blob
    // name, so the PUT alone is measured and none overwrites an earlier one.
    const BareBatch batch = bareBatch(fixture);
    for (auto _ : state) {
        if (!barePut(fixture, batch, BlobStore::newName()))
            state.SkipWithError("the engine refused the put");
    }
}

// The exchanges of a push made bare, in its order: the version check, the container, the PUT
// of the same bytes, the service taking the batch in, the fetch that finds nothing; no batch
// is written and the project file is not touched. What a push takes beyond this is the
// client's; each exchange's mean wall time is a counter (milliseconds).
void BM_BarePushExchanges(benchmark::State &state)
{
    PublishFixture *ready = readyFixture(state);
    if (!ready)
        return;
    PublishFixture &fixture = *ready;
    // Only the bytes are used from here on; each iteration has a container of its own prepared in
    // step 2.
    const BareBatch batch = bareBatch(fixture);
    const QString story = fixture.project->story().storyUUID();
    const QString member = fixture.account.memberUUID;
    TimedSteps timed;
    for (auto _ : state) {
        const QString container = BlobStore::newName();
        const QString blob = BlobStore::newName();
        // Steps 2 and 4 fill these, steps 3 and 5 read them. The && chain runs the steps strictly
        // in order and stops at the first failure, so a step runs only after the one that feeds it
        // succeeded.
        QString query;
        QString number;
        const bool ok =
            timed("1 version",
                  [&] {
                      return fixture.services
                          .call(ServiceOperation::getCurrentAppVersion,
                                {{"QMK4Product", "QUILLMARK4"}, {"QMKPlatform", "2"}})
                          .isSuccess();
                  })
            && timed("2 container",
                     [&] {
                         const ServiceReply prepared = fixture.services.call(
                             ServiceOperation::prepareToSendUpdate,
                             {{"QMK4MemberUUID", member},
                              {"QMKStoryUUID", story},
                              {"QMKContainerUUID", container}});
                         query = BlobStore::signatureQuery(prepared.field(1)).value_or(QString());
                         // The PUT needs the signature in its address, so an empty query already
                         // fails the step here.
                         return !query.isEmpty();
                     })
            && timed("3 put",
                     [&] { return barePut(fixture, {batch.bytes, container, query}, blob); })
            && timed("4 take in",
                     [&] {
                         const ServiceReply parsed = fixture.services.call(
                             ServiceOperation::parseUpdateFile,
                             {{"QMKStoryUUID", story},
                              {"QMKPublishBatchUUID", BlobStore::newName()},
                              {"QMK4MemberUUID", member},
                              {"QMKContainerUUID", container},
                              {"QMKPublishedFileUUID", blob}});
                         // The service's number for the batch just taken in. Step 5 names it as
                         // both the last uploaded and the last downloaded batch, so that nothing
                         // newer is left to fetch.
                         number = parsed.field(1);
                         return parsed.isSuccess();
                     })
            && timed("5 fetch", [&] {
                   // The one answer that passes is -60063 in the first field; any other value
                   // fails the step.
                   return fixture.services
                       .call(ServiceOperation::requestUpdates,
                             {{"QMK4MemberUUID", member},
                              {"QMKStoryUUID", story},
                              {"QMKLastUploadedBatchID", number},
                              {"QMKLastDownloadedBatchID", number},
                              {"QMKContainerUUID", BlobStore::newName()},
                              {"QMKPublishedFileUUID", BlobStore::newName()}})
                       .field(1)
                       == QLatin1String("-60063");
               });
        if (!ok)
            state.SkipWithError("an exchange failed");
    }
    reportSteps(state, timed.totals);
}

// ---- fetching a partner's changes ------------------------------------------------------------

// An owner's project of 1,000 notes shared with a partner who accepted and downloaded it, after
// which the owner pushed the 1,000 notes retitled. The partner's file as it was before fetching
// them is kept beside it: every fetch, ours or bare, starts from a copy of it.
struct FetchFixture {
    // Borrowed from the publish fixture, which must outlive this one.
    Services &services;
    QTemporaryDir dir;
    std::unique_ptr<ProjectFile> owner;
    SyncAccount ownerAccount;
    SyncAccount partner;
    QString story = QStringLiteral("fetch-story");
    QString before;         // the partner's file before the fetch
    qint64 lastBatch = 0;   // the last batch the partner has
    bool ready = false;

    explicit FetchFixture(Services &shared) : services(shared)
    {
        ownerAccount.memberUUID = newMember(services, QUuid::createUuid().toString(QUuid::Id128));
        partner.username = QUuid::createUuid().toString(QUuid::Id128);
        partner.memberUUID = newMember(services, partner.username);
        owner = newNotesProject(dir.filePath(QStringLiteral("owner.qmkiv")), story);
        // The order matters: the owner publishes the story first, and only then is the partner
        // invited to it. Each early return leaves ready false, which readyFetchFixture turns into
        // a skipped run.
        if (!owner || !runSync(owner, services, ownerAccount, &ProjectSync::publish, nullptr).ok
            || !invitePartner())
            return;
        // The partner takes the project once the owner published since the invitation.
        if (!runSync(owner, services, ownerAccount, &ProjectSync::publish, nullptr).ok)
            return;
        before = dir.filePath(QStringLiteral("partner-before.qmkiv"));
        // Downloaded ahead of the retitling below, so this file still holds the first titles and
        // lacks the batch that the fetches are to bring.
        if (!downloadProject(before))
            return;
        logNoteChanges(*owner, 1);
        if (!runSync(owner, services, ownerAccount, &ProjectSync::publish, nullptr).ok)
            return;
        std::unique_ptr<ProjectFile> copy = ProjectFile::open(before);
        // Read from the partner's file and not the owner's: the bare fetch sends this number as
        // the last batch downloaded, and a fetch that brings anything must end above it.
        lastBatch = copy ? copy->story().lastDataSharingBatchIDDownloaded() : 0;
        ready = copy && lastBatch > 0;
    }

    bool invitePartner()
    {
        const ServiceReply invited =
            services.call(ServiceOperation::inviteWritingPartner,
                          {{"QMK4MemberUUID", ownerAccount.memberUUID},
                           {"QMKStoryUUID", story},
                           {"QMKUsername", partner.username}});
        // The owner's own file has to learn of the partner too, from the reply to the invitation;
        // success at the service alone is not enough.
        if (!invited.isSuccess()
            || !SharingRules::addInvitedPartner(owner->story(), invited, partner.username))
            return false;
        const ServiceReply invitations =
            services.call(ServiceOperation::getUnacceptedInvitations,
                          {{"QMK4MemberUUID", partner.memberUUID},
                           {"QMKUsername", ""},
                           {"QMKPassword", ""}});
        // The partner's account was made in this fixture's constructor, so the first record is
        // this invitation, and its first field is the ID to accept it with. The empty() check has
        // to precede that access.
        const auto records = invitations.records(6);
        return !records.empty()
               && services
                      .call(ServiceOperation::acceptInvitation,
                            {{"QMK4WritingPartnerID", records[0][0]},
                             {"QMK4MemberUUID", partner.memberUUID},
                             {"QMKStoryUUID", story}})
                      .isSuccess();
    }

    bool downloadProject(const QString &path)
    {
        ProjectDownload download(*services.client, partner,
                                 SyncSettings{services.blobHost, QString(), QStringLiteral("4.0.1")});
        std::optional<SyncOutcome> outcome;
        QEventLoop loop;
        QObject::connect(&download, &ProjectDownload::finished, &loop, [&](const SyncOutcome &o) {
            outcome = o;
            loop.quit();
        });
        download.download(story, path, {});
        // As in runSync, the download may be finished before the call returns, and the loop is
        // entered only when it is not.
        if (!outcome)
            loop.exec();
        return outcome && outcome->ok;
    }

    // A fresh copy of the partner's file before the fetch.
    QString freshCopy() const
    {
        const QString copy = dir.filePath(QStringLiteral("partner.qmkiv"));
        // Each copy brings back the old batch number with the old titles, so every iteration asks
        // the service for the same changes again.
        QFile::remove(copy);
        QFile::copy(before, copy);
        return copy;
    }
};

FetchFixture *readyFetchFixture(benchmark::State &state)
{
    PublishFixture *published = readyFixture(state);
    if (!published)
        return nullptr;
    // Completed after the publish fixture and so destroyed before it, while the services it refers
    // to still run. It is built once: after a failure, later calls skip their runs without trying
    // again.
    static FetchFixture fixture(published->services);
    if (fixture.ready)
        return &fixture;
    state.SkipWithError("the partner's copy could not be made");
    return nullptr;
}

void BM_FetchPartnersChanges(benchmark::State &state)
{
    FetchFixture *ready = readyFetchFixture(state);
    if (!ready)
        return;
    FetchFixture &fixture = *ready;
    std::map<QString, double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        // Opening the project is left out of the time, but a reopening at the end of the run
        // happens inside runSync and counts.
        std::unique_ptr<ProjectFile> project = ProjectFile::open(fixture.freshCopy());
        state.ResumeTiming();
        const SyncOutcome fetched =
            runSync(project, fixture.services, fixture.partner, &ProjectSync::downloadChanges,
                    &steps);
        state.PauseTiming();
        // An ok outcome alone does not show that changes arrived, so the batch number must also
        // have risen above the copy's. project is tested before its story is read, as a reopening
        // may have left it null.
        if (!fetched.ok || !project
            || project->story().lastDataSharingBatchIDDownloaded() <= fixture.lastBatch)
            state.SkipWithError("the fetch failed");
        // Closed here, untimed, before freshCopy removes the file for the next iteration.
        project.reset();
        state.ResumeTiming();
    }
    reportSteps(state, steps);
}

// The bytes of a GET from the engine, as a bare client makes it; empty when it failed.
QByteArray bareGet(Services &services, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(services.client->sslConfiguration());
    const auto [status, body] = finish(services.client->network().get(request));
    // Any other status gives no bytes, so the body of an error answer is not taken for the update
    // file.
    return status == 200 ? body : QByteArray();
}

// The exchanges of that fetch made bare, in its order: the version check, the request that
// makes the update file, its GET, the 1,000 retitles as bare prepared statements in one
// transaction with the batch number, and the cleanup. Each step's mean wall time is a
// counter (milliseconds).
void BM_BareFetchExchangesAndApply(benchmark::State &state)
{
    FetchFixture *ready = readyFetchFixture(state);
    if (!ready)
        return;
    FetchFixture &fixture = *ready;
    Services &services = fixture.services;
    const QString member = fixture.partner.memberUUID;
    TimedSteps timed;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = fixture.freshCopy().toUtf8();
        state.ResumeTiming();
        const QString container = BlobStore::newName();
        const QString fileName = BlobStore::newName();
        // Step 2 fills both: the query signs the GET of step 3, and newLast is stored with the
        // titles in step 4.
        QString query;
        qint64 newLast = 0;
        const bool ok =
            timed("1 version",
                  [&] {
                      return services
                          .call(ServiceOperation::getCurrentAppVersion,
                                {{"QMK4Product", "QUILLMARK4"}, {"QMKPlatform", "2"}})
                          .isSuccess();
                  })
            && timed("2 request",
                     [&] {
                         const ServiceReply reply = services.call(
                             ServiceOperation::requestUpdates,
                             {{"QMK4MemberUUID", member},
                              {"QMKStoryUUID", fixture.story},
                              {"QMKLastUploadedBatchID", "0"},
                              {"QMKLastDownloadedBatchID", QString::number(fixture.lastBatch)},
                              {"QMKContainerUUID", container},
                              {"QMKPublishedFileUUID", fileName}});
                         query = BlobStore::signatureQuery(reply.field(1)).value_or(QString());
                         newLast = reply.field(2).toLongLong();
                         // A number no higher than the copy's would mean there is nothing new, and
                         // the steps after it would time an exchange without changes.
                         return !query.isEmpty() && newLast > fixture.lastBatch;
                     })
            && timed("3 get",
                     [&] {
                         // The bytes are only checked for being there. Step 4 writes the known
                         // retitles and parses nothing, which keeps the parsing out of the bare
                         // figure.
                         return !bareGet(services, BlobStore::address(services.blobHost,
                                                                      container, fileName, query))
                                     .isEmpty();
                     })
            && timed("4 apply",
                     [&] {
                         sqlite3 *db = nullptr;
                         sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                         sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                         sqlite3_stmt *statement = nullptr;
                         // One statement serves all 1,000 rows, since only the bound values
                         // change; the reset after each step readies it to run again.
                         sqlite3_prepare_v2(db, "UPDATE tblNote SET Title=? WHERE NoteUUID=?", -1,
                                            &statement, nullptr);
                         for (int i = 0; i < 1000; ++i) {
                             const QByteArray key = QStringLiteral("note-%1").arg(i).toUtf8();
                             // The title the owner's notes were given in round 1. A literal lives
                             // as long as the program, so SQLite need not copy it, whereas key
                             // ends with each pass and is copied.
                             sqlite3_bind_text(statement, 1, "round 1", -1, SQLITE_STATIC);
                             sqlite3_bind_text(statement, 2, key.constData(), int(key.size()),
                                               SQLITE_TRANSIENT);
                             sqlite3_step(statement);
                             sqlite3_reset(statement);
                         }
                         sqlite3_finalize(statement);
                         sqlite3_prepare_v2(db,
                                            "UPDATE tblStory SET LastDataSharingBatchIDDownloaded=?",
                                            -1, &statement, nullptr);
                         // The batch number belongs to the same transaction as the titles, so the
                         // file cannot keep one without the other.
                         sqlite3_bind_int64(statement, 1, newLast);
                         sqlite3_step(statement);
                         sqlite3_finalize(statement);
                         const bool committed =
                             sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
                         sqlite3_close(db);
                         return committed;
                     })
            && timed("5 cleanup", [&] {
                   return services
                       .call(ServiceOperation::doneDownloadingUpdates,
                             {{"QMKContainerUUID", container}})
                       .isSuccess();
               });
        if (!ok)
            state.SkipWithError("an exchange failed");
    }
    reportSteps(state, timed.totals);
}

} // namespace

// The library calls the function anew for each of the 5 repetitions and prints only aggregates
// such as the mean and median. A function must therefore leave its shared fixture fit for another
// call.
BENCHMARK(BM_ApplyUpdateFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareStatements)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PublishLoggedChanges)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WriteBatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BarePut)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BarePushExchanges)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_FetchPartnersChanges)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareFetchExchangesAndApply)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    // Must exist before the event loops and network requests of the sync benchmarks run. No
    // fixture is built here, so a filter that picks only the apply pair starts no services.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
