/*
 * Answers the account service's requests from the tables of one SQLite file. A request envelope is
 * matched to an operation, its items are unescaped and unscrambled, and answer() either serves it,
 * or passes it to sharingAnswer or accountAnswer. The text that comes back is scrambled, escaped
 * and wrapped in a reply envelope. open() has to succeed first, since it creates the tables that
 * the queries read and fills them in a new file. In the item list handed between these methods
 * index 0 is the operation code, so an operation's own arguments start at index 1.
 */
#include "StandinService.h"

#include "core/TextHelpers.h"
#include "core/TextScrambler.h"
#include "online/ServiceRequests.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

namespace {

// Used twice over for some fields: once on the single field, and again when answerEnvelope
// scrambles the whole result text around it.
QString enc(const QString &text)
{
    return TextScrambler::stringWithEncryption(text);
}

// Given when the account lookup finds no row, so an unknown user name and a wrong password look
// the same to the client.
const QString kFailureUnknown = QStringLiteral("Failure|-60026");

} // namespace

bool StandinService::open(const QString &path, const QString &seedKind, const QString &baseAddress)
{
    m_baseAddress = baseAddress;
    // Write-ahead logging with full syncs: each answer that stores something commits with one
    // sync of the log instead of the rollback journal's several, and stays as durable.
    if (!m_database.open(path) || !m_database.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
        || !m_database.exec(QStringLiteral("PRAGMA synchronous=FULL")) || !createTables()
        || !createSharingTables())
        return false;
    // The samples table tells a new file from a used one. Counts arrive as text: a new file gives
    // "0" and is seeded, while a second opening gives "4" and keeps the stored data as it is.
    const auto counted = rows(QStringLiteral("SELECT COUNT(*) FROM samples"), 1);
    if (!counted.empty() && counted.front().value(0) == QLatin1String("0"))
        return seed(seedKind);
    return true;
}

bool StandinService::createTables()
{
    // IF NOT EXISTS lets this run at every opening. The inserts elsewhere in this file name no
    // columns and fill them by position, so a column that is added or moved here needs the
    // matching change in seed(), addAccount and the usage and click inserts.
    return m_database.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS accounts (member_uuid TEXT PRIMARY KEY, username TEXT UNIQUE,"
        " password TEXT, first_name TEXT, last_name TEXT, email TEXT, hint TEXT, answer TEXT);"
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT);"
        "CREATE TABLE IF NOT EXISTS samples (sort INTEGER, title TEXT, file_name TEXT,"
        " project_type INTEGER);"
        "CREATE TABLE IF NOT EXISTS videos (video_id INTEGER, title TEXT, file_name TEXT,"
        " group_title TEXT, description TEXT, length TEXT, thumbnail TEXT);"
        "CREATE TABLE IF NOT EXISTS advice (title TEXT, group_title TEXT, url TEXT,"
        " sort_order INTEGER);"
        "CREATE TABLE IF NOT EXISTS marquee (message_id INTEGER PRIMARY KEY, sent TEXT,"
        " title TEXT, message TEXT, sender TEXT, image TEXT, link TEXT);"
        "CREATE TABLE IF NOT EXISTS clicks (message_id INTEGER);"
        "CREATE TABLE IF NOT EXISTS usage (usage_uuid TEXT, kind TEXT, platform TEXT,"
        " version TEXT);"
        "CREATE TABLE IF NOT EXISTS batches (story_uuid TEXT, batch_id INTEGER);"));
}

