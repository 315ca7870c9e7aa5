/*
 * Derives from a divider row what its heading looks like and what its add button requests.
 * DividerForm::of switches on the row's divider kind and fills a form, leaving board headings and
 * annotation types to helpers that cast the row's record to the class they expect.
 * DividerAddRequest::of switches on the same kind separately and takes UUIDs from the row instead
 * of the record. Both depend on canAdd, so a row that shows no add button also yields no request.
 * Each call starts from a default value and changes neither row nor record.
 */
#include "DividerForm.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/project/StoryGroup.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "core/RecordAccessor.h"

namespace {

// The header of a board's rows shows its act, section, group or story; a
// member story of a TV series with its episode number.
QString boardHeaderTitle(const CardListRow &row, qint64 storyFileType)
{
    // The record's class picks the title, not the divider kind. A null record fails every cast and
    // gives an empty title.
    const BaseDatabaseObject *record = row.record.get();
    if (const auto *act = dynamic_cast<const Act *>(record))
        return act->title();
    if (const auto *section = dynamic_cast<const BeatBoardSection *>(record)) {
        const qint64 first = section->adjustedStartingPageNumber();
        const qint64 last = section->adjustedEndingPageNumber();
        // Pages 12 and 12 give "Title (p. 12)"; 12 and 18 give "Title (p. 12-18)". DividerForm::of
        // makes the same comparison for the colours, so the two should change together.
        return first == last ? QStringLiteral("%1 (p. %2)").arg(section->title()).arg(first)
                             : QStringLiteral("%1 (p. %2-%3)").arg(section->title()).arg(first).arg(last);
    }
    if (const auto *group = dynamic_cast<const StoryGroup *>(record))
        return group->title();
    // Story 3 titled Pilot reads "3 - Pilot" in a file of type 2 and "Pilot" in any other.
    if (const auto *story = dynamic_cast<const Story *>(record))
        return storyFileType == 2 ? QStringLiteral("%1 - %2").arg(story->storyNumber()).arg(story->title())
                                  : story->title();
    return QString();
}

// An annotation type divider: its type's title, a dot in its fill colour,
// its tool tip and the theme colours of the kind of object it belongs to.
template <class Type>
bool takeAnnotationType(const CardListRow &row, const char *toolTipKey, DividerForm &form)
{
    // On a record of another class the form is left as it was, with no title, dot or theme. The
    // callers ignore the result, so such a divider appears plain.
    const auto *type = dynamic_cast<const Type *>(row.record.get());
    if (!type)
        return false;
    form.title = type->title();
    form.dotColorText = type->fillColor();
    form.showsDot = true;
    form.toolTipKey = QLatin1String(toolTipKey);
    form.themeKind = DividerForm::themeKindForEntityType(type->entityType());
    return true;
}

// A board divider of a single story names its beat sheet; a board titled
// otherwise than its sheet (letter case aside) names both.
void takeBoardTitle(const Board &board, Story *project, qint64 storyFileType, DividerForm &form)
{
    // Set first as the fallback: it stands when the file is not a single story, no project was
    // given or the sheet is not found.
    form.title = board.title();
    if (storyFileType != 1 || !project)
        return;
    const auto sheet = records<BeatSheet>(*project).getForUUID(board.entityUUID());
    if (!sheet)
        return;
    // For a sheet "Main Plot" and a board "MAIN PLOT" one line is shown, in the sheet's spelling.
    if (sheet->title().toUpper() == board.title().toUpper()) {
        form.title = sheet->title();
        return;
    }
    // The line break and twoLines belong together: the flag tells that the title needs the taller
    // divider.
    form.title = sheet->title() + u'\n' + board.title();
    form.twoLines = true;
}

} // namespace

int DividerForm::themeKindForEntityType(qint64 entityType)
{
    // Types 1 to 7 map to the type plus 2, but 8 maps to 2: the sum would be 10, which is the
    // colour kind of a one-page section.
    switch (entityType) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 7: return 9;
    case 8: return 2;
    default: return 0;
    }
}

