#pragma once

#include "viewmodels/cardlists/PreferenceListScope.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class BaseDatabaseObject;

// The two lists of the beat-sheet style editor for one style of the master
// file or of a project, widget-free: the style's beats (display type 41), or
// its acts each followed by its board beats (display type 42), acts in the
// order their first board beat takes. Beats and board beats added here are
// not written: the editor's save writes every row's record. A board beat
// whose act is deleted or missing stands under one placeholder act row at
// the end. Every row of a locked style cannot move.
//
// The model holds one retained count of every stored record it lists and
// gives them back when it is read again or destroyed.
class StyleListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class List { Beats = 41, ActsAndBoardBeats = 42 };
    enum class RowKind { Beat, Act, BoardBeat };

    struct Row {
        RowKind kind = RowKind::Beat;
        std::shared_ptr<BaseDatabaseObject> record;   // none for the placeholder act
        bool saved = true;          // false: added here and not written yet
        bool canMove = true;
    };

    StyleListModel(const PreferenceListScope &scope, List list, const QString &styleUUID,
                   QObject *parent = nullptr);
    ~StyleListModel() override;

    // Reads the style's rows again; rows added and not saved are dropped.
    // False, with an empty list, when the records could not be read.
    bool reload();
    bool isLocked() const { return m_locked; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the title of the beat, act or board beat.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const Row &row(int index) const { return m_rows[std::size_t(index)]; }
    QString uuidAt(int row) const;
    qint64 sortOrderAt(int row) const;
    // The act UUID a board-beat row names.
    QString actOfBoardBeat(int row) const;

    // The drag text of a row that can move ("MasterAct:<uuid>:<row>", ...),
    // "" for a row that cannot.
    QString dragString(int row) const;

    enum class AddResult { Added, NoAct, NothingToAdd };
    // A beat after the largest SortOrder of the list, pages 1 to 1.
    AddResult addBeat();
    // The act that follows the list's last act in sort order (the first act
    // when the list has none); nothing when there is no such act.
    AddResult addAct();
    // A board beat under the list's last act, after the largest board-beat
    // SortOrder; NoAct when the list has no act row.
    AddResult addBoardBeat();

    // Deletes a row by its record's UUID. A beat or board beat never saved
    // only leaves the list. Deleting an act deletes this style's board beats
    // of that act with it and never the act record, which other styles
    // share. False when no row has the UUID or a write failed (logged).
    bool deleteRow(const QString &uuid);

private:
    class Impl;
    template <bool Master>
    class Records;

    PreferenceListScope m_scope;
    List m_list;
    QString m_styleUUID;
    bool m_locked = false;
    std::unique_ptr<Impl> m_impl;
    std::vector<Row> m_rows;
};