// Fills a new file; a kind other than "demo" gets the same lists with version 4.0.1 and no
// account. It can't be repeated on one file, because the second insert of the version key would
// break the primary key of meta.
bool StandinService::seed(const QString &kind)
{
    const bool demo = kind == QLatin1String("demo");
    const SqlValues version{QStringLiteral("version"),
                            demo ? QStringLiteral("4.1.0") : QStringLiteral("4.0.1")};
    // This row has to exist from the start, since setLatestVersion changes it with an UPDATE and
    // would otherwise find nothing to change.
    bool ok = m_database.run(QStringLiteral("INSERT INTO meta VALUES (?, ?)"), version);
    const QString samples = QStringLiteral(
        "INSERT INTO samples VALUES (1, 'Harbour Lights', 'Harbour Lights.qmk', 1),"
        "(2, 'The Long Winter', 'The Long Winter.qmk', 3),"
        "(3, 'Night Shift', 'Night Shift.qmk', 2),"
        "(4, 'Missing File', 'Missing File.qmk', 1)");
    const QString videos = QStringLiteral(
        "INSERT INTO videos VALUES (0, 'Welcome', 'welcome.mp4', 'Getting Started',"
        " 'A first look', '1:30', 'welcome.png'),"
        "(1, 'Your First Board', 'board.mp4', 'Getting Started', 'Cards and sections', '4:10',"
        " 'board.png'),"
        "(2, 'Beat Sheets', 'beats.mp4', 'Structure', 'Choosing a style', '3:05', 'beats.png')");
    // The rows are deliberately usable out of order: sort_order 2 is stored before 1, and the
    // advice query has no ORDER BY, so the order reaches the client through the sort_order field.
    const QString advice = QStringLiteral(
        "INSERT INTO advice VALUES ('Start with the ending', 'Structure', "
        "'https://example.invalid/advice/ending', 2),"
        "('Know your theme', 'Structure', 'https://example.invalid/advice/theme', 1),"
        "('Write every day', 'Habits', 'https://example.invalid/advice/daily', 1)");
    // The ids leave gaps at 2 and 4. A client that names 3 as the last message it has seen gets
    // "Success|5|6|7".
    const QString marquee = QStringLiteral(
        "INSERT INTO marquee VALUES (1, '01/05/2026 10:00:00 AM', 'Welcome', 'Hello, writer.',"
        " 'The Team', '', ''),"
        "(3, '02/01/2026 9:00:00 AM', 'Tip', 'Try the board.', 'The Team', '', ''),"
        "(5, '03/01/2026 9:00:00 AM', 'Webinar', 'Join us.', 'The Team', 'webinar.png',"
        " 'https://example.invalid/webinar'),"
        "(6, '03/02/2026 9:00:00 AM', 'Update', 'A new version.', 'The Team', '', ''),"
        "(7, '03/03/2026 9:00:00 AM', 'Contest', 'Enter now.', 'The Team', '',"
        " 'https://example.invalid/contest')");
    // Once one insert fails, the && chain runs none of the later ones, and ok stays false through
    // the demo step too.
    ok = ok && m_database.exec(samples) && m_database.exec(videos) && m_database.exec(advice)
         && m_database.exec(marquee);
    // The demo account's values follow the column order of accounts: member id, user name,
    // password, first name, last name, e-mail, hint, answer.
    if (demo) {
        ok = ok && m_database.run(QStringLiteral("INSERT INTO accounts VALUES (?, ?, ?, ?, ?, ?,"
                                                 " ?, ?)"),
                                  {QStringLiteral("2a7c93c4-1d5e-4f3b-9d0e-6f1f4c2b8a11"),
                                   QStringLiteral("demo"), QStringLiteral("demodemo"),
                                   QStringLiteral("Dana"), QStringLiteral("Demo"),
                                   QStringLiteral("dana@example.invalid"),
                                   QStringLiteral("Favourite colour?"), QStringLiteral("teal")});
    }
    return ok;
}

// Runs a query and copies its rows out as text, numbers included. columns has to match the number
// of columns selected, and the values are bound to the question marks in order. A query without
// matches gives an empty vector, so a caller must know there is a row before it takes the first.
std::vector<QStringList> StandinService::rows(const QString &sql, int columns,
                                              const SqlValues &values)
{
    std::vector<QStringList> result;
    Statement statement(m_database, sql);
    statement.bindAll(values);
    while (statement.stepRow()) {
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row << statement.columnText(column);
        result.push_back(row);
    }
    return result;
}

