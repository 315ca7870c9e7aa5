/*
 * Lays out the board's reports: a short summary of its scene cards, their full details, and the
 * objects of the holding area. Each report reads its records, sorts them and sends them through
 * block functions that take a y, place text there and hand back the y below it. One ReportInfo is
 * shared by a whole run, so a block sets alignment, indent and minLineSpace itself before it
 * places text. Whether the board has a beat sheet decides the reading order and, in the holding
 * area, whether act and section titles are printed. run.finish() is called on success, after the
 * last block.
 */
#include "BoardReports.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "core/DateHelpers.h"
#include "records/board/Board.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardOrdering.h"
#include "records/board/BoardReadingOrder.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/SequenceType.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "reports/EntitySections.h"
#include "reports/ListReports.h"
#include "reports/ReportColors.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportImages.h"
#include "reports/TextBlock.h"

#include <QHash>

namespace {

// The pictures beside the story-world objects' names.
constexpr float kPictureSize = 36;

} // namespace

namespace BoardBlocks {
namespace {

// Alignment, indent and minLineSpace are taken from info as it stands at the call, so callers set
// those fields first. The returned rectangle tells where the text really went, which can be lower
// than y when the block moved to the next page.
QRectF block(ReportContext &run, ReportInfo &info, const QString &text, const QFont &font,
             float y, bool rule = false, std::optional<QColor> color = std::nullopt)
{
    return placeTextBlock(run.document, run.measurer, info, text, font, y, rule, color);
}

// The name getter runs only on a record that was found. A uuid without a record gives an empty
// string, so the caller still places its block, with a blank name.
template <class Record, class Name>
QString nameOf(ReportContext &run, const QString &uuid, Name name)
{
    const auto record = records<Record>(run.project).getForUUID(uuid);
    return record ? name(*record) : QString();
}

// The type code picks the record class in which the uuid is looked up. The generic title lambda
// serves the five classes that have title(); Character needs its own getter. Another code, such as
// a scene card's, gives an empty name.
QString entityName(ReportContext &run, const BoardEntity &entity)
{
    const QString uuid = entity.entityUUID();
    auto title = [](const auto &r) { return r.title(); };
    switch (entity.entityType()) {
    case 1:
        return nameOf<Character>(run, uuid, [](const Character &c) { return c.characterName(); });
    case 2:
        return nameOf<SceneLocation>(run, uuid, title);
    case 3:
        return nameOf<Thing>(run, uuid, title);
    case 4:
        return nameOf<Relationship>(run, uuid, title);
    case 5:
        return nameOf<::Setup>(run, uuid, title);
    case 6:
        return nameOf<Payoff>(run, uuid, title);
    default:
        return QString();
    }
}

} // namespace

// Sets the picture at the left margin with the name and the description beside it at indent 55,
// then a closing rule. Returns the y below that rule; the caller adds the gap to the next object.
float entity(ReportContext &run, ReportInfo &info, const BoardEntity &entity, float y)
{
    info.textAlignment = 0;
    info.leftIndent = 55;
    // The picture is not cut at the page's foot: the block starts where it fits whole.
    y = startWithRoomFor(run.document, info, y, kPictureSize);
    // Taken after the block may have moved to a new page, so the height measured from it below
    // does not include the space left free at the foot of the old page.
    const float start = y;
    info.minLineSpace = 2;
    const QRectF name = block(run, info, entityName(run, entity), ReportFonts::system(10, true), y);
    run.document.addImage(QRectF(float(info.leftMargin), name.top(), kPictureSize, kPictureSize),
                          ReportImages::primaryImage(run.project, entity.entityUUID(),
                                                     entity.entityType()));
    info.minLineSpace = 0;
    const QRectF description = block(run, info, entity.description(), ReportFonts::system(10),
                                     float(name.bottom()));
    // Keeps the rule clear of a picture that is taller than the text. With start 100 and the
    // description ending at 124, the text is 24 high, less than 36, so y becomes 136; a
    // description ending at 150 leaves y at 150. The empty line with the rule then begins 12 above
    // that y.
    y = float(description.bottom()) - start < kPictureSize ? start + kPictureSize
                                                           : float(description.bottom());
    return float(block(run, info, QString(), ReportFonts::system(10), y - 12, true).bottom());
}

// The short form of a card, used by the summary, the holding area and nothing that needs the
// linked records. When the SceneCard row is not found, the texts are empty but the block, its
// marks and its page number are still placed.
float sceneCard(ReportContext &run, ReportInfo &info, const BoardEntity &entity, float y)
{
    const auto card = records<SceneCard>(run.project).getForUUID(entity.entityUUID());
    const QString heading = card ? card->sceneHeading() : QString();
    info.textAlignment = 0;
    info.leftIndent = 0;
    info.minLineSpace = 5;
    const QRectF head = placeTextBlock(run.document, run.measurer, info, heading,
                                       ReportFonts::system(10, true), y, false, std::nullopt,
                                       kPageNumberCell);
    info.textAlignment = 1;
    info.minLineSpace = 0;
    // Placed at head.top() and not at y, because the heading may have moved to the next page and
    // the number has to stand on the same line. The heading was laid out with kPageNumberCell for
    // this neighbour.
    block(run, info, BoardReports::pageNumberText(run, entity), ReportFonts::system(10),
          float(head.top()));
    info.textAlignment = 0;
    info.leftIndent = 30;
    y = float(block(run, info, card ? card->description() : QString(),
                    ReportFonts::system(10, true), float(head.bottom()))
                  .bottom());
    const struct {
        qint64 labelIndent;
        const char *label;
        QString text;
    } rows[] = {
        {4, "+/-", card ? card->emotionalChange() : QString()},
        {5, "><", card ? card->conflict() : QString()},
    };
    for (const auto &row : rows) {
        info.leftIndent = row.labelIndent;
        const QRectF label = block(run, info, QString::fromLatin1(row.label),
                                   ReportFonts::system(10, true), y);
        info.leftIndent = 30;
        // The value starts at the top the label really got, so the two stay side by side when the
        // label has gone to the next page.
        const QRectF value = block(run, info, row.text, ReportFonts::system(10), float(label.top()));
        // The next row starts below both: a mark moved to the next page may stand below
        // an empty value.
        y = float(std::max(label.bottom(), value.bottom()));
    }
    info.minLineSpace = 0;
    const QFont plain = ReportFonts::system(10);
    return float(block(run, info, QString(), plain,
                       closingRuleStart(run.measurer, plain, y, 18), true).bottom());
}

// Prints a sequence and the scene cards linked to it on a filled box. y is moved as the blocks are
// placed, so after a false result it stands somewhere inside the unfinished block and is not a
// position to go on from.
bool sequence(ReportContext &run, ReportInfo &info, const BoardSequence &sequence, float &y)
{
    const float start = y;
    // The number of items before this sequence's first text. The box can be sized only when the
    // last text is placed, yet it must lie under them all; inserting it at this index puts it
    // before the sequence's own texts and after everything older.
    const std::size_t behind = run.document.items().size();
    info.textAlignment = 0;
    info.leftIndent = 2;
    info.minLineSpace = 5;
    // A sequence without a type row passes empty strings on, so its colours are whatever
    // ReportColors answers for no value.
    const auto type = records<SequenceType>(run.project).getForUUID(sequence.sequenceTypeUUID());
    const QColor text = ReportColors::textColor(type ? type->textColor() : QString());
    const QColor fill = ReportColors::fillColor(type ? type->fillColor() : QString());
    y = float(block(run, info, sequence.title(), ReportFonts::system(10, true), y).bottom());
    info.leftIndent = 30;
    y = float(block(run, info, sequence.description(), ReportFonts::system(10, true), y, false,
                    text)
                  .bottom());
    RecordList<BoardSequenceBoardSceneCard> links;
    if (!BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
            run.project, sequence.uuid(), links))
        return false;
    BoardSequenceBoardSceneCard::sortBySortOrder(links);
    for (const auto &link : links) {
        // Two steps lead from a link to its card: the link names a BoardEntity, and that entity
        // names the SceneCard. If either row is missing, card is null and the link still takes its
        // two blocks, both empty.
        const auto cardEntity = records<BoardEntity>(run.project).getForUUID(
            link->sceneCardBoardEntityUUID());
        const auto card = cardEntity
                              ? records<SceneCard>(run.project).getForUUID(cardEntity->entityUUID())
                              : nullptr;
        info.textAlignment = 0;
        info.leftIndent = 5;
        info.minLineSpace = 5;
        y = float(block(run, info, card ? card->sceneHeading() : QString(),
                        ReportFonts::system(10, true), y, false, text)
                      .bottom());
        info.leftIndent = 35;
        y = float(block(run, info, card ? card->description() : QString(),
                        ReportFonts::system(10, true), y, false, text)
                      .bottom());
    }
    info.minLineSpace = 0;
    const QFont plain = ReportFonts::system(10);
    y = float(block(run, info, QString(), plain, closingRuleStart(run.measurer, plain, y, 18),
                    true, text).bottom());
    ReportItem box;
    box.kind = ReportItem::Kind::Box;
    // The box spans the width between the margins and runs from 1 above the title to 2 above the
    // final y. With start 200 and y 320 it has top 199 and height 119, so it ends at 318.
    box.rect = QRectF(float(info.leftMargin), start - 1,
                      run.document.pageWidth() - float(info.leftMargin) - float(info.rightMargin),
                      y - start - 1);
    box.fill = fill;
    run.document.insertBehind(behind, std::move(box));
    return true;
}

} // namespace BoardBlocks

