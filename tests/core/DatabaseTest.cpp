/*
 * Drives Database, Transaction, SavePoint and Statement against real SQLite files. Files are
 * built, then damaged, locked or held by a second connection, and the tests look at the failure
 * reported, the log and what a later query reads back. Scopes matter throughout: a Transaction or
 * SavePoint that leaves its scope without commit or release undoes its writes, and a Database that
 * leaves its scope closes the file.
 */
#include "ProjectFixture.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include <sys/stat.h>

namespace {

// A small closed database file at path.
void makeDatabase(const QString &path)
{
    // The local connection closes when the helper returns, which callers rely on before they
    // damage, lock or reopen the file. ASSERT_TRUE needs a void function and returns from this
    // helper alone, so after a failed setup the calling test still runs on.
    Database database;
    ASSERT_TRUE(database.open(path));
    ASSERT_TRUE(database.exec(QStringLiteral("CREATE TABLE notes (text varchar(100));"
                                             "INSERT INTO notes VALUES ('first')")));
}

// One way a file can be unusable: makePath prepares it inside the test's folder and returns its
// path, and failure is the reason open() must then report.
struct OpenCase {
    const char *name;
    std::function<QString(TempFolder &)> makePath;
    Database::Mode mode;
    DatabaseFailure failure;
};

const OpenCase kOpenCases[] = {
    {"nothing there", [](TempFolder &folder) { return folder.path(QStringLiteral("gone.db")); },
     Database::Mode::ReadWrite, DatabaseFailure::NotFound},
    {"a folder",
     [](TempFolder &folder) {
         // The mode allows creating a file, yet a folder already at the path must still be
         // refused.
         QDir(folder.root()).mkdir(QStringLiteral("folder.db"));
         return folder.path(QStringLiteral("folder.db"));
     },
     Database::Mode::ReadWriteCreate, DatabaseFailure::NotAFile},
    // SQLite would block reading it.
    {"a named pipe",
     [](TempFolder &folder) {
         const QString path = folder.path(QStringLiteral("pipe.db"));
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     Database::Mode::ReadOnly, DatabaseFailure::NotAFile},
    {"a letter",
     [](TempFolder &folder) {
         const QString path = folder.path(QStringLiteral("letter.db"));
         // 34 bytes times 100 gives 3400 bytes, well past SQLite's 100-byte header, so the file is
         // refused for its content and not for being too short.
         writeFile(path, QByteArray("Dear reader, this is no database.\n").repeated(100));
         return path;
     },
     Database::Mode::ReadWrite, DatabaseFailure::NotADatabase},
    {"a file another connection locks",
     [](TempFolder &folder) {
         // This only builds a sound file; the test takes the lock itself when it sees that Locked
         // is the expected failure.
         const QString path = folder.path(QStringLiteral("locked.db"));
         makeDatabase(path);
         return path;
     },
     Database::Mode::ReadWrite, DatabaseFailure::Locked},
    {"a file of a newer format",
     [](TempFolder &folder) {
         const QString path = folder.path(QStringLiteral("newer.db"));
         makeDatabase(path);
         FileDamage::makeFormatUnsupported(path);
         return path;
     },
     Database::Mode::ReadWrite, DatabaseFailure::UnsupportedFormat},
};

} // namespace

TEST(Database, OpenTellsWhyAFileCannotBeUsedAndLeavesIt)
{
    for (const OpenCase &c : kOpenCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = c.makePath(folder);
        const bool locked = c.failure == DatabaseFailure::Locked;
        // Declared before the database, so the lock outlives it and is still held during every
        // check below. It can be taken only after makePath has created the file.
        std::unique_ptr<HeldLock> lock;
        if (locked)
            lock = std::make_unique<HeldLock>(path, HeldLock::Exclusive);
        const QByteArray before = fileBytes(path);

        // Capturing starts after the setup, so a message from building the file cannot satisfy the
        // check for an error line.
        LogCapture log;
        Database database;
        EXPECT_FALSE(database.open(path, c.mode));
        EXPECT_FALSE(database.isOpen());
        EXPECT_EQ(database.failure(), c.failure);
        EXPECT_FALSE(database.failureText().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Error: "))) << qPrintable(log.lines().join('\n'));
        EXPECT_EQ(fileBytes(path), before);
    }
}

TEST(Database, QuickCheckFindsADamagedOrCutFile)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> damage;
        DatabaseFailure found;
    } cases[] = {
        {"cut into the cells of the last page",
         [](const QString &path) { FileDamage::cutShort(path, 1000); }, DatabaseFailure::CutShort},
        {"cut inside its free pages", FileDamage::cutInFreePages, DatabaseFailure::CutShort},
        {"a table overwritten",
         [](const QString &path) { FileDamage::breakTable(path, QStringLiteral("notes")); },
         DatabaseFailure::Damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("notes.db"));
        {
            Database database;
            ASSERT_TRUE(database.open(path));
            ASSERT_TRUE(database.exec(QStringLiteral("CREATE TABLE notes (text varchar(100))")));
            // 200 rows of 300 characters make about 60,000 bytes over many pages, so damage near
            // the end leaves the first page whole. The letter cycles through the alphabet: row 27
            // is all 'b'.
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO notes VALUES (?)"),
                                         {QString(300, QLatin1Char('a' + i % 26))}));
            // A None here shows that what is found after the damage comes from the damage.
            EXPECT_EQ(database.quickCheck(), DatabaseFailure::None);
        }
        // The writing connection is closed by now, so the pages are all in the file and no cache
        // can hide the change.
        c.damage(path);

        LogCapture log;
        Database database;
        ASSERT_TRUE(database.open(path));       // the schema on the first page still reads
        EXPECT_EQ(database.quickCheck(), c.found);
        EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    }
}