// Joins the rows into one result text, for example "Success|Harbour Lights^Harbour
// Lights.qmk^1|The Long Winter^..." for the samples. Fields go in as stored, without escaping, so
// the listed texts have to stay free of both separators.
QString StandinService::listAnswer(const QString &sql, int columns,
                                   const QString &recordSeparator, const QString &fieldSeparator,
                                   const SqlValues &values)
{
    QStringList records;
    for (const QStringList &row : rows(sql, columns, values))
        records << row.join(fieldSeparator);
    // The separator after Success is written even when there are no records, so an empty list
    // reads "Success|".
    return QStringLiteral("Success") + recordSeparator + records.join(recordSeparator);
}

// Returns an empty array when the request isn't valid UTF-8, names no known element, or has the
// wrong items. A failed operation is different: it still gets a full envelope, with the Failure
// text inside.
QByteArray StandinService::answerEnvelope(const QByteArray &request)
{
    // The decoder's error state is set while it converts, so hasError() tells something only after
    // text has been built.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(request);
    // The operation is recognised by the eight-character element directly inside the body. The
    // prefix soap12 and the xmlns that follows the name are matched literally, so a differently
    // written envelope is not read.
    static const QRegularExpression elementPattern(
        QStringLiteral("<soap12:Body><([A-Za-z0-9]{8}) xmlns="));
    const QRegularExpressionMatch element = elementPattern.match(text);
    if (decoder.hasError() || !element.hasMatch())
        return {};
    const ServiceOperationInfo *info = nullptr;
    for (const ServiceOperationInfo &candidate : kServiceOperations) {
        if (element.captured(1) == QLatin1String(candidate.element))
            info = &candidate;
    }
    if (!info)
        return {};

    // Escaped text holds no bare "<", so an item runs up to its closing tag. The star also matches
    // empty items, which keeps the later ones at their index. Escapes are undone before
    // unscrambling, as the reverse of how a reply is made below.
    static const QRegularExpression itemPattern(QStringLiteral("<string>([^<]*)</string>"));
    QStringList items;
    for (const QRegularExpressionMatch &item : itemPattern.globalMatch(text))
        items << TextScrambler::stringWithDecryption(
            TextHelpers::stringByReplacingEscapes(item.captured(1)));
    // The code travels as an extra first string, so an operation with two items must arrive with
    // three. Checking the size first also makes sure that first() has an item to return.
    if (items.size() != qsizetype(info->items.size()) + 1
        || items.first() != QLatin1String(info->code))
        return {};
    // Item i of the operation's description is items[i + 1], again because of the code in front.
    // Items of this kind carry a second layer of scrambling, which has to come off before answer()
    // compares them with stored values.
    for (std::size_t i = 0; i < info->items.size(); ++i) {
        if (info->items[i].kind == RequestItem::Kind::KeyScrambledTwice)
            items[qsizetype(i) + 1] = TextScrambler::stringWithDecryption(items[qsizetype(i) + 1]);
    }

    const QString element8 = QString::fromLatin1(info->element);
    // The operation is carried out here, ahead of the test for lost answers. That order matters:
    // the batch must already be stored when its reply is dropped, so that a client sending it
    // again gets the number it was given.
    const QString result = ServiceRequests::escaped(enc(answer(info->operation, items)));
    // The batch is taken, its answer lost on the way back.
    if (m_loseUpdateAnswers && info->operation == ServiceOperation::parseUpdateFile)
        return {};
    // The element name appears with two endings, Response for the outer element and Result for the
    // one that holds the text.
    const QString reply =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><")
        + element8 + QStringLiteral("Response><") + element8 + QStringLiteral("Result>") + result
        + QStringLiteral("</") + element8 + QStringLiteral("Result></") + element8
        + QStringLiteral("Response></soap12:Body></soap12:Envelope>");
    return reply.toUtf8();
}

