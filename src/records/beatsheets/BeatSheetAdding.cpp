/*
 * Builds the rows of a new beat sheet in one pass and places its cards on a new board, with
 * BeatSheet::addBeatSheetToStory() supplying the transaction around it. BeatSheetAddition::run()
 * depends on its order: the beat sheet is inserted and configured first, because board height,
 * columns and card positions come from its acts and scaled pages. For each section it then inserts
 * a beat, its scene card and the card's board entity, followed by the section's starter cards.
 * Positions already taken collect in m_placed, so the order of insertion decides which card moves
 * aside. A failed step returns an empty UUID, and the transaction is then left uncommitted.
 */
#include "BeatSheet.h"

#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "core/RecordQueries.h"
#include "records/beatsheets/Beat.h"
#include "records/project/ProjectSettings.h"
#include "records/beatsheets/BeatSheetRows.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"

#include <initializer_list>
#include <vector>

// Adding a beat sheet of a style to a story.

namespace {

using namespace BeatSheetPageMaths;
using namespace BeatSheetRows;

// Board height grows by this much per act, plus kBoardMargin once: 4 acts give 217 * 4 + 10 = 878.
constexpr qint64 kActBandHeight = 217;
constexpr qint64 kBoardMargin = 10;
constexpr qint64 kOneHourTV = 2;

// One group of starter cards: spread over board section `column` (none when
// the style lacks it) at offsets k of divisor parts, one description key per
// offset; titled descriptions lead with the section's title.
struct StarterGroup {
    // May be null; the cards of the group are still inserted then, but without a board section or
    // page.
    std::shared_ptr<BeatBoardSection> column;
    qint64 divisor;
    // Must be as long as keys: addStarterCards() walks offsets and reads keys at the same index
    // without a check of its own.
    std::vector<qint64> offsets;
    std::vector<const char *> keys;
    bool titled;
};

// Serves a single run(): the members filled along the way are not reset for a second one. It keeps
// references to its arguments, so they must outlive it.
class BeatSheetAddition
{
public:
    BeatSheetAddition(Story &project, Story &story, const BeatSheetStyle &style,
                      MasterData &masterData, ChangeContext &context)
        : m_project(project), m_story(story), m_style(style), m_masterData(masterData),
          m_context(context)
    {
    }

    // Runs on each way out of run(), including the early returns, so the shared style and section
    // records that configuring retained are given back after a failure too.
    ~BeatSheetAddition()
    {
        if (m_beatSheet)
            m_beatSheet->cleanHouse();
    }