TEST(Database, AWriteWaitsForALockAnotherConnectionHolds)
{
    ProjectFixture project;
    HeldLock lock(project.path(), HeldLock::Reserved);
    ASSERT_TRUE(lock.isHeld());
    // A reserved lock lets others read but keeps a second writer out, so save() can succeed only
    // once the lock is let go. That isHeld() is false afterwards shows that save() waited instead
    // of returning early.
    lock.releaseAfter(300);

    project.story->setTitle(QStringLiteral("Renamed while another program wrote"));
    ChangeContext none;
    EXPECT_TRUE(project.story->save(none));
    EXPECT_FALSE(lock.isHeld());
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(QStringLiteral("SELECT Title FROM tblStory"),
                                                          {}, project.database),
              QStringLiteral("Renamed while another program wrote"));
}

TEST(Database, ATransactionRollsBackUnlessCommitted)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("notes.db"));
    makeDatabase(path);
    Database database;
    ASSERT_TRUE(database.open(path));
    {
        Transaction transaction(database);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO notes VALUES ('second')")));
    }
    // The first transaction ended by leaving its scope, so 'second' must be gone and the
    // connection free to begin another. The final text is therefore "first third".
    EXPECT_FALSE(database.inTransaction());
    Transaction transaction(database);
    ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO notes VALUES ('third')")));
    EXPECT_TRUE(transaction.commit());
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT group_concat(text, ' ') FROM notes"), {}, database),
              QStringLiteral("first third"));
}

// Savepoints run from statements the connection keeps: nested ones release
// and roll back as often as they are taken, inside a transaction and outside,
// and the kept statements do not stop the connection from closing.
TEST(Database, SavepointsNestAndRepeatAndLetTheConnectionClose)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("notes.db"));
    makeDatabase(path);
    Database database;
    ASSERT_TRUE(database.open(path));
    for (int round = 0; round < 3; ++round) {
        SavePoint outer(database);
        ASSERT_TRUE(outer.isActive());
        ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO notes VALUES ('kept%1')").arg(round)));
        {
            // The inner savepoint is never released, so its scope's end undoes 'dropped' while the
            // outer one stays open. Releasing the outer one, with no transaction around it,
            // commits: each round leaves just its kept row, kept0 to kept2.
            SavePoint inner(database, "qm_inner");
            ASSERT_TRUE(inner.isActive());
            ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO notes VALUES ('dropped')")));
        }
        EXPECT_TRUE(database.inTransaction());
        EXPECT_TRUE(outer.release());
        EXPECT_FALSE(database.inTransaction());
    }
    {
        Transaction transaction(database);
        SavePoint taken(database);
        ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO notes VALUES ('undone')")));
        // Rolling back the savepoint undoes 'undone' but must not end the transaction around it,
        // which then commits with nothing of its own.
        taken.rollback();
        EXPECT_TRUE(database.inTransaction());
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_FALSE(SavePoint(database, "not a name").isActive());
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT group_concat(text, ' ') FROM notes"), {}, database),
              QStringLiteral("first kept0 kept1 kept2"));
    // SQLite statements belong to the connection they were prepared on, so after reopening the
    // savepoint has to run from newly prepared ones.
    EXPECT_TRUE(database.close());
    ASSERT_TRUE(database.open(path));
    SavePoint again(database);
    EXPECT_TRUE(again.release());
}