// Items are read with value(), which gives an empty string for an index that isn't there, and
// toLongLong() turns that into 0. A direct caller with a short list therefore gets an answer
// instead of an out-of-range access.
QString StandinService::answer(ServiceOperation operation, const QStringList &items)
{
    using Op = ServiceOperation;
    const QString success = QStringLiteral("Success");
    switch (operation) {
    case Op::getCurrentAppVersion: {
        const auto version = rows(QStringLiteral("SELECT value FROM meta WHERE key = 'version'"), 1);
        return success + QLatin1Char('|') + (version.empty() ? QString() : version[0][0]);
    }
    case Op::sampleFiles:
        return listAnswer(QStringLiteral("SELECT title, file_name, project_type FROM samples "
                                         "ORDER BY sort"),
                          3, QStringLiteral("|"), QStringLiteral("^"));
    case Op::howToVideos:
        return listAnswer(QStringLiteral("SELECT title, file_name, video_id, group_title, "
                                         "description, length, thumbnail FROM videos ORDER BY "
                                         "video_id"),
                          7, QStringLiteral("|"), QStringLiteral("^"));
    case Op::adviceFromTheQuill:
        return listAnswer(QStringLiteral("SELECT title, group_title, url, sort_order FROM advice"),
                          4, QStringLiteral("|"), QStringLiteral("^"));
    // The comparison is strict, so the id the client sends is left out. An empty or unreadable id
    // counts as 0 and brings back all messages with a positive id.
    case Op::newMarqueeMessages:
        return listAnswer(QStringLiteral("SELECT message_id FROM marquee WHERE message_id > ? "
                                         "ORDER BY message_id"),
                          1, QStringLiteral("|"), QStringLiteral("^"),
                          {items.value(1).toLongLong()});
    // The separators are the other way round from the lists above: "|" between fields and "^"
    // between messages. For "5,7" two queries run and the messages come in the order asked for; an
    // id without a row adds nothing. The constant '' in the query keeps an empty third field in
    // each record.
    case Op::getMarqueeMessage: {
        QStringList records;
        for (const QString &id : items.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            for (QStringList row : rows(QStringLiteral("SELECT message_id, sent, '', title, "
                                                       "message, sender, image, link FROM marquee "
                                                       "WHERE message_id = ?"),
                                        8, {id.toLongLong()}))
                records << row.join(QLatin1Char('|'));
        }
        return success + QLatin1Char('|') + records.join(QLatin1Char('^'));
    }
    case Op::recordLinkClick:
        m_database.run(QStringLiteral("INSERT INTO clicks VALUES (?)"),
                       {items.value(1).toLongLong()});
        return success;
    case Op::logAppUsage:
        m_database.run(QStringLiteral("INSERT INTO usage VALUES (?, ?, ?, ?)"),
                       {items.value(1), items.value(2), items.value(3), items.value(4)});
        return success;
    case Op::prepareToPublishProject:
    case Op::prepareToSendUpdate:
    case Op::parsePublishedFile:
    case Op::parseUpdateFile:
    case Op::requestUpdates:
    case Op::anyDataUpdates:
    case Op::doneDownloadingUpdates:
    case Op::getWriterProjects:
    case Op::getUnacceptedInvitations:
    case Op::removeWritingPartner:
    case Op::acceptInvitation:
    case Op::rejectInvitation:
    case Op::inviteWritingPartner:
        return sharingAnswer(operation, items);
    // These two are answered without a lookup and leave the stored data unchanged.
    case Op::confirmUserIsWritingPartner:
    case Op::deleteProjectFromCloud:
        return success;
    // Account operations aren't listed here. An operation that neither switch names ends in
    // accountAnswer's default, as Failure|-60001.
    default:
        return accountAnswer(operation, items);
    }
}

