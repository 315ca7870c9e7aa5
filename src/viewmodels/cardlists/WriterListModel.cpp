/*
 * Turns one or two writer queries into a flat list of rows. reload runs the queries, and
 * appendSection sorts each result and appends it, behind a divider if it has a heading. The views
 * read m_rows while m_accepted and m_invited hold the counts, so a removal has to touch both.
 * dragString and writerOfDroppedString must agree on one text format.
 */
#include "WriterListModel.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/project/Writer.h"

namespace {

void sortByUsername(RecordList<Writer> &writers)
{
    MasterOrdering::sortRecords(writers, [](const auto &a, const auto &b) {
        const int order = MasterOrdering::compareTitles(a->username(), b->username());
        if (order != 0)
            return order < 0;
        // Equal names are ordered by UUID, so two writers of the same name keep their places from
        // one reload to the next.
        return a->uuid() < b->uuid();
    });
}

} // namespace

WriterListModel::WriterListModel(Story &project, List list, QObject *parent)
    : QAbstractListModel(parent), m_project(project), m_list(list)
{
    reload();
}

WriterListModel::~WriterListModel() = default;

// The callers put the query in the argument for ok. It fills the list writers refers to before
// this body runs, and ok itself is only passed through.
bool WriterListModel::appendSection(const QString &headingKey, RecordList<Writer> &writers,
                                    bool ok)
{
    sortByUsername(writers);
    if (!headingKey.isEmpty() && !writers.empty())
        m_rows.push_back({localizedString(headingKey), nullptr});
    for (const std::shared_ptr<Writer> &writer : writers)
        m_rows.push_back({QString(), writer});
    return ok;
}

bool WriterListModel::reload()
{
    beginResetModel();
    m_rows.clear();
    RecordList<Writer> accepted;
    RecordList<Writer> invited;
    Story &project = m_project;
    bool ok = true;
    if (m_list == List::OwnersList) {
        ok = appendSection(QStringLiteral("Writing Partners"), accepted,
                           Writer::retainNonOwnerWritingPartners(project, accepted));
        // The call stands before "&& ok", so the invited section is read even when the first query
        // failed.
        ok = appendSection(QStringLiteral("Invited Writing Partners"), invited,
                           Writer::retainUnacceptedWritingPartners(project, invited)) && ok;
    } else {
        ok = appendSection(QString(), accepted,
                           Writer::retainAllAcceptedWritingPartners(project, accepted));
    }
    // The old counts go after the new ones were taken.
    std::swap(m_accepted, accepted);
    std::swap(m_invited, invited);
    accepted.release();
    invited.release();
    endResetModel();
    return ok;
}

int WriterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WriterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const Row &shown = row(index.row());
    return shown.isDivider() ? shown.heading : shown.writer->username();
}

QString WriterListModel::dragString(int index) const
{
    if (m_list != List::OwnersList || index < 0 || index >= rowCount() || row(index).isDivider())
        return QString();
    return QStringLiteral("Writer:%1:%2").arg(row(index).writer->uuid()).arg(index);
}

QString WriterListModel::writerOfDroppedString(const QString &text, bool fromOurViews)
{
    if (!fromOurViews)
        return QString();
    const QStringList parts = text.split(QLatin1Char(':'));
    // "Writer:ab12:3" splits into three parts and gives "ab12". The row number must be present but
    // is not looked at, so it may be out of date.
    if (parts.size() != 3 || parts[0] != QLatin1String("Writer") || parts[1].isEmpty())
        return QString();
    return parts[1];
}

bool WriterListModel::writerDeleted(const QString &writerUUID)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // A copy, so the record outlives the erased row until the call returns.
        const std::shared_ptr<Writer> writer = m_rows[i].writer;
        if (!writer || writer->uuid() != writerUUID)
            continue;
        beginRemoveRows(QModelIndex(), int(i), int(i));
        m_rows.erase(m_rows.begin() + qsizetype(i));
        const auto named = [&writerUUID](const auto &listed) {
            return listed->uuid() == writerUUID;
        };
        // A row does not tell which section it came from, so both lists are asked to let go of the
        // writer.
        m_accepted.releaseIf(named, true);
        m_invited.releaseIf(named, true);
        endRemoveRows();
        return true;
    }
    return false;
}