// A write whose commit cannot take the file from a connection that reads it throughout ends
// with everything rolled back and no lock kept: once the reader is done, a third connection
// reads the file and the writer writes again. Both the savepoint of an edit and a transaction.
TEST(Database, ACommitRefusedByAReaderLeavesTheFileFreeForOthers)
{
    for (const bool savepoint : {true, false}) {
        SCOPED_TRACE(savepoint ? "savepoint" : "transaction");
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("notes.db"));
        makeDatabase(path);
        Database writer;
        ASSERT_TRUE(writer.open(path));
        Database reader;
        ASSERT_TRUE(reader.open(path));
        // BEGIN alone takes no lock in SQLite; the SELECT takes a shared one, and the open
        // transaction keeps it until ROLLBACK. The writer can still insert, but its commit needs
        // the file to itself and fails.
        ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN; SELECT COUNT(*) FROM notes;")));
        if (savepoint) {
            SavePoint edit(writer, "qm_edit");
            ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO notes VALUES ('refused')")));
            EXPECT_FALSE(edit.release());
        } else {
            Transaction edit(writer);
            ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO notes VALUES ('refused')")));
            EXPECT_FALSE(edit.commit());
        }
        // Checked after the edit object is gone, so this covers the failed release() or commit()
        // together with the destructor.
        EXPECT_FALSE(writer.inTransaction());
        ASSERT_TRUE(reader.exec(QStringLiteral("ROLLBACK")));

        Database later;
        ASSERT_TRUE(later.open(path, Database::Mode::ReadOnly));
        EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                      QStringLiteral("SELECT group_concat(text, ' ') FROM notes"), {}, later),
                  QStringLiteral("first"));
        // Outside a transaction the insert commits at once, which needs `later` to hold no read
        // lock after its first query. The same connection then sees the new row.
        EXPECT_TRUE(writer.exec(QStringLiteral("INSERT INTO notes VALUES ('second')")));
        EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                      QStringLiteral("SELECT group_concat(text, ' ') FROM notes"), {}, later),
                  QStringLiteral("first second"));
    }
}

// A reused statement binds each text anew: longer and shorter than the last,
// empty, non-ASCII and beyond the buffered length, also after the statement
// was moved and while a stepped statement that was not reset refuses the bind.
TEST(Database, AReusedStatementWritesEachTextItWasGiven)
{
    TempFolder folder;
    Database database;
    ASSERT_TRUE(database.open(folder.path(QStringLiteral("notes.db"))));
    ASSERT_TRUE(database.exec(QStringLiteral("CREATE TABLE notes (n integer, text varchar(100))")));
    Statement insert(database, QStringLiteral("INSERT INTO notes VALUES (?, ?)"));
    // QString() is a null text but is read back as empty; the comparison at the end still holds
    // because QString's == treats null and empty as equal.
    const QStringList texts = {QStringLiteral("a short one"),
                               QStringLiteral("a longer text than the one before it"),
                               QString(),
                               QStringLiteral("Ä kurzer Satz – ½"),
                               QString(3000, QLatin1Char('x')),
                               QStringLiteral("short again")};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        insert.bind(1, qint64(i));
        insert.bind(2, texts[i]);
        // Both values are bound before the move through a temporary, so the text buffer has to
        // travel with the statement for the next step to write the right text.
        if (i == 3)
            insert = Statement(std::move(insert));
        ASSERT_EQ(insert.step(), 101) << i;      // SQLITE_DONE
        if (i == texts.size() - 1) {
            // SQLite refuses a bind on a statement that was stepped and not reset, so the old text
            // stays bound. The next step runs the insert again and writes "short again" a second
            // time.
            insert.bind(2, QStringLiteral("refused"));
            ASSERT_EQ(insert.step(), 101);
        }
        insert.reset();
    }
    Statement read(database, QStringLiteral("SELECT text FROM notes ORDER BY rowid"));
    QStringList stored;
    while (read.stepRow())
        stored << read.columnText(0);
    // Six texts were given and seven rows are stored: the last text appears twice because of the
    // refused bind.
    EXPECT_EQ(stored, texts + QStringList{texts.last()});
}