QString StandinService::accountAnswer(ServiceOperation operation, const QStringList &items)
{
    using Op = ServiceOperation;
    const QString success = QStringLiteral("Success");
    const QString bar = QStringLiteral("|");
    switch (operation) {
    case Op::verifyAccount: {
        const auto found = rows(QStringLiteral("SELECT member_uuid, first_name, last_name, email "
                                               "FROM accounts WHERE username = ? AND password = ?"),
                                4, {items.value(1), items.value(2)});
        if (found.empty())
            return kFailureUnknown;
        const QStringList &a = found.front();
        // The member id goes out as it is, while the names and e-mail are scrambled on their own
        // first. The client has to split at "|" and then unscramble these three fields once more.
        return success + bar + a[0] + bar + enc(a[1]) + bar + enc(a[2]) + bar + enc(a[3]);
    }
    case Op::getSecretHint: {
        const auto found = rows(QStringLiteral("SELECT hint FROM accounts WHERE username = ?"), 1,
                                {items.value(1)});
        return found.empty() ? kFailureUnknown : success + bar + found[0][0];
    }
    case Op::forgotPassword: {
        // SQLite compares this text exactly, so for the stored answer "teal" the reply "Teal"
        // fails.
        const auto found = rows(QStringLiteral("SELECT member_uuid FROM accounts WHERE "
                                               "username = ? AND answer = ?"),
                                1, {items.value(1), items.value(2)});
        return found.empty() ? kFailureUnknown : success;
    }
    case Op::addAccount: {
        // Asking first gives a taken user name its own code, -60024. Left to the UNIQUE column, it
        // would fail in the insert and come back as the general -60001.
        if (!rows(QStringLiteral("SELECT 1 FROM accounts WHERE username = ?"), 1,
                  {items.value(1)})
                 .empty())
            return QStringLiteral("Failure|-60024");
        const QString member = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The new member id goes in first and items 1 to 7 follow, which is the column order of
        // accounts: user name, password, first name, last name, e-mail, hint, answer.
        SqlValues values{member};
        for (int i = 1; i <= 7; ++i)
            values.push_back(items.value(i));
        if (!m_database.run(QStringLiteral("INSERT INTO accounts VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            values))
            return QStringLiteral("Failure|-60001");
        return success + bar + member;
    }
    case Op::getAccountInfo: {
        const auto found = rows(QStringLiteral("SELECT member_uuid, username, first_name, "
                                               "last_name, email, hint, answer FROM accounts "
                                               "WHERE username = ? AND password = ? AND "
                                               "member_uuid = ?"),
                                7, {items.value(1), items.value(2), items.value(3)});
        if (found.empty())
            return kFailureUnknown;
        const QStringList &a = found.front();
        // An empty field stands between the user name and the first name, as in
        // "Success|id|demo||Dana|Demo|...", and later fields depend on that position. Unlike in
        // verifyAccount, no field here is scrambled separately.
        return QStringList{success, a[0], a[1], QString(), a[2], a[3], a[4], a[5], a[6]}.join(bar);
    }
    case Op::updateAccount: {
        // Items: member, user name, password, first, last, e-mail, hint, answer, new password.
        const QString newPassword = items.value(9).isEmpty() ? items.value(3) : items.value(9);
        // The old password selects the row and the new one replaces it in the same statement; with
        // item 9 empty the old one is written back. The values follow the question marks, so the
        // new password comes before the member id.
        if (!m_database.run(QStringLiteral("UPDATE accounts SET first_name = ?, last_name = ?, "
                                           "email = ?, hint = ?, answer = ?, password = ? WHERE "
                                           "member_uuid = ? AND username = ? AND password = ?"),
                            {items.value(4), items.value(5), items.value(6), items.value(7),
                             items.value(8), newPassword, items.value(1), items.value(2),
                             items.value(3)}))
            return QStringLiteral("Failure|-60001");
        // A statement that matches no row still runs without error, so the row count is what shows
        // a wrong id, name or password. SQLite also counts a matched row whose values stay the
        // same, so saving unchanged details succeeds.
        return m_database.changes() == 1 ? success : QStringLiteral("Failure|-60040");
    }
    default:
        return QStringLiteral("Failure|-60001");
    }
}
