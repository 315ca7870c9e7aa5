/*
 * Carries out the section commands by writing the section fields of a story record. Both commands
 * check the code first and return Refused before an edit step is opened, then hand a setter to
 * saveSectionFields, which applies it and saves within that step.
 */
#include "SectionCommands.h"

#include "core/Story.h"
#include "session/UndoableEdit.h"

#include <functional>

namespace SectionCommands {

namespace {

EditOutcome saveSectionFields(ProjectSession &session, Story &shown, const char *titleKey,
                              const std::function<void(Story &)> &set)
{
    // The lambda borrows set and shown by reference, so it is valid only while this call runs.
    return editAsOneStep(session, QString::fromLatin1(titleKey), [&](UndoableEdit &edit) {
        set(shown);
        return shown.save(edit.context());
    });
}

} // namespace

bool waitsForNormalView(const Story &shown, int code)
{
    return code >= 1 && code <= 4 && shown.sectionInFullView() > 0;
}

EditOutcome showHideSection(ProjectSession &session, Story &shown, int code)
{
    if (code < 1 || code > 4 || waitsForNormalView(shown, code))
        return EditOutcome::Refused;
    // Only 1 counts as showing: 1 becomes 0, while 0 and other values become 1.
    const auto toggled = [](qint64 field) { return field == 1 ? qint64(0) : qint64(1); };
    return saveSectionFields(session, shown, "CHANGESHOWHIDESECTION", [code, toggled](Story &story) {
        switch (code) {
        case 1: story.setTitleSectionShowing(toggled(story.titleSectionShowing())); break;
        case 2: story.setBeatSectionShowing(toggled(story.beatSectionShowing())); break;
        case 3: story.setBlotboxSectionShowing(toggled(story.blotboxSectionShowing())); break;
        // Only 4 gets here, because the range check above has refused the rest.
        default:
            story.setGeneralNotesSectionShowing(toggled(story.generalNotesSectionShowing()));
        }
    });
}

EditOutcome fullViewSection(ProjectSession &session, Story &shown, int code)
{
    if (code < 1 || code > 5)
        return EditOutcome::Refused;
    return saveSectionFields(session, shown, "CHANGEFULLVIEW", [code](Story &story) {
        // 0 stands for the normal view, so code 5 stores 0 and code 3 stores 3.
        story.setSectionInFullView(code == 5 ? 0 : code);
    });
}

} // namespace SectionCommands
