/*
 * Lays a board's scenes out on pages the size of an index card, with one routine for both sizes.
 * layOut reads the scenes in order and hands each to a shared CardRun, which sets heading,
 * description, lists and bottom rows in turn, each from the y where the one before ended. Heights
 * run through the whole document, so card n begins at n times the card height, and a card number
 * travels with y to show when text has crossed onto another card. The document's pages must be as
 * tall as the card, because page indexes serve as card numbers.
 */
#include "IndexCards.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "reports/BoardReports.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/TextBlock.h"
#include "reports/TextMeasurer.h"

#include <cmath>

namespace IndexCards {
namespace {

// The sizes of one kind of card.
struct CardKind {
    float width;
    float height;
    qint64 rightMargin;
    qreal headingSize;
    qreal textSize;
    float minimumRow;
    float rowTextLeft;
    float boxWidth;
    float boxHeight;
    float boxStep;
};

// The values follow the order of CardKind's fields, so a field added there needs its value at the
// same place here. Strip boxes are one point wider than their step, which leaves no gap between
// neighbours: here a sixth box ends at 8 + 5 * 56 + 57 = 345, the card's width less its right
// margin.
constexpr CardKind kThreeByFive{360, 216, 15, 10, 8, 16, 30, 57, 8, 56};
constexpr CardKind kFourBySix{432, 288, 20, 12, 10, 18, 32, 69, 10, 68};

class CardRun
{
public:
    // Keeps references to both arguments, so they must outlive the CardRun.
    CardRun(ReportContext &run, const CardKind &kind) : m_run(run), m_kind(kind)
    {
        m_info.topMargin = 8;
        m_info.bottomMargin = 11;
        m_info.leftMargin = 8;
        m_info.rightMargin = kind.rightMargin;
        m_info.reportHeaderHeight = 0;
        m_info.reportFooterHeight = 0;
    }

    // One scene from y, which starts a card; answers the card holding its rows.
    qint64 placeScene(const SceneCard &card, const BoardEntity &entity, float &y)
    {
        m_card = &card;
        m_entity = &entity;
        const QRectF heading = placeHead(y);
        // c is the last card known to carry a head. placeFollowing raises it when text runs over,
        // and placeRows starts from it.
        qint64 c = m_run.document.pageIndexOf(float(heading.bottom()));
        // Known only once the heading is placed. The later blocks of this scene receive it through
        // m_info, in whole points with the fraction dropped.
        m_info.reportHeaderHeight = qint64(heading.height());
        y = float(heading.bottom());

        const QFont text = ReportFonts::system(m_kind.textSize);
        y = placeFollowing(card.description(), text, true, y, c);
        const struct {
            bool shown;
            const char *key;
            QString (*list)(Story &, const QString &);
        } lists[] = {
            {m_sections.characters, "CHARACTERS", &SceneCard::charactersDescriptionForScene},
            {m_sections.things, "THINGS", &SceneCard::thingsDescriptionForScene},
            {m_sections.relationships, "RELATIONSHIPS",
             &SceneCard::relationshipsDescriptionForScene},
        };
        for (const auto &list : lists) {
            if (!list.shown)
                continue;
            m_info.minLineSpace = 2;
            // No card change is looked for here. The list starts at the label's bottom, so
            // placeFollowing notices a change made by either of them.
            const QRectF label = placeTextBlock(
                m_run.document, m_run.measurer, m_info, localizedString(QString::fromLatin1(list.key)),
                ReportFonts::system(m_kind.textSize, true), y, false);
            // placeFollowing does not set this itself, so the label's extra space has to be taken
            // back before the list.
            m_info.minLineSpace = 0;
            y = placeFollowing(list.list(m_run.project, card.uuid()), text, true,
                               float(label.bottom()), c);
        }
        return placeRows(y, c);
    }

    void setSections(const CardSections &sections) { m_sections = sections; }

private:
    // The heading block at y and the page-number cell beside it.
    QRectF placeHead(float y)
    {
        m_info.textAlignment = 0;
        m_info.leftIndent = 0;
        m_info.minLineSpace = 0;
        // The heading gives up kPageNumberCell at its right, so the page number can stand at the
        // same y and end at the right margin.
        const QRectF heading = placeTextBlock(m_run.document, m_run.measurer, m_info,
                                              m_card->sceneHeading(),
                                              ReportFonts::system(m_kind.headingSize, true), y,
                                              true, std::nullopt, kPageNumberCell);
        placeTextCell(m_run.document,
                      QRectF(m_kind.width - float(m_info.rightMargin) - kPageNumberCell, y,
                             kPageNumberCell, 16),
                      BoardReports::pageNumberText(m_run, *m_entity),
                      ReportFonts::system(m_kind.headingSize), Qt::black, 1, false, true);
        return heading;
    }