namespace BoardReports {
namespace {

// One object of the holding area through its block; y moves 2 below it.
bool placeObject(ReportContext &run, ReportInfo &info, const BoardObject &object, float &y)
{
    // True means that no read failed, not that something was printed. A sequence is tried first;
    // an object that is neither a sequence nor an entity is passed over with y unchanged.
    if (const auto sequence = BoardObjects::sequence(object)) {
        if (!BoardBlocks::sequence(run, info, *sequence, y))
            return false;
        y += 2;
        return true;
    }
    const auto entity = BoardObjects::entity(object);
    if (!entity)
        return true;
    const qint64 type = entity->entityType();
    // Relies on the codes from Character to Payoff being consecutive, the ones entityName() can
    // resolve. An entity of a type outside both branches prints nothing and does not stop the
    // report.
    if (type >= entityCode(EntityType::Character) && type <= entityCode(EntityType::Payoff))
        y = BoardBlocks::entity(run, info, *entity, y) + 2;
    else if (type == entityCode(EntityType::SceneCard))
        y = BoardBlocks::sceneCard(run, info, *entity, y) + 2;
    return true;
}

// An act or section title, centred with a rule. It needs room for itself and
// for what follows it on the same page (a section title, or the first lines of
// an object's block, which keeps up to five lines together), else it starts
// the next page: linesKept counts title lines.
float centredTitle(ReportContext &run, ReportInfo &info, const QString &title, float y,
                   qint64 linesKept)
{
    info.textAlignment = 2;
    info.leftIndent = 0;
    // Only minLineSpace is put back afterwards. Alignment 2 and indent 0 stay in info, which works
    // because the object blocks that can follow set both fields themselves.
    const qint64 kept = info.minLineSpace;
    info.minLineSpace = linesKept;
    const float bottom = float(placeTextBlock(run.document, run.measurer, info, title,
                                              ReportFonts::system(12, true), y, true)
                                   .bottom()) + 2;
    info.minLineSpace = kept;
    return bottom;
}

// Title lines that keep an act title with its first section title, and a
// section title with the first lines of its first object.
constexpr qint64 kActTitleLines = 9;
// Seven title lines leave six below the title's own, enough for the five lines a scene card's or
// sequence's heading asks for through minLineSpace. If a block asks for more, this value and the
// one for acts have to grow too, or a title can be left alone at the foot of a page.
constexpr qint64 kSectionTitleLines = 7;

} // namespace

// Reads the entities and sequences of options.boardUUID, either those off the board or those on
// it, and joins them in contents.objects. The list is not in reading order yet: entities come
// first, then sequences, and the caller sorts. Sequences are not read when the entity read has
// failed.
bool boardContents(ReportContext &run, bool holdingArea, BoardContents &contents)
{
    const QString &board = run.options.boardUUID;
    const bool read =
        holdingArea
            ? BoardEntity::retainOffBoardBoardEntitiesForBoardUUIDIntoItems(run.project, board,
                                                                            contents.entities)
                  && BoardSequence::retainOffBoardBoardSequencesForBoardUUIDIntoItems(
                      run.project, board, contents.sequences)
            : BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(run.project, board,
                                                                           contents.entities)
                  && BoardSequence::retainOnBoardBoardSequencesForBoardUUIDIntoItems(
                      run.project, board, contents.sequences);
    if (!read)
        return false;
    // Objects are appended without clearing the list, so contents should come in empty; filling
    // the same one twice would list objects twice.
    for (const auto &entity : contents.entities)
        contents.objects.emplace_back(entity);
    for (const auto &sequence : contents.sequences)
        contents.objects.emplace_back(sequence);
    return true;
}

// The result keeps the slot positions. With codes only in slots 1 and 3 it is colour, white,
// colour, white, white, white; a code whose ColorCode row is not found leaves its slot white as
// well.
std::array<QColor, 6> colourStrip(Story &project, const SceneCard &card)
{
    const QString codes[6] = {card.colorCode1UUID(), card.colorCode2UUID(),
                              card.colorCode3UUID(), card.colorCode4UUID(),
                              card.colorCode5UUID(), card.colorCode6UUID()};
    std::array<QColor, 6> fills;
    for (int i = 0; i < 6; ++i) {
        fills[std::size_t(i)] = Qt::white;
        if (const auto code = records<ColorCode>(project).getForUUID(codes[i]))
            fills[std::size_t(i)] = ReportColors::fillColor(code->fillColor());
    }
    return fills;
}

namespace {

// The beat sheet of the board options.boardUUID; none for a story-group board.
Retained<BeatSheet> boardBeatSheet(ReportContext &run)
{
    // The board's entityUUID is looked up as a beat sheet, and an empty result is what the callers
    // take as the sign of a story-group board. A board row that is not found gives the same empty
    // result.
    const auto board = records<Board>(run.project).getForUUID(run.options.boardUUID);
    return board ? records<BeatSheet>(run.project).retainForUUID(board->entityUUID())
                 : Retained<BeatSheet>();
}

} // namespace

bool sceneCardsInReadingOrder(ReportContext &run, RecordList<BoardEntity> &entities)
{
    if (!BoardEntity::retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(
            run.project, 7, run.options.boardUUID, entities))
        return false;
    if (boardBeatSheet(run)) {
        BoardEntity::sortByNormalLayoutBoardPosition(run.project, entities);
        return true;
    }
    // A story-group board reads member story by member story (a card's left is a fraction
    // of its own story's column), each story column by column, left then top: the order
    // the Script prints the same board in.
    BoardObjectList objects(entities.begin(), entities.end());
    BoardReadingOrder::sortBoardObjects(run.project, objects, true);
    // The sort works on BoardObject values, so its order has to be carried back to the entities:
    // each uuid is mapped to its index in the sorted list, and that index becomes the sort key. If
    // the objects come out as C, A, B, the keys are C 0, A 1, B 2, and entities held as A, B, C
    // end up as C, A, B.
    QHash<QString, std::size_t> place;
    for (std::size_t i = 0; i < objects.size(); ++i)
        place.insert(BoardObjects::record(objects[i]).uuid(), i);
    BoardOrdering::stableSortByKey(entities, [&place](const std::shared_ptr<BoardEntity> &entity) {
        return place.value(entity->uuid());
    });
    return true;
}

QString pageNumberText(ReportContext &run, const BoardEntity &entity)
{
    // The board of a series or a novel by chapter holds its stories' columns,
    // and its cards lie on no beat-sheet page.
    const qint64 fileType = run.thisStory.storyFileType();
    const bool storyGroups = fileType >= 2 && fileType <= 4;
    // The empty string still goes through the same placement as a number, so callers need no case
    // of their own for it.
    return storyGroups ? QString() : QString::number(entity.pageNumber());
}

namespace {

// The start of the two scene-card reports: the board's scene cards in reading
// order, the record with the title, the first content y. False, with
// noScenes set when the board holds none, when there is nothing to print.
bool startSceneCardReport(ReportContext &run, bool &noScenes, const QString &title,
                          RecordList<BoardEntity> &entities, ReportInfo &info, float &y)
{
    // When this read fails, noScenes keeps the value the caller gave it. It has to be false on
    // entry if the caller is to tell a failed read from an empty board, since both return false.
    if (!sceneCardsInReadingOrder(run, entities))
        return false;
    noScenes = entities.empty();
    if (noScenes)
        return false;
    // Filled in before startListReport() is called, because that call receives info. An empty
    // board has already returned by now, so no report is started for it.
    info.reportTitle = title;
    info.minLineSpace = 0;
    y = run.startListReport(info);
    return true;
}

} // namespace

// Needs no configured beat sheet: the blocks take the page number from the entity itself and name
// no section.
bool sceneCardSummary(ReportContext &run, bool &noScenes)
{
    RecordList<BoardEntity> entities;
    ReportInfo info;
    float y = 0;
    if (!startSceneCardReport(run, noScenes, localizedString(QStringLiteral("SCENESSUMMARY")),
                              entities, info, y))
        return false;
    for (const auto &entity : entities)
        y = BoardBlocks::sceneCard(run, info, *entity, y) + 2;
    run.finish(y);
    return true;
}

namespace {

// The heading of a beat board section with the pages it covers on sheet.
QString sectionHeading(const QString &title, const BeatSheet::PageRange &pages)
{
    // A range from 25 to 25 prints as "Title (25)", one from 25 to 30 as "Title (25-30)".
    if (pages.start == pages.end)
        return QStringLiteral("%1 (%2)").arg(title).arg(pages.start);
    return QStringLiteral("%1 (%2-%3)").arg(title).arg(pages.start).arg(pages.end);
}

// The records a report names by key, each read once per run: the same
// characters, things and places stand on many cards. As getForUUID answers.
template <class Record>
class NamedRecords
{
public:
    std::shared_ptr<Record> get(Story &project, const QString &uuid)
    {
        // A lookup that found nothing is kept too, as a null pointer, so a missing record is not
        // searched for again on every card that names it. Callers must therefore check the result
        // each time, also for a uuid they have asked for before.
        if (const auto known = m_records.constFind(uuid); known != m_records.constEnd())
            return *known;
        std::shared_ptr<Record> record = records<Record>(project).getForUUID(uuid);
        m_records.insert(uuid, record);
        return record;
    }

private:
    QHash<QString, std::shared_ptr<Record>> m_records;
};

// Prints the full form of one card after another. It holds the run, the info and the sheet without
// owning them, so all three must outlive it. One object serves the whole report, because its
// record lookups are shared between the cards.
class DetailRun
{
public:
    DetailRun(ReportContext &run, ReportInfo &info, BeatSheet *sheet)
        : m_run(run), m_info(info), m_sheet(sheet), m_images(run.project)
    {
    }

