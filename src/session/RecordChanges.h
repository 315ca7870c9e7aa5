#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

#include <utility>
#include <vector>

// What one commit, undo or redo replay or applied sync batch did to the rows
// of the project file, read once from the change text it wrote. Tables are
// their numbers in tables.def (`Record::kTableNumber`), columns their numbers
// in the table (key 0, DeletedFlag 1).
//
// A row written several times in one change is one entry: it keeps the place
// of its first write, the union of the columns, and the kind of its last
// change of state (a row inserted and then updated stays inserted).
enum class RecordChange : quint8 {
    Inserted,
    Updated,
    Deleted,        // DeletedFlag 0 -> 1
    Restored,       // DeletedFlag 1 -> 0
};

struct RecordChangeRow {
    int table = 0;
    QString key;
    RecordChange change = RecordChange::Updated;
    std::vector<int> columns;       // updates: the columns written, ascending

    bool touches(int column) const;
    // Inserted or restored: a row that views may not show yet.
    bool appeared() const { return change == RecordChange::Inserted || change == RecordChange::Restored; }
    // Inserted, deleted or restored: lists of the table change their rows.
    bool changesMembership() const { return change != RecordChange::Updated; }
};

class RecordChanges
{
public:
    // Where the text came from: an edit's and a replay's own undo text hold
    // the inverse of what they wrote; a sync batch the forward records.
    enum class Source { Edit, Replay, Sync };

    RecordChanges() = default;

    // The inverse records an edit or a replay appended ("U" with the old
    // values of the columns written, "D" for a row inserted or restored, "R"
    // for a row deleted), as ChangeTexts writes them. An edit's "D" is an
    // insert, a replay's a restore (a replay never inserts).
    static RecordChanges fromUndoText(const QString &undoText, Source source);

    // Adds one change (merged with an earlier one of the same row).
    void add(int table, const QString &key, RecordChange change, std::vector<int> columns = {});

    Source source() const { return m_source; }
    void setSource(Source source) { m_source = source; }
    const std::vector<RecordChangeRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }

    // Whether a row of the table changed (of any kind, or appeared, deleted).
    bool touches(int table) const;
    const RecordChangeRow *find(int table, const QString &key) const;

private:
    Source m_source = Source::Edit;
    std::vector<RecordChangeRow> m_rows;
    QHash<std::pair<int, QString>, qsizetype> m_index;     // place of each row in m_rows
};

Q_DECLARE_METATYPE(RecordChanges)
