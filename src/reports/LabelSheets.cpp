/*
 * Fills sheets of labels with a board's scenes, using one flow of text for two sheet geometries.
 * layOut drives a LabelRun, which numbers labels from zero through all pages and asks a
 * SheetLayout where label k lies and how much it holds. For each scene the order is startCard,
 * placeText for the description and lists, then placeBottomRows; finish comes once at the end to
 * set the page count. The shared state is the current label and the offset below its top, which
 * every placement moves down. Any step that runs out of room calls startCard again for the same
 * scene.
 */
#include "LabelSheets.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "reports/BoardReports.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/TextBlock.h"
#include "reports/TextMeasurer.h"
#include "reports/TextSplitting.h"

#include <cmath>

namespace LabelSheets {
namespace {

// What differs between the two sheets. Each card keeps its top T and left X;
// texts flow from the card's text position down to textLimit below T.
class SheetLayout
{
public:
    virtual ~SheetLayout() = default;
    // k counts labels through the whole document, not within a page, and the point answered is in
    // document heights too.
    virtual QPointF cardOrigin(qint64 k) const = 0;
    virtual float cardHeight() const = 0;
    virtual float textWidth() const = 0;
    // How far below the card's top texts may reach.
    virtual float textLimit() const = 0;
    // Places the heading (and page number) of card k; answers where the texts
    // start below its top.
    virtual float placeHeading(ReportContext &run, qint64 k, const SceneCard &card,
                               const BoardEntity &entity, bool continuation) = 0;
    // The bottom rows: emotional change and conflict measured at rowWidth,
    // their cells, the space they keep free below them and above the strip.
    virtual float rowMeasureWidth() const = 0;
    virtual float rowTextWidth() const = 0;
    virtual float rowsBottomGap() const = 0;       // from the card bottom to the rows' end
    // Gets both edges because each layout hangs its strip from a different one: the rows' end or
    // the card's bottom.
    virtual float stripY(float rowsEnd, float cardBottom) const = 0;
    virtual float stripHeight() const = 0;
    // Both tables are indexed by the colour's position in the strip and hold six entries, so a
    // strip of more colours needs longer tables.
    virtual const float *stripOffsets() const = 0;
    virtual const float *stripWidths() const = 0;
};

class ThreeByFive final : public SheetLayout
{
public:
    QPointF cardOrigin(qint64 k) const override
    {
        // Label 4 is the second on the second page: 792 + 75 + 216 = 1083. The page step is fixed
        // at 792, so the document's pages must have that height.
        return QPointF(130, double(k / 3) * 792 + 75 + double(k % 3) * 216);
    }
    float cardHeight() const override { return 216; }
    float textWidth() const override { return 352; }
    float textLimit() const override { return 216 - 2; }
    float placeHeading(ReportContext &run, qint64 k, const SceneCard &card,
                       const BoardEntity &entity, bool) override
    {
        const QPointF origin = cardOrigin(k);
        const float y = float(origin.y()) + 2;
        m_info.textAlignment = 0;
        m_info.leftIndent = 0;
        m_info.minLineSpace = 0;
        // placeTextBlock works from page margins, so m_info holds the sheet's margins and not the
        // label's: 612 - 130 - 130 leaves the label's text width of 352.
        const QRectF heading = placeTextBlock(run.document, run.measurer, m_info,
                                              card.sceneHeading(),
                                              ReportFonts::system(10, true), y, true,
                                              std::nullopt, kPageNumberCell);
        placeTextCell(run.document, QRectF(482 - kPageNumberCell, y, kPageNumberCell, 16),
                      BoardReports::pageNumberText(run, entity),
                      ReportFonts::system(10), Qt::black, 1, false, true);
        m_info.reportHeaderHeight = qint64(heading.height());
        // Turned from a document height into an offset below the label's top, which is what
        // LabelRun adds up.
        return float(heading.bottom()) - float(origin.y());
    }
    float rowMeasureWidth() const override { return 326; }
    float rowTextWidth() const override { return 326; }
    float rowsBottomGap() const override { return 10; }
    // With the gap of 10, the strip starts 8 points above the label's bottom and its height of 8
    // ends exactly there.
    float stripY(float rowsEnd, float) const override { return rowsEnd + 2; }
    float stripHeight() const override { return 8; }
    const float *stripOffsets() const override { return kOffsets; }
    const float *stripWidths() const override { return kWidths; }

private:
    static constexpr float kOffsets[6] = {0, 58, 116, 174, 232, 290};
    // Each box but the last is one point wider than the step of 58, so neighbours overlap and
    // leave no gap.
    static constexpr float kWidths[6] = {59, 59, 59, 59, 59, 57};
    ReportInfo m_info = [] {
        ReportInfo info;
        info.topMargin = 75;
        info.bottomMargin = 64;
        info.leftMargin = 130;
        info.rightMargin = 130;
        return info;
    }();
};

class BusinessCards final : public SheetLayout
{
public:
    explicit BusinessCards(float pageHeight) : m_pageHeight(pageHeight) {}
    QPointF cardOrigin(qint64 k) const override
    {
        // Labels run across before they run down. Label 13 has column 1, row 6 % 5 = 1 and page 1,
        // so it lies at x 308, 189.5 points below the second page's top.
        const qint64 column = k % 2;
        const qint64 row = (k / 2) % 5;
        const qint64 page = k / 10;
        return QPointF(56 + double(column) * 252,
                       double(float(page) * m_pageHeight + 46 + float(row) * 143.5f));
    }
    float cardHeight() const override { return 143.5f; }
    float textWidth() const override { return 248; }
    float textLimit() const override { return 141.5f; }
    float placeHeading(ReportContext &run, qint64 k, const SceneCard &card,
                       const BoardEntity &entity, bool continuation) override
    {
        const QPointF origin = cardOrigin(k);
        // The heading grows with its text: a measured 24.5 gives 28, and a single low line gets
        // the minimum of 16. The page-number cell takes the same height, and the widths 218 and 30
        // add up to textWidth.
        const float height = std::max(
            16.0f, std::trunc(run.measurer.heightForText(card.sceneHeading(), 218,
                                                         ReportFonts::system(8), 0) + 4.0f));
        const float y = float(origin.y()) + 2;
        placeTextCell(run.document, QRectF(origin.x(), y, 218, height), card.sceneHeading(),
                      ReportFonts::system(8, true), Qt::black, 0, true, false);
        // The one place where continuation matters: the cell's last flag is off on labels that
        // carry on a scene.
        placeTextCell(run.document, QRectF(origin.x() + 218, y, 30, height),
                      BoardReports::pageNumberText(run, entity), ReportFonts::system(8), Qt::black, 1,
                      true, !continuation);
        return height;
    }
    float rowMeasureWidth() const override { return 218; }
    float rowTextWidth() const override { return 222; }
    // The conflict row and its rule end above the colour strip, 5 points over
    // the card's bottom.
    float rowsBottomGap() const override { return 7; }
    float stripY(float, float cardBottom) const override { return cardBottom - 5; }
    float stripHeight() const override { return 4; }
    const float *stripOffsets() const override { return kOffsets; }
    const float *stripWidths() const override { return kWidths; }

private:
    static constexpr float kOffsets[6] = {0, 41, 82, 123, 164, 205};
    static constexpr float kWidths[6] = {42, 42, 42, 42, 42, 41};
    float m_pageHeight;
};

// One run: the cards started so far and where the next text goes on the card
// being filled.
class LabelRun
{
public:
    LabelRun(ReportContext &run, SheetLayout &layout) : m_run(run), m_layout(layout) {}