DividerForm DividerForm::of(const CardListRow &row, Story *project, qint64 storyFileType)
{
    DividerForm form;
    // Set before the switch, so it holds for every kind, even where a cast below fails.
    form.showsAdd = row.canAdd;
    switch (row.divider) {
    case DividerKind::CharacterType:
        // Just the title and dot colour need the record. The theme, dot and tool tip follow from
        // the divider kind and are set even if the cast fails, unlike for the annotation types.
        if (auto *type = dynamic_cast<CharacterType *>(row.record.get())) {
            form.title = type->title();
            form.dotColorText = type->indicatorColor();
        }
        form.themeKind = 3;
        form.showsDot = true;
        form.toolTipKey = QStringLiteral("TTCHARACTERTYPE");
        break;
    case DividerKind::RelationshipType:
        if (auto *type = dynamic_cast<RelationshipType *>(row.record.get())) {
            form.title = type->title();
            form.dotColorText = type->indicatorColor();
        }
        form.themeKind = 6;
        form.showsDot = true;
        form.toolTipKey = QStringLiteral("TTRELATIONSHIPTYPE");
        break;
    case DividerKind::LocationsHeader:
        // This and the next three headings stand for no single record, so their titles come from
        // the string table and row.record is not read.
        form.title = localizedString(QStringLiteral("LOCATIONS"));
        form.themeKind = 4;
        break;
    case DividerKind::ThingsHeader:
        form.title = localizedString(QStringLiteral("THINGS"));
        form.themeKind = 5;
        break;
    case DividerKind::SetupsHeader:
        form.title = localizedString(QStringLiteral("SETUPS"));
        form.themeKind = 7;
        break;
    case DividerKind::PayoffsHeader:
        form.title = localizedString(QStringLiteral("PAYOFFS"));
        form.themeKind = 8;
        break;
    case DividerKind::BoardAct:
    case DividerKind::BoardSection:
    case DividerKind::BoardStoryGroup:
    case DividerKind::BoardStory:
        form.title = boardHeaderTitle(row, storyFileType);
        // A section heading keeps the designed size; the other three kinds sharing this case grow
        // by 2.
        if (row.divider != DividerKind::BoardSection)
            form.titleGrowth = 2;
        // A section on one page takes the single-page colours, a range the
        // multi-page ones; acts and story groups the act colours.
        if (const auto *section = dynamic_cast<const BeatBoardSection *>(row.record.get()))
            form.themeKind = section->adjustedStartingPageNumber() == section->adjustedEndingPageNumber()
                                 ? 10
                                 : 11;
        else if (row.divider == DividerKind::BoardStory)
            form.themeKind = 11;
        else
            form.themeKind = DividerForm::kActColours;
        // By this point a section on page 12 alone has kind 10 and one on 12 to 18 has 11; a
        // member story also takes 11.
        break;
    case DividerKind::EntityNoteType:
        takeAnnotationType<EntityNoteType>(row, "TTENTITYNOTETYPE", form);
        break;
    case DividerKind::EntityFactTopic:
        takeAnnotationType<EntityFactTopic>(row, "TTFACTTYPE", form);
        break;
    case DividerKind::EntityTrackingType:
        takeAnnotationType<EntityTrackingType>(row, "TTTRACKINGTYPE", form);
        break;
    case DividerKind::EntityAttachmentType:
        takeAnnotationType<EntityAttachmentType>(row, "TTENTITYATTACHMENTTYPE", form);
        break;
    case DividerKind::Board:
        // Without a Board record the title stays empty, but the size and colours still apply.
        if (const auto *board = dynamic_cast<const Board *>(row.record.get()))
            takeBoardTitle(*board, project, storyFileType, form);
        form.titleGrowth = 2;
        form.themeKind = 2;
        break;
    case DividerKind::None:
        break;
    }
    // A row that is no divider comes back with the default form, apart from showsAdd.
    return form;
}

DividerAddRequest DividerAddRequest::of(const CardListRow &row, const QString &entityUUID,
                                        int entityType)
{
    DividerAddRequest request;
    // Checked ahead of the switch, so the cases below need not look at canAdd again.
    if (!row.isDivider() || !row.canAdd)
        return request;
    switch (row.divider) {
    case DividerKind::CharacterType:
        request.kind = Kind::CharacterOfType;
        // The UUID is the row's own, so a request can be made even when the record is not of the
        // expected class.
        request.typeUUID = row.uuid;
        break;
    case DividerKind::RelationshipType:
        request.kind = Kind::RelationshipOfType;
        request.typeUUID = row.uuid;
        // The list's object goes along so that the new relationship can include it. An empty
        // entityUUID is passed on as it is and names no member.
        request.memberUUID = entityUUID;
        request.memberEntityType = entityType;
        break;
    case DividerKind::LocationsHeader:
        request.kind = Kind::Location;
        break;
    case DividerKind::ThingsHeader:
        request.kind = Kind::Thing;
        break;
    case DividerKind::SetupsHeader:
        request.kind = Kind::Setup;
        break;
    case DividerKind::PayoffsHeader:
        request.kind = Kind::Payoff;
        break;
    case DividerKind::EntityNoteType:
        // The annotation kinds carry the type alone; the object to annotate is not in the request,
        // so whoever handles it must know the list's object.
        request.kind = Kind::NoteOfType;
        request.typeUUID = row.uuid;
        break;
    case DividerKind::EntityFactTopic:
        request.kind = Kind::FactOfTopic;
        request.typeUUID = row.uuid;
        break;
    case DividerKind::EntityTrackingType:
        request.kind = Kind::TrackingOfType;
        request.typeUUID = row.uuid;
        break;
    case DividerKind::EntityAttachmentType:
        request.kind = Kind::AttachmentOfType;
        request.typeUUID = row.uuid;
        break;
    // Board headings and boards ask for nothing, even with canAdd set. The kinds are listed
    // without a default, so a compiler that warns about unhandled enumerators can point out one
    // added later.
    case DividerKind::BoardAct:
    case DividerKind::BoardSection:
    case DividerKind::BoardStoryGroup:
    case DividerKind::BoardStory:
    case DividerKind::Board:
    case DividerKind::None:
        break;
    }
    return request;
}
