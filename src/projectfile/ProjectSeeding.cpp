/*
 * Fills a new project with the default lists by running one copy template over a table of list
 * descriptions. The table is a macro expanded twice: once into the public copy method of each
 * list, once into the array of steps that the full run walks, so both follow the same entries. A
 * copy retains its master rows, inserts them one at a time through the story and answers with a
 * bool, and the first false ends the run. The last two functions are plain arithmetic for the
 * progress panel and touch no database.
 */
#include "ProjectSeeding.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterData.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterReportSetting.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "platform/LogSink.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/RelationshipType.h"
#include "records/picklists/SequenceType.h"
#include "records/project/Genre.h"
#include "records/project/ReportSetting.h"
#include "records/project/Setting.h"

#include <iterator>

namespace {

// Copies every live row of Master's list into Project records under the same
// keys. Copy fills a record from a master row; the story's UUID goes into every
// table that has the column (the board sections, sections and report settings
// have none). Stops at the first row that could not be read or written: the
// creation that runs it then fails as a whole.
template <class Project, class Master, class Copy>
bool copyMasterList(Story &story, MasterData &master, Copy copy)
{
    const TableInfo &masterTable = Master::staticTableInfo();
    // The accessor would answer a missing table with an empty list.
    bool exists = false;
    // The return value tells whether the check could be made, exists what it found; the log line
    // below is for the second case.
    if (!master.database().tableExists(masterTable.name(), &exists))
        return false;
    if (!exists) {
        logLine("Error: %s", qPrintable(QStringLiteral("the master data file has no %1")
                                            .arg(masterTable.name())));
        return false;
    }
    RecordAccessor<Master> masters = records<Master>(master);
    RecordList<Master> rows;
    // When the read fails, copied is false and the loop is skipped, but the release below still
    // runs.
    bool copied = masters.retainAll(rows);
    ChangeContext none;
    // copied is tested before each row, so a failed insert ends the loop: if the third of five
    // rows fails, two have been inserted and the fourth is not tried.
    for (auto row = rows.begin(); copied && row != rows.end(); ++row) {
        // A fresh record for each row, so that nothing of the previous row lingers in a column the
        // copy does not set.
        Project record;
        copy(record, **row);
        // Decided at compile time for each Project class; without such a setter the statement is
        // discarded and the template still compiles. Renaming the setter in a record class would
        // therefore drop the UUID with no compile error.
        if constexpr (requires { record.setStoryUUID(QString()); })
            record.setStoryUUID(story.storyUUID());
        copied = record.insertIntoDatabase(story, false, none);
    }
    // Reached after success and failure alike, because the loop ends through copied; a return from
    // inside it would leave the rows retained.
    masters.release(rows, false);
    return copied;
}

// One entry of the run: the label key to announce and the function that does the work. A plain
// function pointer is enough because the copies are static members.
struct SeedingStep {
    const char *progressKey;
    bool (*copy)(Story &, MasterData &);
};

// Every seeded list once, in the order the copies run: alphabetical by list,
// but for the fact topics between the label and character types, and the
// sequence types last. Its name, the project and master record classes, the
// record's copy and the progress key of its step.
#define QM_SEEDED_LISTS(X)                                                                        \
    X(Acts, Act, MasterAct, copyFromMasterAct, "COPYINGACTS")                                     \
    X(AttachmentTypes, AttachmentType, MasterAttachmentType, copyFromMasterAttachmentType,       \
      "COPYINGATTACHMENTTYPES")                                                                   \
    X(BeatBoardSections, BeatBoardSection, MasterBeatBoardSection,                                \
      copyFromMasterBeatBoardSection, "COPYINGBEATBOARDSECTIONS")                                 \
    X(BeatSheetSections, BeatSheetSection, MasterBeatSheetSection,                                \
      copyFromMasterBeatSheetSection, "COPYINGBEATSHEETSECTIONS")                                 \
    X(BeatSheetStyles, BeatSheetStyle, MasterBeatSheetStyle, copyFromMasterBeatSheetStyle,       \
      "COPYINGBEATSHEETSTYLES")                                                                   \
    X(BoardLabelTypes, BoardLabelType, MasterBoardLabelType, copyFromMasterBoardLabelType,       \
      "COPYINGBOARDLABELTYPES")                                                                   \
    X(EntityFactTopics, EntityFactTopic, MasterEntityFactTopic, copyFromMasterEntityFactTopic,   \
      "COPYINGENTITYFACTTOPICS")                                                                  \
    X(CharacterTypes, CharacterType, MasterCharacterType, copyFromMasterCharacterType,           \
      "COPYINGCHARACTERTYPES")                                                                    \
    X(ColorCodes, ColorCode, MasterColorCode, copyFromMasterColorCode, "COPYINGCOLORCODES")       \
    X(EntityAttachmentTypes, EntityAttachmentType, MasterEntityAttachmentType,                    \
      copyFromMasterEntityAttachmentType, "COPYINGENTITYATTACHMENTTYPES")                         \
    X(EntityNoteTypes, EntityNoteType, MasterEntityNoteType, copyFromMasterEntityNoteType,       \
      "COPYINGENTITYNOTETYPES")                                                                   \
    X(EntityTrackingTypes, EntityTrackingType, MasterEntityTrackingType,                          \
      copyFromMasterEntityTrackingType, "COPYINGENTITYTRACKINGTYPES")                             \
    X(Genres, Genre, MasterGenre, copyFromMasterGenre, "COPYINGGENRES")                           \
    X(NoteTypes, NoteType, MasterNoteType, copyFromMasterNoteType, "COPYINGNOTETYPES")            \
    X(RelationshipMemberTypes, RelationshipMemberType, MasterRelationshipMemberType,              \
      copyFromMasterRelationshipMemberType, "COPYINGRELATIONSHIPMEMBERTYPES")                     \
    X(RelationshipTypes, RelationshipType, MasterRelationshipType,                                \
      copyFromMasterRelationshiptype, "COPYINGRELATIONSHIPTYPES")                                 \
    X(ReportSettings, ReportSetting, MasterReportSetting, copyFromMasterReportSetting,            \
      "COPYINGREPORTSETTINGS")                                                                    \
    X(Settings, Setting, MasterSetting, copyFromMasterSetting, "COPYINGSETTINGS")                 \
    X(SequenceTypes, SequenceType, MasterSequenceType, copyFromMasterSequenceType,                \
      "COPYINGSEQUENCETYPES")

} // namespace