    // Must run before any text or row of a scene is placed, since it picks the label and sets the
    // offset below its heading. Called with continuation true, it repeats the heading of the scene
    // in progress.
    void startCard(const SceneCard &card, const BoardEntity &entity, bool continuation)
    {
        m_card = m_cards++;
        m_offset = m_layout.placeHeading(m_run, m_card, card, entity, continuation);
        m_fresh = true;
    }

    // Places text from the current text position, continuing on new cards.
    void placeText(const QString &text, const QFont &font, const SceneCard &card,
                   const BoardEntity &entity)
    {
        const float width = m_layout.textWidth();
        // Height of one line in this font, the least a piece of text is given when the room is
        // judged.
        const float line = m_run.measurer.heightForText(QStringLiteral("Bob"), width, font, 0);
        QString rest = text;
        while (!rest.isEmpty()) {
            const QPointF origin = m_layout.cardOrigin(m_card);
            const float height = std::max(line, m_run.measurer.heightForText(rest, width, font, 0));
            const float y = float(origin.y()) + m_offset;
            if (m_offset + height <= m_layout.textLimit()) {
                placeTextCell(m_run.document, QRectF(origin.x(), y, width, height), rest, font);
                m_offset += height;
                m_fresh = false;
                return;
            }
            const float available = m_layout.textLimit() - m_offset;
            // Text that fits whole has already returned, so what is left here needs splitting.
            // With a limit of 214, an offset of 206 and a line of 10, only 8 points remain and the
            // text moves on to a new label.
            if (available <= line && !m_fresh) {
                startCard(card, entity, true);
                continue;
            }
            // On a card with nothing on it yet at least one grapheme goes, clipped
            // to the card, so that a heading too tall for any line still ends.
            const float fit = std::max(available, line);
            const qsizetype cut = TextSplitting::splitLength(m_run.measurer, rest, fit, width,
                                                             font, 0);
            const QString part = rest.left(cut);
            // The cut may have been made for a full line where less room was left, so the cell is
            // held to the real room, and to zero when there is none.
            const float h = std::min(m_run.measurer.heightForText(part, width, font, 0),
                                     std::max(0.0f, available));
            placeTextCell(m_run.document, QRectF(origin.x(), y, width, h), part, font);
            m_offset += h;
            m_fresh = false;
            rest = TextSplitting::remainderAfterCut(rest, cut);
            // The split used up this label, so the remainder goes straight to the next one, below
            // a repeated heading.
            if (!rest.isEmpty())
                startCard(card, entity, true);
        }
    }

