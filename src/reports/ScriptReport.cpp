/*
 * Prints the scripts of a board's scene cards one after another in reading order. place() walks
 * the sorted board objects, going straight to a scene card or through a sequence's links to its
 * cards, and hands each card to ScriptRun. That class keeps the vertical position on the tall
 * sheet and one ReportInfo that is changed before each text block, so settings stay in force until
 * the next change. A failed read ends the report with false; a card that cannot be found is passed
 * over.
 */
#include "ScriptReport.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardOrdering.h"
#include "records/board/BoardReadingOrder.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "reports/BoardReports.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/TextBlock.h"

#include <tuple>

namespace ScriptReport {
namespace {

// The geometry of a paragraph style: space before, left edge and right margin
// from the paper's edges, font, and for prose the book layout.
struct ParagraphLayout {
    // left and rightMargin are in points from the two paper edges, not from the report's margins.
    // On paper 612 wide, dialogue runs from 180 to 432.
    qint64 style;
    float spaceBefore;
    qint64 left;
    qint64 rightMargin;
    bool prose;
};

constexpr ParagraphLayout kParagraphLayouts[] = {
    {1, 24, 108, 72, false},     // scene heading
    {2, 12, 108, 72, false},     // action
    {3, 12, 252, 90, false},     // character
    {4, 12, 396, 72, false},     // transition
    {31, 0, 180, 180, false},    // dialogue
    {32, 0, 216, 216, false},    // parenthetical
    {100, 12, 72, 72, true},     // prose paragraph
};

// Answers a pointer into the constant table, or null for a style it does not list; scene() then
// leaves that paragraph out.
const ParagraphLayout *layoutOfStyle(qint64 style)
{
    for (const ParagraphLayout &layout : kParagraphLayouts) {
        if (layout.style == style)
            return &layout;
    }
    return nullptr;
}

class ScriptRun
{
public:
    explicit ScriptRun(ReportContext &run) : m_run(run)
    {
        m_info.reportTitle = QString();
        m_info.leftIndent = 0;
        m_info.minLineSpace = 0;
        m_info.includeLoglineInHeader = false;
        m_y = m_run.startListReport(m_info);
        // Kept to recognise the top of the report: while m_y still equals it, nothing has been
        // placed and a gap before a scene is not wanted.
        m_firstTop = m_y;
        m_notWrittenFont = run.thisStory.writingStyle() == 1 ? ReportFonts::mono(12)
                                                             : ReportFonts::serif(12);
    }

    // A member story's title, centred, from a new page for every chapter but the first.
    void chapter(const QString &title)
    {
        // ReportInfo counts the indent from the left margin, so the margin is taken off: an edge
        // of 108 with a margin of 72 gives an indent of 36.
        m_info.leftIndent = 108 - m_info.leftMargin;
        m_info.rightMargin = 108;
        setParagraphStyle(false);
        m_info.textAlignment = 2;
        if (m_chapters++ > 0) {
            // Moves to the top of the page after the one the last text ended on. From page index 2
            // with pages 792 high, the title goes to 3 x 792 = 2376 plus the top margin and the
            // header height.
            const qint64 page = m_run.document.pageIndexOf(m_y) + 1;
            m_y = float(page) * m_run.document.pageHeight()
                  + float(m_info.topMargin + m_info.reportHeaderHeight);
        } else if (m_y != m_firstTop) {
            m_y += 24;
        }
        place(title, ReportFonts::serif(12));
        m_info.minLineSpace = 2;
        // Back to the default alignment, as the scenes that follow use the same m_info and do not
        // set it themselves.
        m_info.textAlignment = 0;
    }

    bool scene(const SceneCard &card)
    {
        bool ok = true;
        // ok tells a failed read from a card that has no active version: the first ends the
        // report, the second leads to the "Not Written" line below.
        const auto version = ScriptVersion::getActiveScriptVersionForSceneCardUUID(
            m_run.project, card.uuid(), &ok);
        if (!ok)
            return false;
        RecordList<ScriptVersionParagraph> paragraphs;
        if (version && !ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
                           m_run.project, version->uuid(), paragraphs))
            return false;
        if (paragraphs.empty()) {
            const QString heading = card.sceneHeading().isEmpty()
                                        ? localizedString(QStringLiteral("SCENEHEADING"))
                                        : card.sceneHeading();
            m_info.leftIndent = 108 - m_info.leftMargin;
            m_info.rightMargin = 72;
            m_info.minLineSpace = 2;
            setParagraphStyle(false);
            if (m_y != m_firstTop)
                m_y += 24;
            place(QStringLiteral("%1 (Not Written)").arg(heading), m_notWrittenFont);
            return true;
        }
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const ScriptVersionParagraph &paragraph = *paragraphs[i];
            // Tested before the style's space is added, so the paragraph leaves no gap either. A
            // script whose sole paragraph is empty prints nothing, as the "Not Written" line is
            // for scripts without paragraphs.
            if (i + 1 == paragraphs.size() && paragraph.paragraphText().isEmpty())
                continue;           // a last empty paragraph is left out
            const ParagraphLayout *layout = layoutOfStyle(paragraph.paragraphStyle());
            if (!layout)
                continue;
            // The space is added even at the top of the report: a scene heading starts 24 points
            // below the current position, a dialogue paragraph directly at it.
            m_y += layout->spaceBefore;
            m_info.leftIndent = layout->left - m_info.leftMargin;
            m_info.rightMargin = layout->rightMargin;
            setParagraphStyle(layout->prose);
            place(paragraph.paragraphText(),
                  layout->prose ? ReportFonts::serif(12) : ReportFonts::mono(12));
        }
        return true;
    }

