#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class MasterData;
class Story;

// The copying of the master lists into a new project: the acts, beat-sheet
// styles with their sections and board sections, the pick lists, genres, report
// settings and master settings. Every copied row keeps the key of its master
// row, so that the references between the lists hold in the project as they do
// in the master file, and is inserted with no undo or data-sharing text.
//
// Each copy retains the live rows of one master list on the store given, which
// must be used by the calling thread alone (a worker opens its own with
// MasterData::openForReading()), and writes through the project object.
class ProjectSeeding
{
public:
    static constexpr int kStepCount = 19;

    // Announces copy step (1 to kStepCount) with the string-table key of its label.
    using ProgressCallback = std::function<void(int step, const QString &progressKey)>;

    // Runs the nineteen copies in their fixed order, announcing each before it
    // runs. Stops at the first copy that fails (logged) and answers false: a
    // new project is made whole or not at all, so nothing after a failure
    // would be kept.
    static bool storyDatabaseCopyDefaultsFromMasterData(Story &story, MasterData &masterData,
                                                        const ProgressCallback &progress = {});

    // The copies, each of one whole list. False, at the first failure (logged),
    // when the master file lacks the list, the list could not be read to its
    // end, or a row could not be written.
    static bool storyDatabaseCopyActsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyAttachmentTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyBeatBoardSectionsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyBeatSheetSectionsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyBeatSheetStylesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyBoardLabelTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyEntityFactTopicsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyCharacterTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyColorCodesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyEntityAttachmentTypesFromMasterData(Story &story,
                                                                     MasterData &master);
    static bool storyDatabaseCopyEntityNoteTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyEntityTrackingTypesFromMasterData(Story &story,
                                                                   MasterData &master);
    static bool storyDatabaseCopyGenresFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyNoteTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyRelationshipMemberTypesFromMasterData(Story &story,
                                                                       MasterData &master);
    static bool storyDatabaseCopyRelationshipTypesFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopyReportSettingsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopySettingsFromMasterData(Story &story, MasterData &master);
    static bool storyDatabaseCopySequenceTypesFromMasterData(Story &story, MasterData &master);

    // Runs after the seeding of a new project; changes nothing.
    static void updateRecordsFromMasterDatabaseForStory(Story &story);

    // The please-wait panel's progress after copy step (1 to kStepCount): the
    // bar's width, growing from start to start + total, and the origin of the
    // quill picture riding on the bar's end, in the panel's coordinates with
    // the origin at the top left: the picture stands on the bar, its right
    // edge 25 points past the bar's width.
    static double progressBarWidth(float start, float total, int step);
    static QPointF quillOrigin(const QRectF &bar, const QSizeF &quill);
};