    // Sets all three layout fields on every call, with zero for those not given, so nothing is
    // left over from the block before. Fields set by hand elsewhere in this class matter to the
    // helpers that read m_info directly, such as startWithRoomFor() and textBlockHeight().
    QRectF at(float y, const QString &text, const QFont &font, qint64 indent,
              qint64 minLineSpace = 0, quint64 alignment = 0, bool rule = false)
    {
        m_info.textAlignment = alignment;
        m_info.leftIndent = indent;
        m_info.minLineSpace = minLineSpace;
        return placeTextBlock(m_run.document, m_run.measurer, m_info, text, font, y, rule);
    }
    // A bold section heading at the left margin, kept on its page with the
    // following points of what it heads.
    QRectF heading(float y, const QString &text, float following)
    {
        const QFont bold = ReportFonts::system(10, true);
        m_info.textAlignment = 0;
        m_info.leftIndent = 0;
        // The alignment and indent are set first because the height is measured with them. A
        // heading 14 high with 36 to follow asks for 50 points; with only 40 left on the page,
        // both go to the next one.
        y = startWithRoomFor(m_run.document, m_info, y,
                             textBlockHeight(m_run.document, m_run.measurer, m_info, text, bold)
                                 + following);
        return at(y, text, bold, 0);
    }
    void closingRule(float &y)
    {
        // The rule belongs to an empty text block, placed where closingRuleStart() puts it for the
        // plain font. y moves below that block, ready for the next section.
        const QFont plain = ReportFonts::system(10);
        y = float(at(closingRuleStart(m_run.measurer, plain, y, 18), QString(), plain, 30, 0, 0,
                     true).bottom());
    }