    // The new beat sheet's UUID, or "" at the first write that failed.
    QString run()
    {
        m_beatSheet = std::make_shared<BeatSheet>();
        m_beatSheet->setStoryUUID(m_story.storyUUID());
        m_beatSheet->setBeatSheetStyleUUID(m_style.uuid());
        m_beatSheet->setTitle(m_style.title());
        m_beatSheet->setPageCount(m_style.defaultPageCount());
        if (!m_beatSheet->insertIntoDatabase(m_project, true, m_context))
            return {};
        // Needs the style and PageCount set above, since it loads the sections of that style and
        // scales their pages to that count. From here on acts(), the section lists and
        // adjustedPagesForUUID() can be used.
        if (!m_beatSheet->configureBeatSheet())
            return {};
        const QString uuid = m_beatSheet->uuid();
        if (!StorySettings::QMKLastSelectedBeatSheetUUID.write(m_project, m_story.storyUUID(), uuid,
                                                               m_context, false))
            return {};

        bool read = true;
        // A setting without a value gives width 0 and the run goes on; only a failed read ends it.
        m_boardWidth = StorySettings::QMKDefaultBoardWidth.read(m_project, &read).value_or(0);
        if (!read)
            return {};
        m_boardHeight = kActBandHeight * qint64(m_beatSheet->acts().size()) + kBoardMargin;
        m_board = insertBoard(m_project, uuid, m_style.title(), m_boardWidth, m_boardHeight, m_context);
        if (!m_board)
            return {};

        // Whether the story has cards is judged before this adds any.
        if (!RecordQueries::retainWhere(m_project, m_storyCards, SceneCard::Col::StoryUUID,
                                        m_story.storyUUID()))
            return {};
        // Starter cards need both a story that had no live cards and a style whose lockedFlag() is
        // exactly 1; each group also depends on its own master setting.
        const bool starters = m_storyCards.empty() && m_style.lockedFlag() == 1;
        const QString colorCode =
            StorySettings::QMKBeatSceneCardColorCode.read(m_project, &read).value_or(QString());
        if (!read)
            return {};
        // Remembers the column of the first section for the holding-area cards below. The separate
        // flag matters: if the first section has no column this stays null, and a later section's
        // column does not take its place.
        std::shared_ptr<BeatBoardSection> firstColumn;
        bool first = true;
        for (const std::shared_ptr<BeatSheetSection> &section : m_beatSheet->beatSheetSections()) {
            const std::shared_ptr<Beat> beat =
                insertBeat(m_project, uuid, section->uuid(), QString(), QString(), m_context);
            if (!beat)
                return {};
            const std::shared_ptr<SceneCard> card =
                insertSceneCard(m_project, m_story.storyUUID(), beat->uuid(), QString(), colorCode,
                                m_context);
            if (!card)
                return {};
            const std::shared_ptr<BeatBoardSection> column =
                m_beatSheet->beatBoardSectionForBeatSheetSectionUUID(section->uuid());
            if (first)
                firstColumn = column;
            first = false;
            const std::shared_ptr<BoardEntity> entity =
                newSceneCardEntity(m_board->uuid(), card->uuid(), kOnBoard);
            // Offset 0 puts the beat's card at the start of its column, so the default steps are
            // enough. Without a column the entity keeps its default position and is not pushed.
            if (column)
                place(*entity, column.get(), 0, {});
            // Recorded after placing, so that a card is not pushed away from itself, and before
            // the next card is placed, so that the next one sees it.
            m_placed.push_back({entity->percentageLeft(), entity->percentageTop(), entity->width()});
            if (!insertBoardEntity(m_project, *entity, m_context))
                return {};
            // Starter cards follow their section's beat card directly, so they give way to that
            // card, while the beat cards of later sections give way to them.
            if (starters) {
                for (const StarterGroup &group : starterGroups(*section, column))
                    if (!addStarterCards(*section, group))
                        return {};
            }
        }
        m_placed.clear();

        // This list was read before the first insert, so it holds none of the cards made above. A
        // card bound to a beat is skipped even when that beat belongs to another beat sheet.
        for (const std::shared_ptr<SceneCard> &card : m_storyCards) {
            if (!card->beatUUID().isEmpty())
                continue;
            const std::shared_ptr<BoardEntity> entity =
                newSceneCardEntity(m_board->uuid(), card->uuid(), kInHoldingArea);
            entity->setBeatBoardSectionUUID(firstColumn ? firstColumn->uuid() : QString());
            if (!insertBoardEntity(m_project, *entity, m_context))
                return {};
        }
        return uuid;
    }

private:
    bool groupIsOn(const char *settingKey) const
    {
        // Only the exact text "1" switches a group on; an empty or different value leaves it off.
        return m_masterData.masterSettingValueForKey(QString::fromLatin1(settingKey))
               == QStringLiteral("1");
    }

