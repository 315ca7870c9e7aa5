/*
 * Makes the hover card that stands above a slider card, and reads the colours of a theme type.
 * makeHoverCard() finds the record for a kind and UUID, hands it to the matching card controller
 * and returns the card already sized, or null. Hover keeps at most one such card: show() drops the
 * old one, calls make, and places the new view with hoverFrame(), while hide() takes it down
 * again.
 */
#include "views/fullviews/FullViewSliderLook.h"

#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/SceneCardViewController.h"

#include <algorithm>

namespace FullViewSliderLook {
namespace {

constexpr int kHoverWidth = 350;
constexpr int kSceneWidth = 250;

} // namespace

Colours themeColours(int themeType)
{
    if (themeType <= 0)
        return {};
    // The applier colours a custom view; one that is never shown stands for the card.
    CustomView probe;
    ThemeAppliers::setThemeColorsForCustomView(&probe, themeType);
    // The line colour stays invalid, which the painting code reads as the palette's mid colour.
    // The early return above leaves all three invalid.
    return {probe.backgroundColor(), probe.textColor(), QColor()};
}

CardViewController *makeHoverCard(FullViewKind kind, const QString &uuid,
                                  const CardRowContext &context, const QString &boardUUID,
                                  QWidget *parent)
{
    // Null is an ordinary answer here: no project, no UUID, or no record with that UUID. The
    // caller has to expect it and takes down any card it does get.
    if (!context.project || uuid.isEmpty())
        return nullptr;
    Story &project = *context.project;
    CardViewController *card = nullptr;
    switch (kind) {
    case FullViewKind::Beat:
    case FullViewKind::Setup:
    case FullViewKind::Payoff: {
        auto *beatCard = new BeatViewController(parent, 100);
        beatCard->setContext(context);
        bool bound = false;
        if (kind == FullViewKind::Beat) {
            if (std::shared_ptr<Beat> beat = records<Beat>(project).getForUUID(uuid)) {
                // The section with its pages as the beat's sheet scales them.
                std::shared_ptr<BeatSheetSection> section;
                // The sheet is retained only while its sections are searched.
                Retained<BeatSheet> sheet =
                    records<BeatSheet>(project).retainForUUID(beat->beatSheetUUID());
                if (sheet && sheet->configureBeatSheet()) {
                    for (const std::shared_ptr<BeatSheetSection> &each : sheet->beatSheetSections()) {
                        if (each->uuid() == beat->beatSheetSectionUUID())
                            section = each;
                    }
                }
                // Runs after the search, and also when configureBeatSheet() failed. The shared_ptr
                // keeps the section found alive beyond the sheet. With no match the section is
                // null and the beat is still shown.
                if (sheet)
                    sheet->cleanHouse();
                beatCard->setBeat(std::move(beat), std::move(section));
                bound = true;
            }
        } else if (kind == FullViewKind::Setup) {
            if (std::shared_ptr<Setup> setup = records<Setup>(project).getForUUID(uuid)) {
                beatCard->setSetup(std::move(setup));
                bound = true;
            }
        } else if (std::shared_ptr<Payoff> payoff = records<Payoff>(project).getForUUID(uuid)) {
            beatCard->setPayoff(std::move(payoff));
            bound = true;
        }
        card = beatCard;
        // The controller was made before the lookup, so a missing record leaves a card with
        // nothing to show; its view has to be deleted here, as the caller gets only null.
        if (!bound) {
            delete card->view();
            return nullptr;
        }
        card->configureForWidth(kHoverWidth);
        break;
    }
    case FullViewKind::Character:
    case FullViewKind::SceneLocation:
    case FullViewKind::Thing:
    case FullViewKind::Relationship: {
        auto *objectCard = new CharacterViewController(parent, 100);
        objectCard->setContext(context);
        bool bound = false;
        if (kind == FullViewKind::Character) {
            if (auto record = records<Character>(project).getForUUID(uuid)) {
                objectCard->setCharacter(std::move(record));
                bound = true;
            }
        } else if (kind == FullViewKind::SceneLocation) {
            if (auto record = records<SceneLocation>(project).getForUUID(uuid)) {
                objectCard->setSceneLocation(std::move(record));
                bound = true;
            }
        } else if (kind == FullViewKind::Thing) {
            if (auto record = records<Thing>(project).getForUUID(uuid)) {
                objectCard->setThing(std::move(record));
                bound = true;
            }
        } else if (auto record = records<Relationship>(project).getForUUID(uuid)) {
            objectCard->setRelationship(std::move(record));
            bound = true;
        }
        card = objectCard;
        if (!bound) {
            delete card->view();
            return nullptr;
        }
        objectCard->setCanEdit(false);
        card->configureForWidth(kHoverWidth);
        break;
    }
    case FullViewKind::SceneCard:
    case FullViewKind::Sequence: {
        std::shared_ptr<BoardEntity> entity = records<BoardEntity>(project).getForUUID(uuid);
        // Looked up before any controller is made, so a miss leaves nothing to clean up.
        if (!entity)
            return nullptr;
        // A scene card keeps its own width on the board; 250 where it has none.
        const int width = entity->width() > 0 ? int(entity->width()) : kSceneWidth;
        // At the zoom of the board the slider shows, with the page its record
        // holds: the card stands on no board (a board's card places its record
        // by where it stands), and keeps no board that a reload frees.
        CardRowContext shown = context;
        // The context is copied because only the zoom differs. With no board UUID, or a board that
        // is not found, the zoom of the caller's context stays.
        if (!boardUUID.isEmpty()) {
            if (const std::shared_ptr<Board> board = records<Board>(project).forUUID(boardUUID))
                shown.zoom = board->layoutZoom();
        }
        auto *sceneCard = new SceneCardViewController(parent, 100, float(shown.zoom));
        sceneCard->setContext(shown);
        sceneCard->setBoardEntity(std::move(entity));
        sceneCard->configureForWidth(width);
        sceneCard->themeChanged();
        card = sceneCard;
        break;
    }
    }
    // A kind without a case above arrives here with a null card.
    if (card) {
        // The card only shows: the slider under the mouse keeps the presses.
        card->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return card;
}

QRect hoverFrame(const QRect &item, const QSize &card, int parentWidth)
{
    // Centred over the item, then pushed inside the parent. With a 350 wide card and an 800 wide
    // parent, an item at x 100 and 60 wide gives -45, so 0; one at x 700 gives 555, which would
    // end at 905, so 450. A card wider than the parent starts at 0.
    int x = item.x() + item.width() / 2 - card.width() / 2;
    if (x < 0)
        x = 0;
    else if (x + card.width() > parentWidth)
        x = std::max(0, parentWidth - card.width());
    // The card's bottom is 4 above the item: a 200 high card over an item at y 500 starts at 296.
    // Only x is fitted to the parent.
    return QRect(QPoint(x, item.y() - card.height() - 4), card);
}

void Hover::show(const QString &uuid, const QRect &item, QWidget *parent)
{
    // Callers may call this on each mouse move, so the card already up for this UUID is kept,
    // where it stands, and not built again.
    if (m_card && uuid == m_uuid)
        return;
    hide();
    if (!make || !parent)
        return;
    m_card = make(uuid, parent);
    // With no card kept, the next call for the same UUID asks make again.
    if (!m_card)
        return;
    m_uuid = uuid;
    QWidget *view = m_card->view();
    // The view's own size decides the place, so make has to return a card that is already sized.
    view->setGeometry(hoverFrame(item, view->size(), parent->width()));
    view->show();
    // Siblings made later would otherwise cover the card.
    view->raise();
}

void Hover::hide()
{
    if (!m_card)
        return;
    // The members are cleared before the card is taken down, so a show() or hide() reached from
    // that work finds no card and cannot take the same one down twice.
    CardViewController *card = m_card;
    m_card.clear();
    m_uuid.clear();
    card->view()->hide();
    card->cleanHouse();
    // Deleted from the event loop and not at once, since hide() is called from within mouse and
    // hide event handlers.
    card->view()->deleteLater();
}

CardViewController *Hover::card() const
{
    return m_card.data();
}

} // namespace FullViewSliderLook