    bool card(const BoardEntity &entity, float &y)
    {
        // Unlike the summary's block, which prints blanks, a missing SceneCard ends the details
        // report with false, before anything is placed for the entity.
        const auto card = records<SceneCard>(m_run.project).getForUUID(entity.entityUUID());
        if (!card)
            return false;
        const QFont bold = ReportFonts::system(10, true);
        const QFont plain = ReportFonts::system(10);
        m_info.textAlignment = 0;
        m_info.leftIndent = 0;
        m_info.minLineSpace = 5;
        const QRectF heading = placeTextBlock(m_run.document, m_run.measurer, m_info,
                                              card->sceneHeading(), ReportFonts::system(12, true),
                                              y, false, std::nullopt, kPageNumberCell);
        // Shares the heading's line, so it is placed at the heading's top and y does not move for
        // it; the next text starts from heading.bottom().
        at(float(heading.top()), BoardReports::pageNumberText(m_run, entity), plain, 0, 0, 1);
        y = float(heading.bottom());
        // The rule under the heading part comes with the description. A card without one gets
        // neither, and the beat line follows the heading directly.
        if (!card->description().isEmpty())
            y = float(at(y, card->description(), plain, 0, 0, 0, true).bottom());

        // Each label and its value end below the lower of both: a label that flows to the
        // next page may stand below an empty value.
        const QRectF beatLabel = at(y, localizedString(QStringLiteral("BEATCOLON")), bold, 0);
        // Only a live section row names a beat: on a story-group board the
        // card's key names its member story, which no section row holds.
        const Retained<BeatBoardSection> section = records<BeatBoardSection>(m_run.project)
                                                       .retainForUUID(entity.beatBoardSectionUUID());
        const BeatSheet::PageRange pages = m_sheet
                                               ? m_sheet->adjustedPagesForUUID(
                                                     entity.beatBoardSectionUUID())
                                               : BeatSheet::PageRange{};
        // A card outside every beat column has no beat to name: the line stays empty.
        y = float(std::max(beatLabel.bottom(),
                           at(y, section ? sectionHeading(section->title(), pages) : QString(),
                              plain, 40)
                               .bottom()));

        const QRectF locationLabel = at(y, localizedString(QStringLiteral("LOCATIONCOLON")), bold, 0);
        // An empty key leaves just the label and skips the lookup. A key whose location is not
        // found still places a value block, with empty text.
        if (card->sceneLocationUUID().isEmpty()) {
            y = float(locationLabel.bottom());
        } else {
            const auto location = m_locations.get(m_run.project, card->sceneLocationUUID());
            y = float(std::max(locationLabel.bottom(),
                               at(y, location ? location->title() : QString(), plain, 50).bottom()));
        }

        // The start and end labels and their values share one line, at indents 0, 90, 210 and 300.
        // All four are placed from this fixed y while bottom gathers the lowest edge; moving y
        // between them would set them out as a staircase.
        const float line = y;
        float bottom = float(at(line, localizedString(QStringLiteral("STARTDATETIMECOLON")), bold, 0)
                                 .bottom());
        // A held date that cannot be turned into a local string prints as empty text and does not
        // fail the card.
        auto dateTime = [](const QString &held) {
            return DateHelpers::localizedShortDateTimeStringForDateTime(held).value_or(QString());
        };
        if (!card->startDateTime().isEmpty())
            bottom = std::max(bottom, float(at(line, dateTime(card->startDateTime()), plain, 90).bottom()));
        bottom = std::max(bottom, float(at(line, localizedString(QStringLiteral("ENDDATETIMECOLON")),
                                           bold, 210)
                                            .bottom()));
        if (!card->endDateTime().isEmpty())
            bottom = std::max(bottom, float(at(line, dateTime(card->endDateTime()), plain, 300).bottom()));
        y = bottom;

        const struct {
            qint64 markIndent;
            const char *mark;
            QString text;
        } rows[] = {{4, "+/-", card->emotionalChange()}, {5, "><", card->conflict()}};
        for (const auto &row : rows) {
            const QRectF mark = at(y, QString::fromLatin1(row.mark), bold, row.markIndent);
            // Counted back from the mark's bottom and not from y, so the value stands beside the
            // mark even when the mark has moved to the next page. A mark ending at 213 puts its
            // value at 200.
            const QRectF value = at(float(mark.bottom()) - 13, row.text, plain, 30);
            y = float(std::max(mark.bottom(), value.bottom()));
        }
        closingRule(y);

        // The parts print in the order of this chain, each going on from the y the last one left,
        // and the first failed read skips the rest. Setups and payoffs hang on the board entity,
        // while world links, notes and attachments are found by the scene card's own uuid.
        return setupsAndPayoffs(entity, y) && worldLinks(*card, y)
               && EntitySections::notes(m_run, m_info, card->uuid(), y)
               && EntitySections::attachments(m_run, m_info, card->uuid(), y);
    }

private:
    bool setupsAndPayoffs(const BoardEntity &entity, float &y)
    {
        const QFont bold = ReportFonts::system(10, true);
        const QFont plain = ReportFonts::system(10);
        RecordList<BoardEntitySetup> setupLinks;
        RecordList<BoardEntityPayoff> payoffLinks;
        // Both link lists are read before either section is printed, so a failure here leaves y
        // where it was. A list without links prints no heading and no rule.
        if (!BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems(
                m_run.project, entity.uuid(), setupLinks)
            || !BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems(
                m_run.project, entity.uuid(), payoffLinks))
            return false;
        if (!setupLinks.empty()) {
            BoardEntitySetup::sortBySetupSortOrder(m_run.project, setupLinks);
            // The room asked for after the heading is one bold line, the title of the first setup,
            // so the heading does not stand alone at the foot of a page.
            y = float(heading(y, localizedString(QStringLiteral("SETUPS")), lineHeight(m_run.measurer, bold))
                          .bottom());
            for (const auto &link : setupLinks) {
                const auto setup = records<::Setup>(m_run.project).getForUUID(link->setupUUID());
                y = float(at(y, setup ? setup->title() : QString(), bold, 0).bottom());
                // A link whose setup is not found keeps its two lines, both empty, and the list
                // goes on.
                const QString partner = setup ? ListReports::payoffLineForSetup(m_run, setup->payoffUUID())
                                              : QString();
                y = float(at(y, partner, plain, 0).bottom());
            }
            closingRule(y);
        }
        if (!payoffLinks.empty()) {
            BoardEntityPayoff::sortByPayoffSortOrder(m_run.project, payoffLinks);
            y = float(heading(y, localizedString(QStringLiteral("PAYOFFS")), lineHeight(m_run.measurer, bold))
                          .bottom());
            for (const auto &link : payoffLinks) {
                const auto payoff = records<Payoff>(m_run.project).getForUUID(link->payoffUUID());
                y = float(at(y, payoff ? payoff->title() : QString(), bold, 0).bottom());
                // An optional without a value stops the report, while an empty string inside it is
                // a valid line and is printed. It has to be tested before it is dereferenced.
                const std::optional<QString> partner =
                    ListReports::setupLineForPayoff(m_run, link->payoffUUID());
                if (!partner)
                    return false;
                y = float(at(y, *partner, plain, 0).bottom());
            }
            closingRule(y);
        }
        return true;
    }