    // The starter groups of a section: at most one row of the table runs,
    // chosen by the section's sort order; one-hour TV spreads the bad-guys
    // cards over two columns.
    std::vector<StarterGroup> starterGroups(const BeatSheetSection &section,
                                            const std::shared_ptr<BeatBoardSection> &own) const
    {
        const bool tv = m_story.projectType() == kOneHourTV;
        const auto column = [this](qint64 sortOrder) {
            return m_beatSheet->beatBoardSectionForSortOrder(sortOrder);
        };
        // The cases are sort orders within the style, not positions in the list. A group may land
        // in another column than the section's own: section 3 fills column 4.
        switch (section.sortOrder()) {
        case 3:
            if (own && groupIsOn("QMKOptionalSceneCardsSetup"))
                return {{column(4), 3, {0, 1, 2}, {"HOME", "WORK", "PLAY"}, true}};
            break;
        case 5:
            if (groupIsOn("QMKOptionalSceneCardsDebate"))
                return {{own, 3, {1, 2}, {"HOME", "WORK"}, true}};
            break;
        case 8:
            if (groupIsOn("QMKOptionalSceneCardsFunAndGames")) {
                // One key per offset, so a repeated key gives two cards with the same text. For
                // one-hour TV the offsets 1 to 4 of 5 parts leave the start of column 9 free;
                // otherwise offsets 0 to 3 of 4 parts begin at the start of column 10.
                const std::vector<const char *> keys = {"FUNANDGAMES", "BSTORY", "FUNANDGAMES",
                                                        "BSTORY"};
                if (tv)
                    return {{column(9), 5, {1, 2, 3, 4}, keys, false}};
                return {{column(10), 4, {0, 1, 2, 3}, keys, false}};
            }
            break;
        case 10:
            if (groupIsOn("QMKOptionalSceneCardsBadGuys")) {
                const std::vector<const char *> keys = {"INTERNAL", "EXTERNAL", "INTERNAL",
                                                        "EXTERNAL"};
                // Two groups with the same four keys make eight cards here, against four in the
                // other case.
                if (tv)
                    return {{column(11), 5, {1, 2, 3, 4}, keys, true},
                            {column(12), 5, {0, 1, 2, 3}, keys, true}};
                return {{column(12), 5, {1, 2, 3, 4}, keys, true}};
            }
            break;
        case 14:
            if (groupIsOn("QMKOptionalSceneCardsFivePointFinale"))
                return {{own, 6, {1, 2, 3, 4, 5},
                         {"GATHERINGTHETEAM", "EXECUTINGTHEPLAN", "THEHIGHTOWERSURPISE",
                          "DIGDEEPDOWN", "THEEXECUTIONOFTHENEWPLAN"},
                         true}};
            break;
        default:
            break;
        }
        return {};
    }

    // Inserts a card and its board entity for each offset of the group. The cards get no beat
    // UUID, so they stay unbound. False at the first failed write; rows already inserted are left
    // to the transaction.
    bool addStarterCards(const BeatSheetSection &section, const StarterGroup &group)
    {
        OffsetSteps steps;
        if (group.column) {
            const BeatBoardSection &column = *group.column;
            // Takes both ranges of the column, the style's own and the one scaled to this beat
            // sheet, because place() needs a step on each scale: steps.stylePages for the left
            // edge and steps.pages for the page number.
            steps = offsetSteps({column.startingPageNumber(), column.endingPageNumber()},
                                m_beatSheet->adjustedPagesForUUID(column.uuid()), group.divisor);
        }
        for (size_t index = 0; index < group.offsets.size(); ++index) {
            const QString text = localizedString(QString::fromLatin1(group.keys[index]));
            // The two-argument arg() fills both places in one pass, so a "%2" inside a section
            // title is kept as text.
            const QString description =
                group.titled ? QStringLiteral("%1\n%2").arg(section.title(), text) : text;
            const std::shared_ptr<SceneCard> card =
                insertSceneCard(m_project, m_story.storyUUID(), QString(), description, QString(),
                                m_context);
            if (!card)
                return false;
            const std::shared_ptr<BoardEntity> entity =
                newSceneCardEntity(m_board->uuid(), card->uuid(), kOnBoard);
            place(*entity, group.column.get(), group.offsets[index], steps);
            m_placed.push_back({entity->percentageLeft(), entity->percentageTop(), entity->width()});
            if (!insertBoardEntity(m_project, *entity, m_context))
                return false;
        }
        return true;
    }

