#pragma once

#include "session/ComparableFollower.h"
#include "viewmodels/cardlists/PreferenceListScope.h"
#include "viewmodels/cardlists/PreferenceListTypes.h"

#include <QAbstractListModel>
#include <QSet>

#include <memory>
#include <vector>

class BaseDatabaseObject;
class RecordOwner;

// The items of one pick list (list types 1 to 40) of the master file or of a
// project, in SortOrder, widget-free: adding, retitling, reordering,
// recolouring and deleting them. In a project every edit is one undo step of
// the session, and the list follows the rows that every step, undo, redo and
// partner's batch wrote, its own included; master-file edits are written at
// once and not undone, and the list reads them after writing them.
//
// Items are addressed by UUID, so that a list read again between a question
// and its answer cannot lose the wrong item. The model holds one retained
// count of every listed record and gives them back when it is read again or
// destroyed.
class PreferenceListModel final : public QAbstractListModel, public ComparableFollower
{
    Q_OBJECT

public:
    // A list type without a list (3, or outside 1 to 40) lists and adds
    // nothing.
    PreferenceListModel(const PreferenceListScope &scope, int listType, QObject *parent = nullptr);
    ~PreferenceListModel() override;

    int listTypeCode() const { return m_code; }
    const PreferenceListTypes::ListType *listType() const { return m_type; }
    const PreferenceListScope &scope() const { return m_scope; }
    bool isMasterList() const { return m_scope.isMaster(); }

    // Reads the live items of the list again, by SortOrder. False, with an
    // empty list, when they could not be read (logged by the records).
    bool reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the item's title.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QString uuidAt(int row) const;
    QString titleAt(int row) const;

    // The list's type and its rows in order, each by its key and title.
    QStringList snapshot() const override;
    // The same list of the project of session.
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;
    qint64 sortOrderAt(int row) const;
    int rowOf(const QString &uuid) const;

    // The colour texts of a row's wells: Main is the indicator colour of
    // character and relationship types and the fill colour of the others.
    enum class Well { Main, Text };
    QString colorAt(int row, Well well) const;

    // The drag text of a row: "PreferenceItem:<row>", and for the project's
    // colour codes ":ColorCode:<uuid>" after it; "" for no row.
    QString dragString(int row) const;
    // Whether rows may be dragged to other programs: the project's colour
    // codes only.
    bool dragsLeaveApplication() const;

    enum class EditResult {
        Done,
        Unchanged,      // nothing to store
        TitleTaken,     // the list holds the title already: nothing stored
        InUse,          // the item is in use: nothing deleted
        NoItem,         // no such item, or a list type without a list
        Failed,         // a read or write failed (logged): nothing kept
    };

    // Adds an item with the title at the end (SortOrder of the last item + 1,
    // 1 for an empty list). In a project list with copyToMaster the master
    // file gets a copy with the same UUID, above the highest SortOrder of its
    // whole table; the flag is ignored for the master list. The item is
    // written only once it has a title, so an add that is cancelled leaves
    // nothing in either file.
    EditResult addItem(const QString &title, bool copyToMaster);
    // Retitles the item. The title test leaves the item itself out, so a
    // change of letter case alone passes unless another item differs from
    // the new title only in case. A project list carries the new title to the
    // master copy when the master setting "QMKSavePreferenceChangesToMaster"
    // is 1.
    EditResult renameItem(const QString &uuid, const QString &title);
    // Whether the item may be deleted: Done, InUse or NoItem.
    EditResult deleteCheck(const QString &uuid) const;
    // Deletes the item, after the in-use test, and with alsoFromMaster its
    // master copy (a master act only while no master board beat uses it).
    EditResult deleteItem(const QString &uuid, bool alsoFromMaster);
    // Moves the row above row `to` (rowCount() for the end) and gives every
    // item SortOrder 1, 2, 3 ... in the new order.
    EditResult moveRow(int from, int to);
    // Stores a colour text in a well of the item.
    EditResult setColor(const QString &uuid, Well well, const QString &colorText);

private:
    struct Held;

    RecordOwner &owner() const;
    bool build(Held &held) const;
    void replace(std::unique_ptr<Held> held);
    // Reads the items again and changes the rows shown into them in place;
    // the deleted keys' records are given back as deleted first.
    void refresh(const QSet<QString> &deleted = {});
    // Runs write as one edit (deleting deletedUUID, if any) and shows it.
    template <class Write>
    bool writeEdit(const QString &titleKey, Write write, const QString &deletedUUID = QString());
    template <class F>
    auto withRecordTypes(F f) const;

    PreferenceListScope m_scope;
    int m_code;
    const PreferenceListTypes::ListType *m_type;
    std::unique_ptr<Held> m_held;
};