    // One section of linked story-world objects: name with picture, description.
    template <class Link, class Record, class Retain, class LinkedUUID, class NameOf>
    bool linkedSection(const SceneCard &card, float &y, const char *key, qint64 entityType,
                       NamedRecords<Record> &named, Retain retain, LinkedUUID linkedUUID,
                       NameOf nameOf)
    {
        // The callables adapt one layout to three link tables: retain reads the links for the
        // card, linkedUUID gives the key of the linked object and nameOf its name. Without links
        // the section is left out and y does not change.
        RecordList<Link> links;
        if (!retain(m_run.project, card.uuid(), links))
            return false;
        if (links.empty())
            return true;
        // Asks for a picture's height after the heading, so that the heading and the first object
        // stay on the same page.
        y = float(heading(y, localizedString(QString::fromLatin1(key)), kPictureSize).bottom());
        for (const auto &link : links) {
            const auto record = named.get(m_run.project, linkedUUID(*link));
            // The picture is not cut at the page's foot.
            m_info.leftIndent = 55;
            // Run for each object, not once for the section, since a long list can reach the foot
            // of a page at any of them. The indent is set before it because m_info is handed over
            // as well.
            y = startWithRoomFor(m_run.document, m_info, y, kPictureSize);
            const QRectF name = at(y, record ? nameOf(*record) : QString(),
                                   ReportFonts::system(10, true), 55, 2);
            m_run.document.addImage(QRectF(float(m_info.leftMargin), name.top(), kPictureSize,
                                           kPictureSize),
                                    m_images.of(linkedUUID(*link), entityType));
            const QRectF description = at(float(name.bottom()),
                                          record ? record->description() : QString(),
                                          ReportFonts::system(10), 55, 0);
            // Makes each entry at least as high as its picture. A name from 100 to 112 and a
            // description 20 high from 112 give 112 + max(36 - 12, 20) = 136, the picture's foot;
            // a description 60 high gives 172. Counting from description.top() keeps the sum right
            // when the description has moved to the next page.
            y = float(description.top())
                + float(std::max(double(kPictureSize) - name.height(), description.height()));
        }
        links.release();
        closingRule(y);
        return true;
    }