    // Puts the entity at offset k of the column (its page, its act's band, the
    // left edge of its style page), then pushes it clear of the cards placed
    // before it. Without a column it stays at the defaults before the push.
    void place(BoardEntity &entity, const BeatBoardSection *column, qint64 offset,
               const OffsetSteps &steps)
    {
        if (column) {
            const PageRange adjusted = m_beatSheet->adjustedPagesForUUID(column->uuid());
            entity.setBeatBoardSectionUUID(column->uuid());
            // The stored page is on the beat sheet's scaled pages, while the left edge below is
            // worked out on the style's scale, the one the act's first and last page use.
            entity.setPageNumber(pageAtOffset(adjusted.start, offset, steps.pages));
            entity.setPercentageTop(topPercentageForAct(m_boardHeight,
                                                        qsizetype(m_beatSheet->acts().size()),
                                                        actIndex(column->actUUID())));
            // With a column starting at style page 12 and steps of 5 style pages, offset 2 asks
            // for the left edge of page 22.
            entity.setPercentageLeft(
                leftPercentageForPageNumber(column->startingPageNumber() + offset * steps.stylePages));
        }
        // Has to come last, as it compares the final left and top with the cards in m_placed.
        entity.setPercentageLeft(
            pushedLeft(m_placed, entity.percentageLeft(), entity.percentageTop(), m_boardWidth));
    }

    // Position of the act in acts(), which picks its band on the board; -1 for an act not in that
    // list, as with a board section whose act is missing or deleted.
    qsizetype actIndex(const QString &actUUID) const
    {
        const auto &acts = m_beatSheet->acts();
        for (size_t index = 0; index < acts.size(); ++index)
            if (acts[index]->actUUID() == actUUID)
                return qsizetype(index);
        return -1;
    }

    // The left edge of a style page, in the act of the first board section
    // whose style range holds it; 0 for a page outside every board section.
    float leftPercentageForPageNumber(qint64 page) const
    {
        for (const std::shared_ptr<BeatBoardSection> &column : m_beatSheet->beatBoardSections()) {
            // Both ends count as inside, so for columns 1 to 10 and 10 to 12 page 10 takes the act
            // of the earlier one.
            if (column->startingPageNumber() <= page && page <= column->endingPageNumber())
                return leftPercentageForPage(
                    m_boardWidth, page, m_beatSheet->startingPageNumberForActUUID(column->actUUID()),
                    m_beatSheet->endingPageNumberForActUUID(column->actUUID()));
        }
        return 0.0f;
    }

    // Reads and writes go through the project; m_story only supplies the story key and the project
    // type.
    Story &m_project;
    Story &m_story;
    const BeatSheetStyle &m_style;
    MasterData &m_masterData;
    ChangeContext &m_context;
    std::shared_ptr<BeatSheet> m_beatSheet;
    std::shared_ptr<Board> m_board;
    qint64 m_boardWidth = 0;
    qint64 m_boardHeight = 0;
    RecordList<SceneCard> m_storyCards;
    // Left, top and width of the cards put on the board so far, in order of placement.
    std::vector<PlacedCard> m_placed;
};

} // namespace

QString BeatSheet::addBeatSheetToStory(Story &project, Story &story, const BeatSheetStyle &style,
                                       MasterData &masterData, ChangeContext &context)
{
    if (!project.connection())
        return {};
    ChangeTransaction transaction(*project.connection(), context);
    if (!transaction.isActive())
        return {};
    // The temporary is destroyed at the end of this statement, so the shared records are given
    // back before the commit.
    QString uuid = BeatSheetAddition(project, story, style, masterData, context).run();
    if (uuid.isEmpty() || !transaction.commit())
        return {};
    return uuid;
}
