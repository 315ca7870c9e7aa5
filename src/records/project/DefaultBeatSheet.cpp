/*
 * Gives a story the beat sheet that suits its project type. The project type leads to a setting
 * key, the key to a style UUID in the master data, and that UUID to one of the project's own
 * styles, from which the beat sheet is built.
 */
#include "DefaultBeatSheet.h"

#include "core/Story.h"
#include "master/MasterData.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"

namespace DefaultBeatSheet {

QString styleSettingKeyForProjectType(qint64 projectType)
{
    switch (projectType) {
    case 1:
        return QStringLiteral("QMKDefaultMovieBeatSheetStyleUUID");
    case 2:
        return QStringLiteral("QMKDefaultTVBeatSheetStyleUUID");
    case 3:
        return QStringLiteral("QMKDefaultNovelBeatSheetStyleUUID");
    case 4:
        return QStringLiteral("QMKDefaultSitcomBeatSheetStyleUUID");
    default:
        return QString();
    }
}

bool addToStory(Story &project, Story &story, MasterData &masterData, ChangeContext &context)
{
    const QString key = styleSettingKeyForProjectType(project.projectType());
    // A type without a default, such as 0 or 5, ends here as a success before the master data is
    // read.
    if (key.isEmpty())
        return true;
    bool read = true;
    const QString styleUUID = masterData.masterSettingValueForKey(key, &read);
    if (!read)
        return false;
    RecordList<BeatSheetStyle> styles;
    if (!records<BeatSheetStyle>(project).retainAll(styles))
        return false;
    for (const std::shared_ptr<BeatSheetStyle> &style : styles) {
        // The add answers a text that is empty on failure, hence the negated test.
        if (style->uuid() == styleUUID)
            return !BeatSheet::addBeatSheetToStory(project, story, *style, masterData, context)
                        .isEmpty();
    }
    return true;
}

} // namespace DefaultBeatSheet