    bool worldLinks(const SceneCard &card, float &y)
    {
        auto title = [](const auto &r) { return r.title(); };
        // The codes 1, 3 and 4 tell the picture lookup the kind of object and must match the
        // record class beside them, as in entityName(). Places have no section here because a card
        // names one location, printed above by card(). A failed section keeps the later ones from
        // running.
        return linkedSection<SceneCardCharacter, Character>(
                   card, y, "CHARACTERS", 1, m_characters,
                   &SceneCardCharacter::retainSceneCardCharactersForSceneCardUUIDIntoItems,
                   [](const SceneCardCharacter &l) { return l.characterUUID(); },
                   [](const Character &c) { return c.characterName(); })
               && linkedSection<SceneCardThing, Thing>(
                   card, y, "THINGS", 3, m_things, &SceneCardThing::retainSceneCardThingsForSceneCardUUIDIntoItems,
                   [](const SceneCardThing &l) { return l.thingUUID(); }, title)
               && linkedSection<SceneCardRelationship, Relationship>(
                   card, y, "RELATIONSHIPS", 4, m_relationships,
                   &SceneCardRelationship::retainSceneCardRelationshipsForSceneCardUUIDIntoItems,
                   [](const SceneCardRelationship &l) { return l.relationshipUUID(); }, title);
    }

