#pragma once

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"

#include <type_traits>

// The records of beat-sheet styles as the style editor and its rows use them,
// for the master file (Master true) or a project: the master and project
// classes name the same fields differently, and this is the one place that
// tells them apart.
template <bool Master>
struct BeatStyleRecords {
    using Owner = std::conditional_t<Master, MasterData, Story>;
    using Style = std::conditional_t<Master, MasterBeatSheetStyle, BeatSheetStyle>;
    using Beat = std::conditional_t<Master, MasterBeatSheetSection, BeatSheetSection>;
    using ActRecord = std::conditional_t<Master, MasterAct, Act>;
    using BoardBeat = std::conditional_t<Master, MasterBeatBoardSection, BeatBoardSection>;

    template <class Record>
    static QString styleOf(const Record &record)
    {
        if constexpr (Master)
            return record.masterBeatSheetStyleUUID();
        else
            return record.beatSheetStyleUUID();
    }

    template <class Record>
    static void setStyleOf(Record &record, const QString &uuid)
    {
        if constexpr (Master)
            record.setMasterBeatSheetStyleUUID(uuid);
        else
            record.setBeatSheetStyleUUID(uuid);
    }

    static QString actOf(const BoardBeat &boardBeat)
    {
        if constexpr (Master)
            return boardBeat.masterActUUID();
        else
            return boardBeat.actUUID();
    }

    static void setActOf(BoardBeat &boardBeat, const QString &uuid)
    {
        if constexpr (Master)
            boardBeat.setMasterActUUID(uuid);
        else
            boardBeat.setActUUID(uuid);
    }

    static QString startOf(const BoardBeat &boardBeat)
    {
        if constexpr (Master)
            return boardBeat.startOfMasterBeatSheetSectionUUID();
        else
            return boardBeat.startOfBeatSheetSectionUUID();
    }

    static void setStartOf(BoardBeat &boardBeat, const QString &uuid)
    {
        if constexpr (Master)
            boardBeat.setStartOfMasterBeatSheetSectionUUID(uuid);
        else
            boardBeat.setStartOfBeatSheetSectionUUID(uuid);
    }

    // The style's live beats in sort order; false when they could not be read.
    static bool retainBeats(Owner &owner, const QString &styleUUID, RecordList<Beat> &beats)
    {
        bool read = false;
        if constexpr (Master)
            read = owner.retainMasterBeatSheetSectionsForStyleUUID(styleUUID, beats);
        else
            read = BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
                owner, styleUUID, beats);
        MasterOrdering::sortBySortOrder(beats);
        return read;
    }

    // Every live act in sort order; false when they could not be read.
    static bool retainActs(Owner &owner, RecordList<ActRecord> &acts)
    {
        const bool read = records<ActRecord>(owner).retainAll(acts);
        MasterOrdering::sortBySortOrder(acts);
        return read;
    }

    // Whether a live beat sheet of the project uses the style; a master style
    // is used by none.
    static bool styleIsInUse(Owner &owner, const QString &styleUUID)
    {
        if constexpr (Master)
            return false;
        else
            return BeatSheetStyle::beatSheetStyleIsInUse(owner, styleUUID);
    }
};