    // A block at y; when it ends on a later card, that card gets the head again.
    float placeFollowing(const QString &text, const QFont &font, bool rule, float y, qint64 &c)
    {
        m_info.textAlignment = 0;
        m_info.leftIndent = 0;
        const QRectF block = placeTextBlock(m_run.document, m_run.measurer, m_info, text, font,
                                            y, rule);
        const qint64 d = m_run.document.pageIndexOf(float(block.bottom()));
        if (d > c) {
            // With cards 216 high, a block that starts on card 0 and ends at 250 gives d = 1, and
            // the head goes to 216 + 8 = 224.
            placeHead(float(d) * m_kind.height + float(m_info.topMargin));
            c = d;
        }
        return float(block.bottom());
    }

    // Sets both rows and the strip at the foot of card c, or of the card after it when they do not
    // fit below y. Answers the card used, from which layOut finds the next scene's start.
    qint64 placeRows(float y, qint64 c)
    {
        const float textWidth = m_kind.width - float(m_info.rightMargin) - 26;
        const QFont rowFont = ReportFonts::system(m_kind.textSize);
        auto rowHeight = [&](const QString &text) {
            // A measured 21.5 becomes 25, while a measured 9 becomes 13 and is raised to the
            // minimum row.
            return std::max(m_kind.minimumRow,
                            std::trunc(m_run.measurer.heightForText(text, textWidth, rowFont, 0)
                                       + 4.0f));
        };
        float hE = rowHeight(m_card->emotionalChange());
        float hC = rowHeight(m_card->conflict());
        const float H = m_kind.height;
        const float B = float(m_info.bottomMargin);
        qint64 r = c;
        // On the first 3 x 5 card the limit is 216 - 11 = 205, so two rows of 16 fit as long as y
        // is at most 163.
        if (y + hE + hC + 10 > float(c + 1) * H - B) {
            r = c + 1;
            placeHead(float(r) * H + float(m_info.topMargin));
        }
        // Rows taller than the card are clipped to it, never placed above it.
        const float rowsEnd = float(r + 1) * H - B - 10;
        const float highest = float(r) * H;
        if (rowsEnd - hE - hC < highest) {
            // The emotional change keeps its height first and the conflict gets the remainder. A 3
            // x 5 card has 195 points, so 150 and 100 become 150 and 45.
            hE = std::min(hE, rowsEnd - highest);
            hC = rowsEnd - highest - hE;
        }
        const float top = rowsEnd - hC - hE;
        const float L = float(m_info.leftMargin);
        const QFont mark = ReportFonts::system(m_kind.textSize, true);
        placeTextCell(m_run.document, QRectF(L, top, 26, hE), QStringLiteral("+/-"), mark,
                      Qt::black, 2, true);
        placeTextCell(m_run.document, QRectF(m_kind.rowTextLeft, top, textWidth, hE),
                      m_card->emotionalChange(), rowFont, Qt::black, 0, true);
        placeTextCell(m_run.document, QRectF(L, top + hE, 26, hC), QStringLiteral("><"), mark,
                      Qt::black, 2, true);
        placeTextCell(m_run.document, QRectF(m_kind.rowTextLeft, top + hE, textWidth, hC),
                      m_card->conflict(), rowFont, Qt::black, 0, true);
        const auto fills = BoardReports::colourStrip(m_run.project, *m_card);
        for (std::size_t i = 0; i < fills.size(); ++i) {
            m_run.document.addBox(QRectF(L + m_kind.boxStep * float(i), top + hE + hC - 2,
                                         m_kind.boxWidth, m_kind.boxHeight),
                                  fills[i]);
        }
        return r;
    }

    ReportContext &m_run;
    const CardKind &m_kind;
    ReportInfo m_info;
    CardSections m_sections;
    // Borrowed for the length of one placeScene call, which sets both before placeHead or
    // placeRows reads them.
    const SceneCard *m_card = nullptr;
    const BoardEntity *m_entity = nullptr;
};

LabelSheets::Result layOut(ReportContext &run, const CardKind &kind,
                           const CardSections &sections)
{
    RecordList<BoardEntity> entities;
    if (!BoardReports::sceneCardsInReadingOrder(run, entities))
        return LabelSheets::Result::ReadFailed;
    if (entities.empty())
        return LabelSheets::Result::NoScenes;
    CardRun cards(run, kind);
    cards.setSections(sections);
    float y = 8;
    qint64 last = 0;
    for (const auto &entity : entities) {
        const auto card = records<SceneCard>(run.project).getForUUID(entity->entityUUID());
        // One unreadable scene ends the whole run. Cards already placed stay in the document, but
        // its page count is not set.
        if (!card)
            return LabelSheets::Result::ReadFailed;
        last = cards.placeScene(*card, *entity, y);
        y = float(last + 1) * kind.height + 8;          // every scene on a new card
    }
    // last is a zero-based card index, so a last card of 3 makes four pages.
    run.document.setPageCount(last + 1);
    return LabelSheets::Result::Built;
}

} // namespace

LabelSheets::Result threeByFive(ReportContext &run)
{
    return layOut(run, kThreeByFive, run.options.indexCard3x5Sections);
}

LabelSheets::Result fourBySix(ReportContext &run)
{
    return layOut(run, kFourBySix, run.options.indexCard4x6Sections);
}

} // namespace IndexCards