// Defines one copy method for each list; the lambda pastes in the copy method's name, which
// differs from class to class. Genres gives storyDatabaseCopyGenresFromMasterData, which runs
// copyMasterList<Genre, MasterGenre> and calls copyFromMasterGenre on each record. The second
// parameter is called data because the word master would be replaced by the macro's argument.
#define QM_DEFINE_COPY(list, project, master, copyFunction, progressKey)                         \
    bool ProjectSeeding::storyDatabaseCopy##list##FromMasterData(Story &story, MasterData &data) \
    {                                                                                           \
        return copyMasterList<project, master>(                                                 \
            story, data, [](project &record, const master &row) { record.copyFunction(row); });  \
    }
// Expanded between the two unnamed namespaces, since members of a global class cannot be defined
// inside one.
QM_SEEDED_LISTS(QM_DEFINE_COPY)
#undef QM_DEFINE_COPY

namespace {

// The comma at the end separates the array's entries; the one left after the last entry is allowed
// in a braced list.
#define QM_SEEDING_STEP(list, project, master, copyFunction, progressKey)                        \
    {progressKey, &ProjectSeeding::storyDatabaseCopy##list##FromMasterData},
// The order of the list is the order of the run: entry 0 is Acts, announced as step 1, and entry
// 18 is SequenceTypes, announced as step 19.
const SeedingStep kSeedingSteps[] = {QM_SEEDED_LISTS(QM_SEEDING_STEP)};
#undef QM_SEEDING_STEP
#undef QM_SEEDED_LISTS

// Adding or removing a list without changing kStepCount stops the build here. progressBarWidth
// divides by that count, so a mismatch would leave the full bar short or push it too far.
static_assert(std::size(kSeedingSteps) == ProjectSeeding::kStepCount);

} // namespace

// On failure the rows of the earlier lists are not undone here; the caller has to discard them
// with the project.
bool ProjectSeeding::storyDatabaseCopyDefaultsFromMasterData(Story &story, MasterData &masterData,
                                                             const ProgressCallback &progress)
{
    int step = 0;
    for (const SeedingStep &seedingStep : kSeedingSteps) {
        // step serves the callback alone: with none given it stays 0 and the copies run just the
        // same.
        if (progress)
            progress(++step, QString::fromLatin1(seedingStep.progressKey));
        if (!seedingStep.copy(story, masterData))
            return false;
    }
    return true;
}

void ProjectSeeding::updateRecordsFromMasterDatabaseForStory(Story &)
{
}

double ProjectSeeding::progressBarWidth(float start, float total, int step)
{
    // Multiplying before dividing keeps the fraction; step / kStepCount on its own would be an
    // integer division, 0 for each step below 19. With start 10 and total 190, step 1 gives 20 and
    // step 19 gives 200.
    return double(start) + double(total) * step / kStepCount;
}

QPointF ProjectSeeding::quillOrigin(const QRectF &bar, const QSizeF &quill)
{
    // Since y grows downwards, taking off the quill's height puts its lower edge on the bar's top.
    // A bar 200 wide at y 50 and a quill of 40 by 30 give (185, 20), with the right edge at 225.
    return {bar.width() - quill.width() + 25, bar.y() - quill.height()};
}
