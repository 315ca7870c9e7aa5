#pragma once

#include "FullViewProject.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"

#include <stdexcept>

// Set-ups and pay-offs of the main story: S1 names P1, S2 names none, S3
// names the deleted pay-off P3 (and so is free), the deleted set-up S4 names
// P2 (which is free too). S1 has links of sort order 3 and 1.
struct SetupPayoffProject : FullViewProject {
    SetupPayoffProject()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, Description, PayoffUUID, SortOrder, "
            "DeletedFlag) VALUES "
            "('S1', '%1', 'GUN', 'on the wall', 'P1', 2, 0), ('S2', '%1', 'LETTER', '', '', 1, 0), "
            "('S3', '%1', 'KEY', '', 'P3', 3, 0), ('S4', '%1', 'OLD', '', 'P2', 4, 1);"
            "INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, Description, SortOrder, "
            "DeletedFlag) VALUES "
            "('P1', '%1', 'SHOT', 'in act three', 1, 0), ('P2', '%1', 'READ', '', 2, 0), "
            "('P3', '%1', 'OPENED', '', 3, 1);"
            "INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityUUID, EntityType, "
            "Description, SortOrder, DeletedFlag) VALUES "
            "('L3', 'S1', '', 1, '', 3, 0), ('L1', 'S1', '', 2, '', 1, 0), "
            "('Lx', 'S1', '', 2, '', 9, 1);")
                                .arg(story().uuid());
        if (!story().connection()->exec(sql))
            throw std::runtime_error("the set-ups could not be written");
    }

    // Whether the newest undo step is titled with the key's text.
    bool lastStepIs(const char *key) const
    {
        return session->canUndo()
               && session->undoMenuTitle().endsWith(u' ' + localizedString(QLatin1String(key)));
    }

    // A column of a row, read from the file.
    QString columnOf(const QString &table, const QString &column, const QString &keyColumn,
                     const QString &key)
    {
        return SqliteQueryFunctions::stringScalarFromQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key},
            *story().connection());
    }
};