    // The emotional change and conflict rows anchored to the card's bottom, on a
    // continuation card when they do not fit below the texts, then the strip.
    void placeBottomRows(Story &project, const SceneCard &card, const BoardEntity &entity)
    {
        auto rowHeight = [&](const QString &text) {
            return std::max(16.0f, std::trunc(m_run.measurer.heightForText(
                                                  text, m_layout.rowMeasureWidth(),
                                                  ReportFonts::system(8), 0) + 4.0f));
        };
        float e = rowHeight(card.emotionalChange());
        float c = rowHeight(card.conflict());
        const float gap = m_layout.rowsBottomGap();
        // On a 3 x 5 label, two rows of 16 and the gap of 10 need 42 of the 216 points, so an
        // offset above 174 sends them to a new label.
        if (m_offset + e + c + gap > m_layout.cardHeight())
            startCard(card, entity, true);
        const QPointF origin = m_layout.cardOrigin(m_card);
        const float top = float(origin.y());
        const float bottom = top + m_layout.cardHeight();
        // Rows taller than the card are clipped to it, never placed above it.
        const float room = std::max(0.0f, m_layout.cardHeight() - m_offset - gap);
        if (e + c > room) {
            // The emotional change is served first. With 186 points of room, heights of 150 and
            // 100 become 150 and 36.
            e = std::min(e, room);
            c = room - e;
        }
        // Counted up from the bottom, so the rows stand at the same foot however little text is
        // above them.
        float y = bottom - gap - e - c;
        const float x = float(origin.x());
        const QFont label = ReportFonts::system(8, true);
        const QFont value = ReportFonts::system(8);
        placeTextCell(m_run.document, QRectF(x, y, 26, e), QStringLiteral("+/-"), label,
                      Qt::black, 2, true, true);
        placeTextCell(m_run.document, QRectF(x + 24, y, m_layout.rowTextWidth(), e),
                      card.emotionalChange(), value, Qt::black, 0, true, false);
        y += e;
        placeTextCell(m_run.document, QRectF(x, y, 26, c), QStringLiteral("><"), label,
                      Qt::black, 2, true, true);
        placeTextCell(m_run.document, QRectF(x + 24, y, m_layout.rowTextWidth(), c),
                      card.conflict(), value, Qt::black, 0, true, false);
        y += c;
        const auto fills = BoardReports::colourStrip(project, card);
        const float stripY = m_layout.stripY(y, bottom);
        for (std::size_t i = 0; i < fills.size(); ++i) {
            m_run.document.addBox(QRectF(x + m_layout.stripOffsets()[i], stripY,
                                         m_layout.stripWidths()[i], m_layout.stripHeight()),
                                  fills[i]);
        }
        // Marks the label as full. layOut goes on with startCard for the next scene, which sets a
        // new offset.
        m_offset = m_layout.cardHeight();
    }