    ReportContext &m_run;
    ReportInfo &m_info;
    // Null for a board without a beat sheet, which card() checks before it asks for pages. The
    // caller keeps the sheet alive.
    BeatSheet *m_sheet;
    ReportImages::PrimaryImages m_images;
    NamedRecords<SceneLocation> m_locations;
    NamedRecords<Character> m_characters;
    NamedRecords<Thing> m_things;
    NamedRecords<Relationship> m_relationships;
};

} // namespace

bool sceneCardDetails(ReportContext &run, bool &noScenes)
{
    RecordList<BoardEntity> entities;
    ReportInfo info;
    float y = 0;
    if (!startSceneCardReport(run, noScenes, QStringLiteral("SCENE CARD DETAILS"), entities,
                              info, y))
        return false;
    // The board's beat sheet gives its sections' pages.
    Retained<BeatSheet> sheet = boardBeatSheet(run);
    // Has to happen before the first card, since card() asks the sheet for adjusted pages. Having
    // no sheet is a normal case and goes on; a sheet that cannot be configured ends the report.
    if (sheet && !sheet->configureBeatSheet())
        return false;
    DetailRun details(run, info, sheet.get());
    for (const auto &entity : entities) {
        // Leaves without run.finish(), so a report that broke off halfway is not completed.
        if (!details.card(*entity, y))
            return false;
    }
    run.finish(y);
    return true;
}

bool holdingArea(ReportContext &run)
{
    ReportInfo info;
    info.reportTitle = localizedString(QStringLiteral("BLOTBOX"));
    info.minLineSpace = 0;
    float y = run.startListReport(info);

    BoardContents contents;
    // The true argument picks the objects that lie off the board.
    if (!boardContents(run, true, contents))
        return false;
    BoardObjectList &objects = contents.objects;

    Retained<BeatSheet> sheet = boardBeatSheet(run);
    if (!sheet) {
        // A story-group board has no acts: every object, in the story-group order.
        BoardReadingOrder::sortBoardObjects(run.project, objects, true);
        for (const BoardObject &object : objects) {
            if (!placeObject(run, info, object, y))
                return false;
        }
        run.finish(y);
        return true;
    }
    if (!sheet->configureBeatSheet())
        return false;
    // The acts and sections below give the outer order, so this sort settles the order of the
    // objects inside each section. It has to come before the loops, which walk the list as it
    // stands.
    BoardReadingOrder::sortBoardObjects(run.project, objects, false);
    for (const auto &act : sheet->acts()) {
        y = centredTitle(run, info, act->title(), y, kActTitleLines);
        for (const auto &section : sheet->beatBoardSections()) {
            // Sections of all acts come in one list, so each act picks out its own. Titles are
            // printed for acts and sections that hold no objects too.
            if (section->actUUID() != act->uuid())
                continue;
            const BeatSheet::PageRange pages = sheet->adjustedPagesForUUID(section->uuid());
            y = centredTitle(run, info, sectionHeading(section->title(), pages), y,
                             kSectionTitleLines);
            // The whole sorted list is walked for each section, which keeps the reading order
            // among the matches. placeObject() runs only when the section matches, so the return
            // is taken for a failed object and not for one that belongs elsewhere.
            for (const BoardObject &object : objects) {
                if (BoardObjects::beatBoardSectionUUID(object) == section->uuid()
                    && !placeObject(run, info, object, y))
                    return false;
            }
        }
    }
    run.finish(y);
    return true;
}

} // namespace BoardReports
