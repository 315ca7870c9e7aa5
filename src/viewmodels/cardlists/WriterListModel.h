#pragma once

#include "core/RecordAccessor.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class Story;
class Writer;

// The writing partners of a published project, widget-free. The owner's list
// (display type 43) has a "Writing Partners" section of the partners who
// accepted and an "Invited Writing Partners" section of those who have not,
// each headed by a divider when it has anyone; the owner is never in it. A
// partner's list (44) is every writer who accepted, the owner among them,
// without sections. Writers are ordered by user name without regard to case.
//
// The model holds one retained count of every listed writer and gives it
// back when the writer leaves the list, when it is read again and when it is
// destroyed.
class WriterListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class List { OwnersList = 43, PartnersList = 44 };

    struct Row {
        QString heading;                    // a divider's text; "" for a writer
        std::shared_ptr<Writer> writer;
        bool isDivider() const { return !writer; }
    };

    WriterListModel(Story &project, List list, QObject *parent = nullptr);
    ~WriterListModel() override;

    // False, with the sections read so far, when a query failed (logged).
    bool reload();
    List list() const { return m_list; }
    Story &project() const { return m_project; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the divider's text or the writer's user name.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const Row &row(int index) const { return m_rows[std::size_t(index)]; }

    // "Writer:<uuid>:<row>" for a writer of the owner's list, "" otherwise.
    QString dragString(int row) const;
    // The writer a string dropped on the owner's trash names: only one of our
    // own drags of a writer row; "" for anything else.
    static QString writerOfDroppedString(const QString &text, bool fromOurViews);

    // The writer was removed (its record deleted): its row leaves the list and
    // its count goes back; the section's divider stays. False when it is not
    // listed.
    bool writerDeleted(const QString &writerUUID);

private:
    bool appendSection(const QString &headingKey, RecordList<Writer> &writers, bool ok);

    Story &m_project;
    List m_list;
    RecordList<Writer> m_accepted;
    RecordList<Writer> m_invited;
    std::vector<Row> m_rows;
};
