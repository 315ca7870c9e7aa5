/*
 * Checks the SQL that a search text is turned into, and what that SQL finds when SQLite runs it. A
 * table of criteria fixes the condition and the terms to bind, and another test fixes how the
 * deleted filter and the suffix are joined on. The last test goes the whole way: the builder
 * appends to a query, the returned terms, or the criteria itself when no list is returned, pass
 * through valueForTerm and are bound in order, and the titles found come back sorted.
 */
#include "core/SearchCondition.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A terms value of nullopt means that the builder returned no list and the caller binds the
// criteria itself; an empty list means that there is nothing to bind. "red" gives nullopt and one
// placeholder, while "+" gives an empty list and the constant condition (0), which matches no row.
struct ConditionCase {
    const char *criteria;
    QString condition;
    std::optional<QStringList> terms;
};

// Spaces split before plus signs do: "red+car blue" gives the terms "red+car" and "blue" joined by
// OR, and the plus stays inside its term. The brackets come with a returned list, even for one
// term, so " red " has them and "red" has not. An opening quote without a closing one is ordinary
// text.
const ConditionCase kConditionCases[] = {
    {"red car", u"(Title LIKE ? OR Title LIKE ?)"_s, QStringList{u"red"_s, u"car"_s}},
    {"red+car", u"(Title LIKE ? AND Title LIKE ?)"_s, QStringList{u"red"_s, u"car"_s}},
    {"red", u"Title LIKE ?"_s, std::nullopt},
    {"sun moon sun", u"(Title LIKE ? OR Title LIKE ? OR Title LIKE ?)"_s,
     QStringList{u"sun"_s, u"moon"_s, u"sun"_s}},
    {"red+car blue", u"(Title LIKE ? OR Title LIKE ?)"_s, QStringList{u"red+car"_s, u"blue"_s}},
    // Empty pieces would bind as "%%" and match every row; they are no terms.
    {"a  b", u"(Title LIKE ? OR Title LIKE ?)"_s, QStringList{u"a"_s, u"b"_s}},
    {" red ", u"(Title LIKE ?)"_s, QStringList{u"red"_s}},
    {"red++car", u"(Title LIKE ? AND Title LIKE ?)"_s, QStringList{u"red"_s, u"car"_s}},
    {"   ", u"(0)"_s, QStringList{}},
    {"+", u"(0)"_s, QStringList{}},
    {"", u"(0)"_s, QStringList{}},
    // A quoted phrase is one term, whatever it holds.
    {"\"red car\"", u"(Title LIKE ?)"_s, QStringList{u"red car"_s}},
    {"\"red+car\"", u"(Title LIKE ?)"_s, QStringList{u"red+car"_s}},
    {"\"\"", u"(0)"_s, QStringList{}},
    {"\"red", u"Title LIKE ?"_s, std::nullopt},
};

// The rows read as "Title LIKE ?" stand for the test of our comparison function.
QString withEscapes(QString condition)
{
    return condition.replace(u"Title LIKE ?"_s, u"QMContainsIgnoringCase(Title, ?)"_s);
}

// An in-memory table of titles, some of them deleted.
class SearchTable
{
public:
    SearchTable()
    {
        // SQL functions belong to one connection, so the comparison is registered on this handle
        // before a query that names it is prepared.
        sqlite3_open(":memory:", &m_db);
        EXPECT_TRUE(SearchCondition::registerComparison(m_db));
        // Some rows are near misses: read as LIKE patterns, 100% would also match '1000 cotton'
        // and e_c would also match 'snakeXcase'. 'red car' is the one deleted row.
        exec("CREATE TABLE tblScene (Title TEXT, DeletedFlag INTEGER);"
             "INSERT INTO tblScene VALUES ('red bike', 0), ('blue car', 0), ('green tree', 0),"
             " ('red car', 1), ('red+car', 0), ('100% cotton', 0), ('1000 cotton', 0),"
             " ('snake_case', 0), ('snakeXcase', 0), ('back\\slash', 0),"
             " ('Café', 0), ('Straße', 0), ('STRASSE', 0);");
    }
    ~SearchTable() { sqlite3_close(m_db); }

