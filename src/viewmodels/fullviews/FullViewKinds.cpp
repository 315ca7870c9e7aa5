/*
 * Keeps one constant row of settings, text keys and window properties per full-view kind and
 * answers lookups into it. Numeric lookups go through ofType(), which rejects numbers outside the
 * table, and of() builds on it for enum values. tableOf() maps a kind to its record table apart
 * from the rows, while defaultFrame() reads the row's frame text and fits its size into the
 * available screen area. Nothing here changes after start-up, so the returned rows can be kept by
 * address.
 */
#include "viewmodels/fullviews/FullViewKinds.h"

#include "records/beatsheets/Beat.h"
#include "records/project/ProjectSettings.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/fullviews/WindowFrameText.h"

#include <algorithm>
#include <array>

namespace FullViewKinds {

namespace {

using K = FullViewKind;

// The row order is the numbering: a kind's enum value minus one is its index, so Character, as
// type 2, must be the second row. A row moved or inserted out of step would give a kind another
// kind's settings. The setting keys are held as addresses, which lets the table be constexpr
// although the QString values exist only at run time.
constexpr std::array<Kind, 9> kKinds{{
    {K::Beat, "", "", "",
     &ProjectSettings::QMKFullViewBeatsShowing, "", &ProjectSettings::QMKLastFullViewSelectedBeat,
     &ProjectSettings::QMKDetailViewBeatsWindow, "0|0|0|1200|800", 48, false, false},
    {K::Character, "CHARACTERS", "TTFULLVIEWADDCHARACTER", "TTFULLVIEWTRASHCHARACTER",
     &ProjectSettings::QMKFullViewCharactersShowing, "NOCHARACTERS", &ProjectSettings::QMKLastFullViewSelectedCharacter,
     &ProjectSettings::QMKDetailViewCharactersWindow, "0|0|0|1200|800", 40, true, true},
    {K::SceneLocation, "LOCATIONS", "TTFULLVIEWADDLOCATION", "TTFULLVIEWTRASHLOCATION",
     &ProjectSettings::QMKFullViewLocationsShowing, "NOLOCATIONS", &ProjectSettings::QMKLastFullViewSelectedLocation,
     &ProjectSettings::QMKDetailViewLocationsWindow, "0|0|0|1200|800", 40, true, true},
    {K::Thing, "THINGS", "TTFULLVIEWADDTHING", "TTFULLVIEWTRASHTHING",
     &ProjectSettings::QMKFullViewThingsShowing, "NOTHINGS", &ProjectSettings::QMKLastFullViewSelectedThing,
     &ProjectSettings::QMKDetailViewThingsWindow, "0|0|0|1200|800", 40, true, true},
    {K::Relationship, "RELATIONSHIPS", "TTFULLVIEWADDRELATIONSHIP", "TTFULLVIEWTRASHRELATIONSHIP",
     &ProjectSettings::QMKFullViewRelationshipsShowing, "NORELATIONSHIPS", &ProjectSettings::QMKLastFullViewSelectedRelationship,
     &ProjectSettings::QMKDetailViewRelationshipsWindow, "0|0|0|1200|800", 40, true, true},
    {K::Setup, "SETUPS", "TTFULLVIEWADDSETUP", "TTFULLVIEWTRASHSETUP",
     &ProjectSettings::QMKFullViewSetupsShowing, "NOSETUPS", &ProjectSettings::QMKLastFullViewSelectedSetup,
     &ProjectSettings::QMKDetailViewSetupsWindow, "0|0|0|1200|800", 40, true, true},
    {K::Payoff, "PAYOFFS", "TTFULLVIEWADDPAYOFF", "TTFULLVIEWTRASHPAYOFF",
     &ProjectSettings::QMKFullViewPayoffsShowing, "NOPAYOFFS", &ProjectSettings::QMKLastFullViewSelectedPayoff,
     &ProjectSettings::QMKDetailViewPayoffsWindow, "0|0|0|1200|800", 40, true, true},
    {K::SceneCard, "SCENESFROM", "TTFULLVIEWADDSCENE", "TTFULLVIEWTRASHSCENE",
     &ProjectSettings::QMKFullViewScenesShowing, "", &ProjectSettings::QMKLastFullViewSelectedSceneCard,
     &ProjectSettings::QMKDetailViewScenesWindow, "0|0|0|1600|800", 40, true, true},
    {K::Sequence, "SCENESFROM", "", "TTFULLVIEWTRASHSEQUENCE",
     &ProjectSettings::QMKFullViewSequenceShowing, "", &ProjectSettings::QMKLastFullViewSelectedBoardSequence,
     &ProjectSettings::QMKDetailViewSequenceWindow, "0|0|0|1200|800", 40, false, false},
}};

} // namespace

const Kind *ofType(int type)
{
    // Tested before the subtraction below, so that 0 or a negative number cannot turn into a huge
    // unsigned index.
    if (type < 1 || type > int(kKinds.size()))
        return nullptr;
    return &kKinds[std::size_t(type - 1)];
}

const Kind &of(FullViewKind kind)
{
    // Dereferences without a check: each enum value passed here needs its row in kKinds.
    return *ofType(int(kind));
}

int tableOf(FullViewKind kind)
{
    // There is no default label, so a compiler can warn when a new kind has no case here.
    switch (kind) {
    case FullViewKind::Beat: return Beat::kTableNumber;
    case FullViewKind::Character: return Character::kTableNumber;
    case FullViewKind::SceneLocation: return SceneLocation::kTableNumber;
    case FullViewKind::Thing: return Thing::kTableNumber;
    case FullViewKind::Relationship: return Relationship::kTableNumber;
    case FullViewKind::Setup: return Setup::kTableNumber;
    case FullViewKind::Payoff: return Payoff::kTableNumber;
    case FullViewKind::SceneCard:
    case FullViewKind::Sequence: break;
    }
    return -1;
}

QRect defaultFrame(FullViewKind kind, const QRect &available)
{
    // Only the size is taken from the frame text; its position is dropped, because the window is
    // centred.
    const std::optional<WindowFrameText> designed =
        WindowFrameText::parse(QString::fromLatin1(of(kind).defaultFrame));
    const QSize size = designed ? designed->frame.size().toSize() : QSize(1200, 800);
    // Without a usable area there is nothing to centre in, so the full size is placed at the
    // origin.
    if (available.isEmpty())
        return QRect(QPoint(0, 0), size);
    // Shrinking comes before centring, which keeps both margins at zero or more. A size of 1200 by
    // 800 in a 1920 by 1080 area at the origin lands at 360, 140; in a 1000 by 700 area it fills
    // the area exactly.
    const int width = std::min(size.width(), available.width());
    const int height = std::min(size.height(), available.height());
    return QRect(available.left() + (available.width() - width) / 2,
                 available.top() + (available.height() - height) / 2, width, height);
}

} // namespace FullViewKinds