    void finish() { m_run.finish(m_y); }

private:
    // Line spacing and first-line indent belong to prose paragraphs alone.
    void setParagraphStyle(bool prose)
    {
        // Both values are written on every call; otherwise a script paragraph after a prose one
        // would keep its spacing and indent.
        m_info.lineSpacing = prose ? 12.0f : 0.0f;
        m_info.firstLineIndent = prose ? float(54 - m_info.leftMargin) : 0.0f;
    }

    void place(const QString &text, const QFont &font)
    {
        // The position moves to the bottom of the placed block, without any gap; callers add
        // theirs before the next text.
        m_y = float(placeTextBlock(m_run.document, m_run.measurer, m_info, text, font, m_y, false)
                        .bottom());
    }

    ReportContext &m_run;
    ReportInfo m_info;
    float m_y = 0.0f;
    float m_firstTop = 0.0f;
    int m_chapters = 0;
    QFont m_notWrittenFont;
};

} // namespace

bool place(ReportContext &run)
{
    ScriptRun script(run);
    BoardReports::BoardContents contents;
    if (!BoardReports::boardContents(run, false, contents))
        return false;
    BoardObjectList &objects = contents.objects;
    const qint64 fileType = run.thisStory.storyFileType();
    // A story-group board (a series, a novel by chapter) reads story by story, each column by
    // column, as the card reports print it.
    BoardReadingOrder::sortBoardObjects(run.project, objects, fileType != 1);

    QString previousStory;
    bool first = true;
    auto sceneOf = [&](const QString &uuid) {
        return records<SceneCard>(run.project).getForUUID(uuid);
    };
    for (const BoardObject &object : objects) {
        const auto entity = BoardObjects::entity(object);
        // Other entities are passed over before the chapter test, so a story that has nothing else
        // on the board gets no title. A sequence has no entity here and goes on.
        if (entity && entity->entityType() != entityCode(EntityType::SceneCard))
            continue;
        if (fileType == 4) {
            const QString storyUUID = BoardObjects::beatBoardSectionUUID(object);
            // Only neighbours are compared, so the order made by the sort above matters: a story
            // whose objects were apart would get its title and a new page again. first forces a
            // title for the first object whatever its story.
            if (first || storyUUID != previousStory) {
                const auto member = Story::createWithPrimaryKey(storyUUID, run.project);
                // A story that cannot be loaded still starts its chapter, with an empty title.
                script.chapter(member && member->loaded() ? member->title() : QString());
            }
            previousStory = storyUUID;
            first = false;
        }
        // A scene card that cannot be read is left out; the others print.
        if (entity) {
            const auto card = sceneOf(entity->entityUUID());
            if (card && !script.scene(*card))
                return false;
            continue;
        }
        const auto sequence = BoardObjects::sequence(object);
        RecordList<BoardSequenceBoardSceneCard> links;
        if (!BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
                run.project, sequence->uuid(), links))
            return false;
        BoardSequenceBoardSceneCard::sortBySortOrder(links);
        for (const auto &link : links) {
            // A link names the card's entity on the board, not the scene card, so two lookups are
            // needed. If either finds nothing, this card is left out and the rest of the sequence
            // prints.
            const auto linked = records<BoardEntity>(run.project).getForUUID(
                link->sceneCardBoardEntityUUID());
            const auto card = linked ? sceneOf(linked->entityUUID()) : nullptr;
            if (card && !script.scene(*card))
                return false;
        }
    }
    // Reached only when all reads succeeded; the early returns leave the report unfinished, and
    // their false tells the caller not to use it.
    script.finish();
    return true;
}

} // namespace ScriptReport