    // Titles found by criteria among the rows that are not deleted, in order.
    QStringList search(const QString &criteria)
    {
        QString sql = u"SELECT Title FROM tblScene WHERE "_s;
        const std::optional<QStringList> terms =
            SearchCondition::configureSqliteQueryForSearchingWithPrefix(
                sql, criteria, u"Title"_s, true, u" ORDER BY Title"_s);
        const QStringList values = terms ? *terms : QStringList{criteria};

        sqlite3_stmt *statement = nullptr;
        const QByteArray sqlText = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, sqlText.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "does not parse: " << sqlText.constData();
            return {};
        }
        EXPECT_EQ(sqlite3_bind_parameter_count(statement), terms ? terms->size() : 1);
        for (int i = 0; i < sqlite3_bind_parameter_count(statement); ++i) {
            const QByteArray value = SearchCondition::valueForTerm(values[i]).toUtf8();
            // SQLite counts parameters from 1 and the list counts from 0. SQLITE_TRANSIENT makes
            // SQLite copy the bytes, which it needs because value is gone before the first step.
            sqlite3_bind_text(statement, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
        }
        QStringList titles;
        while (sqlite3_step(statement) == SQLITE_ROW)
            titles.append(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        // A statement left open would make sqlite3_close in the destructor fail with SQLITE_BUSY.
        sqlite3_finalize(statement);
        return titles;
    }

private:
    // A failing ASSERT returns without a value, so it needs a void function and could not stand in
    // the constructor.
    void exec(const char *sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), 0); }

    sqlite3 *m_db = nullptr;
};

} // namespace

TEST(SearchCondition, BuildsOnePlaceholderPerTerm)
{
    for (const ConditionCase &c : kConditionCases) {
        SCOPED_TRACE(c.criteria);
        // The query starts with text to show that the builder appends and keeps what is there.
        QString query = u"SELECT * FROM tblScene WHERE "_s;
        const auto terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
            query, QString::fromLatin1(c.criteria), u"Title"_s, false, QString());
        EXPECT_EQ(query, u"SELECT * FROM tblScene WHERE "_s + withEscapes(c.condition));
        EXPECT_EQ(terms, c.terms);
    }
}

TEST(SearchCondition, AppendsDeletedFilterDirectlyThenSuffix)
{
    QString query;
    SearchCondition::configureSqliteQueryForSearchingWithPrefix(query, u"red car"_s, u"Title"_s,
                                                                true, u" ORDER BY Title"_s);
    // The condition ends in a closing bracket, so AND can follow without a space and still parse.
    // The suffix is added as it is and brings its own leading space.
    EXPECT_EQ(query,
              withEscapes(u"(Title LIKE ? OR Title LIKE ?)AND DeletedFlag = 0 ORDER BY Title"_s));

    query.clear();
    SearchCondition::configureSqliteQueryForSearchingWithPrefix(query, u"red"_s, u"Title"_s,
                                                                true, QString());
    EXPECT_EQ(query, withEscapes(u"Title LIKE ?AND DeletedFlag = 0"_s));
}

TEST(SearchCondition, FindsTheRowsOfTheTermsInSqlite)
{
    SearchTable table;
    EXPECT_EQ(table.search(u"red"_s), (QStringList{u"red bike"_s, u"red+car"_s}));
    EXPECT_EQ(table.search(u"bike tree"_s), (QStringList{u"green tree"_s, u"red bike"_s}));
    EXPECT_EQ(table.search(u"red+car"_s), (QStringList{u"red+car"_s}));
    EXPECT_EQ(table.search(u"bike  tree"_s), (QStringList{u"green tree"_s, u"red bike"_s}));
    EXPECT_EQ(table.search(u"car "_s), (QStringList{u"blue car"_s, u"red+car"_s}));
    EXPECT_EQ(table.search(u"  "_s), QStringList{});
    // A quote in a term is a value, not SQL.
    EXPECT_EQ(table.search(u"x' OR '1'='1"_s), QStringList{});
    // LIKE's wildcards in a term are the characters themselves.
    EXPECT_EQ(table.search(u"100%"_s), (QStringList{u"100% cotton"_s}));
    EXPECT_EQ(table.search(u"e_c"_s), (QStringList{u"snake_case"_s}));
    // Two literal terms joined by OR: the percent sign finds one row and the underscore the other.
    EXPECT_EQ(table.search(u"% _"_s), (QStringList{u"100% cotton"_s, u"snake_case"_s}));
    EXPECT_EQ(table.search(u"k\\s"_s), (QStringList{u"back\\slash"_s}));
    EXPECT_EQ(table.search(u"%"_s), (QStringList{u"100% cotton"_s}));
    // Only the deleted row holds this phrase. Split into words, it would have found 'red bike' and
    // 'blue car'.
    EXPECT_EQ(table.search(u"\"red car\""_s), QStringList{});
    EXPECT_EQ(table.search(u"\"blue car\""_s), (QStringList{u"blue car"_s}));
    // Every letter is compared by its case folding, not A to Z alone.
    EXPECT_EQ(table.search(u"CAFÉ"_s), (QStringList{u"Café"_s}));
    EXPECT_EQ(table.search(u"straße"_s), (QStringList{u"Straße"_s}));
    // One letter never matches two: "ß" is not "SS".
    EXPECT_EQ(table.search(u"ß"_s), (QStringList{u"Straße"_s}));
    EXPECT_EQ(table.search(u"ss"_s), (QStringList{u"STRASSE"_s}));
}
