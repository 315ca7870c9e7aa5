/*
 * Copies, compares and duplicates beat-sheet styles, and tells whether a beat sheet refers to one.
 * Duplicating runs in one transaction: the new style is inserted first for its key, then its
 * sections, then its board sections, which need the keys of the copied sections.
 */
#include "BeatSheetStyle.h"

#include "master/MasterBeatSheetStyle.h"
#include "core/ChangeTransaction.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"

#include <QHash>

void BeatSheetStyle::copyFromMasterBeatSheetStyle(const MasterBeatSheetStyle &master)
{
    copySameNamedColumns(master);
}

int BeatSheetStyle::sortBeatSheetStylesByTitle(const BeatSheetStyle &other) const
{
    return MasterOrdering::compareTitles(title(), other.title());
}

bool BeatSheetStyle::beatSheetStyleIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BeatSheetRecord::staticTableInfo(),
                                       {BeatSheetRecord::BeatSheetStyleUUIDColumn}, uuid);
}

namespace {

// Inserts copies of the style's sections and then of its board sections under
// style N, each board section's start pointed at the copy of its section.
bool copyStyleContents(Story &story, const QString &sourceUUID, const QString &copyUUID,
                       ChangeContext &none)
{
    // Source section key to copy key. It has to be complete before the board sections are copied,
    // since they look up their start in it.
    QHash<QString, QString> copiedSections;
    RecordList<BeatSheetSection> sections;
    if (!BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(story, sourceUUID,
                                                                                sections))
        return false;
    bool copied = true;
    for (const std::shared_ptr<BeatSheetSection> &section : sections) {
        BeatSheetSection copy;
        copy.copyFromBeatSheetSection(*section);
        // The copy has taken over the source's style link along with its other columns, so the
        // link is replaced before the insert.
        copy.setBeatSheetStyleUUID(copyUUID);
        copied = copy.insertIntoDatabase(story, true, none);
        if (!copied)
            break;
        // Read after the insert, because until then the copy still carries the source's key.
        copiedSections.insert(section->uuid(), copy.uuid());
    }
    sections.release();

    RecordList<BeatBoardSection> boardSections;
    if (copied)
        copied = BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
            story, sourceUUID, boardSections);
    if (!copied)
        return false;
    for (const std::shared_ptr<BeatBoardSection> &boardSection : boardSections) {
        BeatBoardSection copy;
        copy.copyFromBeatBoardSection(*boardSection);
        copy.setBeatSheetStyleUUID(copyUUID);
        // value() answers an empty string for a key the map does not hold, which leaves that board
        // section without a start.
        copy.setStartOfBeatSheetSectionUUID(
            copiedSections.value(boardSection->startOfBeatSheetSectionUUID()));
        copied = copy.insertIntoDatabase(story, true, none);
        if (!copied)
            break;
    }
    return copied;
}

} // namespace

std::shared_ptr<BeatSheetStyle> BeatSheetStyle::addBeatSheetStyleFromStyle(
    Story &story, const BeatSheetStyle &source)
{
    if (!story.connection())
        return nullptr;
    // One empty context serves the transaction and all its inserts.
    ChangeContext none;
    ChangeTransaction transaction(*story.connection(), none);
    if (!transaction.isActive())
        return nullptr;
    auto copy = std::make_shared<BeatSheetStyle>();
    // The columns are set one by one instead of copied by name, so the source's LockedFlag is not
    // carried over.
    copy->setStoryUUID(source.storyUUID());
    copy->setTitle(source.title());
    copy->setDefaultPageCount(source.defaultPageCount());
    // The order matters: copy->uuid() is the new key only after the insert, and the commit is
    // reached only when both earlier steps succeeded. On any failure the function returns with the
    // transaction uncommitted.
    if (!copy->insertIntoDatabase(story, true, none)
        || !copyStyleContents(story, source.uuid(), copy->uuid(), none) || !transaction.commit())
        return nullptr;
    return copy;
}
