#include "PerCopyColumns.h"

#include "core/TableInfo.h"

#include <QHash>
#include <QSet>

namespace PerCopyColumns {

namespace {

const QHash<QString, QSet<QString>> &columnsByTable()
{
    static const QHash<QString, QSet<QString>> columns{
        {QStringLiteral("tblStory"),
         {QStringLiteral("PublishedUTCDateTime"), QStringLiteral("LastDataSharingBatchIDDownloaded"),
          QStringLiteral("ParentWindowState"), QStringLiteral("TitleSectionShowing"),
          QStringLiteral("BeatSectionShowing"), QStringLiteral("BlotboxSectionShowing"),
          QStringLiteral("GeneralNotesSectionShowing"), QStringLiteral("ParentWindowWidth"),
          QStringLiteral("ParentWindowHeight"), QStringLiteral("LoglineSplitterPercentage"),
          QStringLiteral("GeneralNotesSplitterPercentage"),
          QStringLiteral("BeatsSplitterPercentage"), QStringLiteral("BoardSplitterPercentage"),
          QStringLiteral("SectionInFullView"), QStringLiteral("GeneralNotesWidth"),
          QStringLiteral("GeneralNotesHeight"), QStringLiteral("GreenlightPercentageLeft"),
          QStringLiteral("GreenlightPercentageTop"), QStringLiteral("DatabaseVersion"),
          QStringLiteral("ZoomPercentage")}},
        {QStringLiteral("tblWriter"), {QStringLiteral("FileOwnerFlag")}},
    };
    return columns;
}

} // namespace

bool contains(const QString &table, const QString &column)
{
    const auto found = columnsByTable().constFind(table);
    return found != columnsByTable().constEnd() && found->contains(column);
}

bool contains(const TableInfo &table, qint64 number)
{
    const auto found = columnsByTable().constFind(table.name());
    return found != columnsByTable().constEnd()
           && found->contains(table.columnNameForColumnNumber(number));
}

} // namespace PerCopyColumns