    // The pages: up to the page of the last card.
    void finish()
    {
        // The page is found from the top of the last label started, continuation labels included.
        // On pages of 792, label 3 of the 3 x 5 sheet starts at 867, which is page index 1 and
        // gives two pages.
        const float lastTop = m_cards > 0 ? float(m_layout.cardOrigin(m_cards - 1).y()) : 0.0f;
        m_run.document.setPageCount(m_run.document.pageIndexOf(lastTop) + 1);
    }

private:
    ReportContext &m_run;
    SheetLayout &m_layout;
    // Labels started so far and also the next free number, while m_card is the one being filled.
    qint64 m_cards = 0;
    qint64 m_card = 0;
    float m_offset = 0.0f;          // below the current card's top
    bool m_fresh = false;           // nothing placed below the heading yet
};

// Ends early on a failed read, leaving labels already placed in the document without reaching
// finish. The layout is not const because placeHeading may update its own state.
Result layOut(ReportContext &run, SheetLayout &layout, const CardSections &sections)
{
    RecordList<BoardEntity> entities;
    if (!BoardReports::sceneCardsInReadingOrder(run, entities))
        return Result::ReadFailed;
    if (entities.empty())
        return Result::NoScenes;
    LabelRun cards(run, layout);
    const QFont text = ReportFonts::system(8);
    const QFont title = ReportFonts::system(8, true);
    for (const auto &entity : entities) {
        const auto card = records<SceneCard>(run.project).getForUUID(entity->entityUUID());
        if (!card)
            return Result::ReadFailed;
        // Each scene opens its own label, even when the previous one has room left.
        cards.startCard(*card, *entity, false);
        cards.placeText(card->description(), text, *card, *entity);
        const struct {
            bool shown;
            const char *key;
            QString (*list)(Story &, const QString &);
        } lists[] = {
            {sections.characters, "CHARACTERS", &SceneCard::charactersDescriptionForScene},
            {sections.things, "THINGS", &SceneCard::thingsDescriptionForScene},
            {sections.relationships, "RELATIONSHIPS",
             &SceneCard::relationshipsDescriptionForScene},
        };
        for (const auto &list : lists) {
            if (!list.shown)
                continue;
            // The title goes out even when its list is empty, as placeText skips only the empty
            // text.
            cards.placeText(localizedString(QString::fromLatin1(list.key)), title, *card, *entity);
            cards.placeText(list.list(run.project, card->uuid()), text, *card, *entity);
        }
        cards.placeBottomRows(run.project, *card, *entity);
    }
    cards.finish();
    return Result::Built;
}

} // namespace

Result threeByFive(ReportContext &run)
{
    ThreeByFive layout;
    return layOut(run, layout, run.options.labelSheetSections);
}

Result businessCards(ReportContext &run)
{
    // Takes the page height from the document, so the labels of later pages start at the right
    // page top on other paper heights too.
    BusinessCards layout(run.document.pageHeight());
    return layOut(run, layout, run.options.businessCardSections);
}

} // namespace LabelSheets
