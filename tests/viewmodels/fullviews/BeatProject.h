#pragma once

#include "SetupPayoffProject.h"

// A style of three sections on 110 pages, a beat sheet of it at 110 pages,
// a beat per section, one whose section is missing, and a scene card of
// the second beat, and the current logline. "tblMasterBeatSheetSection-1" is a section the master
// file has a copy of; "own-16" is not.
struct BeatProject : SetupPayoffProject {
    BeatProject()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO tblBeatSheetStyle (BeatSheetStyleUUID, StoryUUID, Title, "
            "DefaultPageCount, DeletedFlag) VALUES ('style', '%1', 'MINE', 110, 0);"
            "UPDATE tblBeatSheetSection SET BeatSheetStyleUUID = 'style', StartingPageNumber = 12, "
            "EndingPageNumber = 12, SortOrder = 1, Title = 'OPENING', UserDescription = 'look' "
            "WHERE BeatSheetSectionUUID = 'tblMasterBeatSheetSection-1';"
            "INSERT INTO tblBeatSheetSection (BeatSheetSectionUUID, BeatSheetStyleUUID, Title, "
            "UserDescription, StartingPageNumber, EndingPageNumber, SortOrder, DeletedFlag) VALUES "
            "('own-2', 'style', 'MIDDLE', '', 12, 25, 2, 0), "
            "('own-16', 'style', 'END', '', 26, 110, 16, 0);"
            "INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, BeatSheetStyleUUID, PageCount, "
            "Title, DeletedFlag) VALUES ('sheet', '%1', 'style', 110, 'MINE', 0);"
            "INSERT INTO tblBeat (BeatUUID, BeatSheetUUID, BeatSheetSectionUUID, Description, "
            "DeletedFlag) VALUES ('b1', 'sheet', 'tblMasterBeatSheetSection-1', 'start', 0), "
            "('b2', 'sheet', 'own-2', 'middle', 0), ('b16', 'sheet', 'own-16', '', 0), "
            "('lost', 'sheet', 'gone', 'adrift', 0);"
            "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID, BeatUUID, Description, DeletedFlag) "
            "VALUES ('card', '%1', 'b2', 'middle', 0);"
            "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag, "
            "DeletedFlag) VALUES ('line', '%1', 'A man', 1, 0);")
                                .arg(story().uuid());
        if (!story().connection()->exec(sql))
            throw std::runtime_error("the beat sheet could not be written");
    }

    void setSync(const char *value)
    {
        story().connection()->exec(
            QStringLiteral("UPDATE tblSetting SET SettingValue = '%1' WHERE SettingKey = "
                           "'QMKSyncBeatSceneCardsFlag'")
                .arg(QLatin1String(value)));
    }
};
