/*
 * Draws one card of a title and a text for several kinds of record: beats, set-ups, pay-offs,
 * tracking entries, writers, search hits and board cards. Each setter first cleans the card, then
 * stores its record and sets m_kind, which later decides the colours, the layout and what the edit
 * button asks for. Texts of stored records are mostly read back through the card's follower, so a
 * refresh shows its present copy. Layout runs unzoomed first; zoomed then corrects fonts, buttons
 * and, in lists, the height.
 */
#include "views/cards/BeatViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/project/Writer.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "viewmodels/common/CardAppearance.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cardlists/SearchHits.h"

#include <QAbstractButton>
#include <QLabel>

#include <cmath>

namespace {

constexpr qreal kTitleSize = 12;
// The title's frame runs from 4 to 24, which leaves a gap of 3 above the text.
constexpr int kTextTop = 27;

} // namespace

BeatViewController::BeatViewController(QWidget *parent, int layoutStyle, bool usingForSelection)
    : CardViewController(parent, QSizeF(300, 60)),
      m_layoutStyle(layoutStyle),
      m_usingForSelection(usingForSelection)
{
    m_lblBeatTitle = addLabel(QStringLiteral("lblBeatTitle"), designedFont(kTitleSize, true),
                              false);
    m_lblBeat = addLabel(QStringLiteral("lblBeat"), designedFont(kTextSize, false), true);
    m_cmdHasTracking = addButton(QStringLiteral("cmdHasTracking"), QStringLiteral("≡"),
                                 QRectF(8, 40, 16, 16));
    BaseView::setAutoresizingMask(m_cmdHasTracking, Geometry::MaxYMargin);  // at the bottom
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"), QRectF(274, 4, 22, 22));
    m_cmdAdviceBeat = addButton(QStringLiteral("cmdAdviceBeat"), QStringLiteral("?"),
                                QRectF(250, 4, 22, 22));
    // Connected once for the card's life: edit looks at m_kind when clicked, so binding another
    // record needs no new connection.
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
    connect(m_cmdAdviceBeat, &QAbstractButton::clicked, this, [this] { openInfo(); });
}

BeatViewController::~BeatViewController() = default;

// The set-up or pay-off shown as the card's follower holds it.
Setup *BeatViewController::setup() const
{
    // The list's record and the board's handle are never both set, as binding one starts by
    // cleaning away the other. The stored one serves for its uuid; the data come from the
    // follower.
    if (!m_setup && !m_boardSetup)
        return nullptr;
    // A plain pointer into what the follower holds, null if it holds no such record. Use it at
    // once and do not keep it across a refresh.
    return observers().follower()->heldRecord<Setup>(m_setup ? m_setup->uuid() : m_boardSetup->uuid()).get();
}

Payoff *BeatViewController::payoff() const
{
    if (!m_payoff && !m_boardPayoff)
        return nullptr;
    return observers().follower()->heldRecord<Payoff>(m_payoff ? m_payoff->uuid() : m_boardPayoff->uuid()).get();
}

// Tries the record types in turn and answers false for a null record or another type, in which
// case the card keeps whatever it was bound to. A section that is absent or of another type
// reaches setBeat as null.
bool BeatViewController::bindRow(const CardListRow &row)
{
    if (auto beat = std::dynamic_pointer_cast<Beat>(row.record)) {
        setBeat(std::move(beat), std::dynamic_pointer_cast<BeatSheetSection>(row.section));
        return true;
    }
    if (auto setup = std::dynamic_pointer_cast<Setup>(row.record)) {
        setSetup(std::move(setup));
        return true;
    }
    if (auto payoff = std::dynamic_pointer_cast<Payoff>(row.record)) {
        setPayoff(std::move(payoff));
        return true;
    }
    return false;
}

void BeatViewController::setBeat(std::shared_ptr<Beat> beat,
                                 std::shared_ptr<BeatSheetSection> section)
{
    // The record comes in as a shared pointer by value, so it stays alive even if the card held
    // the last other reference to it. A null beat leaves the card cleaned, with m_kind still None.
    cleanHouse();
    m_beat = std::move(beat);
    m_section = std::move(section);
    if (!m_beat)
        return;
    m_kind = Kind::Beat;
    // No row of its own is followed: a beat's card shows in a list, whose row
    // is bound again when the beat's row changes, or over a full view's
    // slider, whose hover card goes when the beats are read again.
    observeTheme();
    if (context().showToolTips) {
        view()->setToolTip(localizedString(QStringLiteral("TTBEATCARD")));
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITBEAT")));
    }
    m_cmdAdviceBeat->show();
    m_cmdEdit->setVisible(m_layoutStyle != 100);
    // The beat and its section reach the card through its list; it draws
    // them as its follower holds them.
    const auto shownBeat = holdShown(m_beat);
    const auto shownSection = holdShown(m_section);
    // A beat without a section counts as sort order 0, for the advice identifier as well as for
    // the placeholder text.
    const qint64 sortOrder = shownSection ? shownSection->sortOrder() : 0;
    // Kept on the button itself, where openInfo reads it when the button is clicked.
    m_cmdAdviceBeat->setProperty("identifier", CardTexts::beatAdviceIdentifier(sortOrder));
    if (shownSection) {
        const CardTexts::BeatTitle title =
            CardTexts::beatTitle(shownSection->title(), shownSection->adjustedStartingPageNumber(),
                                 shownSection->adjustedEndingPageNumber());
        // The tag selects the title's colours in showTitlePageColors, so it has to be stored
        // before themeChanged runs below.
        m_titleTag = title.tag;
        m_lblBeatTitle->setText(title.text);
    }
    // The beat's own description wins; an empty one gives way to the localized placeholder for the
    // section's sort order, if there is a key for it.
    if (!shownBeat->description().isEmpty())
        m_lblBeat->setText(shownBeat->description());
    else if (const QString key = CardTexts::beatPlaceholderKey(sortOrder); !key.isEmpty())
        m_lblBeat->setText(localizedString(key));
    themeChanged();
}

void BeatViewController::setSetup(std::shared_ptr<Setup> setup)
{
    cleanHouse();
    m_setup = std::move(setup);
    if (!m_setup)
        return;
    bindSetupOrPayoff(Kind::Setup, m_setup);
    // The parameter hides the method of the same name, hence this->. The dot is only noted here;
    // layOutUnzoomed draws it, once the title it is placed by has its frame.
    m_showsDot = !this->setup()->payoffUUID().isEmpty();
    themeChanged();
}

void BeatViewController::setPayoff(std::shared_ptr<Payoff> payoff)
{
    cleanHouse();
    m_payoff = std::move(payoff);
    // Without a project there is nowhere to look for linked set-ups: the card stays of kind None,
    // so its edit action does nothing.
    if (!m_payoff || !context().project)
        return;
    bindSetupOrPayoff(Kind::Payoff, m_payoff);
    // The set-ups that name the pay-off, as the follower holds them: one
    // linked or unlinked in any window, the dot shows or goes.
    m_showsDot = !followedRowsNaming<Setup>(Setup::PayoffUUIDColumn, m_payoff->uuid(), [this] {
                      m_showsDot = !followedRowsNaming<Setup>(Setup::PayoffUUIDColumn,
                                                              m_payoff->uuid(), {})
                                        .isEmpty();
                      // Drawn at once without a new layout, since the dot has no part in the
                      // card's height.
                      showDot(m_showsDot);
                  }).isEmpty();
    themeChanged();
}

// The caller must already have stored the record in m_setup or m_payoff, because the title and
// description below are read through setup() and payoff(). It also sets m_showsDot and calls
// themeChanged afterwards, as those differ or depend on the kind set here.
void BeatViewController::bindSetupOrPayoff(Kind kind, const RecordPointer &shown)
{
    m_kind = kind;
    const bool isSetup = kind == Kind::Setup;
    // Copied for the callback below, which runs long after this call and looks the record up again
    // by uuid.
    const QString uuid = shown->uuid();
    observeTheme();
    // The card is bound again to the record its follower read anew.
    observers().observeRecord(context().session, shown, [this, isSetup, uuid] {
        const CardFollower &follower = *observers().follower();
        if (isSetup)
            setSetup(follower.heldRecord<Setup>(uuid));
        else
            setPayoff(follower.heldRecord<Payoff>(uuid));
        // A changed description may wrap into more or fewer lines, so binding alone is not enough
        // and the card is laid out again from its original width.
        configureForWidth(int(originalSize().width()));
    });
    if (context().showToolTips) {
        const QString viewKey =
            m_usingForSelection
                ? (isSetup ? QStringLiteral("TTLINKSETUP") : QStringLiteral("TTLINKPAYOFF"))
                : (isSetup ? QStringLiteral("TTSETUPCARD") : QStringLiteral("TTPAYOFFCARD"));
        view()->setToolTip(localizedString(viewKey));
        m_cmdEdit->setToolTip(
            localizedString(isSetup ? QStringLiteral("TTEDITSETUP") : QStringLiteral("TTEDITPAYOFF")));
    }
    m_cmdEdit->setVisible(m_layoutStyle != 100);
    m_lblBeatTitle->setText(shownTitle());
    m_lblBeat->setText(isSetup ? setup()->description() : payoff()->description());
    // The key is stored instead of a colour, so that showDot looks the colour up in the theme
    // whenever it draws the dot.
    m_dotColorKey = isSetup ? QStringLiteral("QMKSetupHasPayoffIndicatorColor")
                            : QStringLiteral("QMKPayoffHasSetupIndicatorColor");
}

void BeatViewController::setEntityTracking(std::shared_ptr<EntityTracking> entry)
{
    cleanHouse();
    m_entityTracking = std::move(entry);
    if (!m_entityTracking || !context().project)
        return;
    m_kind = Kind::Tracking;
    // The entry reaches the card through the board card it stands under.
    holdShown(m_entityTracking);
    // Both methods find the entry through the follower by its uuid, so holdShown has to come
    // first.
    showTrackingDescription();
    showTrackingType();
    m_cmdEdit->setVisible(canEdit());
    if (context().showToolTips && canEdit())
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITBOARDENTITYTRACKING")));
}

void BeatViewController::showTrackingDescription()
{
    const auto shown = observers().follower()->heldRecord<EntityTracking>(m_entityTracking->uuid());
    if (!shown)
        return;
    // An entry without a description shows the one of the entry it is linked
    // to, as the follower holds it (held: the boards make their cards again
    // on every change of a tracking entry).
    QString text = shown->description();
    // Just one link is followed: if the linked entry has no description either, the text stays
    // empty, even when that entry is itself linked to a third.
    if (text.isEmpty() && !shown->linkedToEntityTrackingUUID().isEmpty()) {
        if (const auto linked = heldRecord<EntityTracking>(shown->linkedToEntityTrackingUUID()))
            text = linked->description();
    }
    m_lblBeat->setText(text);
}

// Kept apart from the description because it is its own callback: a change of the type redraws the
// title and colours and leaves the text alone. Without a type the title is emptied and the colours
// stay as they were.
void BeatViewController::showTrackingType()
{
    const auto shown = observers().follower()->heldRecord<EntityTracking>(m_entityTracking->uuid());
    // The type as the follower holds it: retitled or recoloured, the card
    // shows it again.
    const auto type = shown ? followedRecord<EntityTrackingType>(shown->entityTrackingTypeUUID(),
                                                                 [this] { showTrackingType(); })
                            : nullptr;
    m_lblBeatTitle->setText(type ? type->title() : QString());
    if (type)
        showTypeColours(type->fillColor(), type->textColor());
}

void BeatViewController::showTypeColours(const QString &fill, const QString &text)
{
    view()->setBackgroundColor(QtColor::fromColorString(fill));
    QPalette palette = m_lblBeatTitle->palette();
    palette.setColor(QPalette::WindowText, QtColor::fromColorString(text));
    // Both labels get the same palette, built from the title's, so any other roles the title's
    // palette sets reach the text label too.
    m_lblBeatTitle->setPalette(palette);
    m_lblBeat->setPalette(palette);
}

void BeatViewController::setWriter(std::shared_ptr<Writer> writer)
{
    cleanHouse();
    m_cmdEdit->hide();                  // never for a writing partner
    m_writer = std::move(writer);
    if (!m_writer)
        return;
    m_kind = Kind::Writer;
    const auto shown = holdShown(m_writer);
    m_lblBeatTitle->setText(shown->username());
    // Both names go into one arg call, which fills the places in a single pass; a first name that
    // contained %2 would not be replaced by the last name.
    m_lblBeat->setText(QStringLiteral("%1 %2").arg(shown->firstName(), shown->lastName()));
}

void BeatViewController::setSearchResultObject(const SearchResultObject &hit)
{
    cleanHouse();
    m_cmdEdit->hide();
    m_searchHit = hit;
    if (!hit.mainObject || !context().project)
        return;
    observeTheme();
    const SearchHits::BeatCardText shown = SearchHits::beatCardText(*context().project, hit);
    // A note type's uuid marks the hit as a note, which themeChanged paints in its type's colours;
    // other hits take colours of the theme.
    m_kind = shown.noteTypeUUID.isEmpty() ? Kind::SearchHit : Kind::NoteHit;
    m_lblBeatTitle->setText(shown.title);
    m_lblBeat->setText(shown.text);
    themeChanged();
}

void BeatViewController::setBoardEntity(std::shared_ptr<BoardEntity> entity)
{
    cleanHouse();
    setShownBoardEntity(std::move(entity));
    Story *project = context().project;
    if (!boardEntity() || !project)
        return;
    // A two-way choice: an entity that is not a set-up is handled as a pay-off from here on.
    const bool isSetup = boardEntity()->entityType() == entityCode(EntityType::Setup);
    m_kind = isSetup ? Kind::BoardSetup : Kind::BoardPayoff;
    observeTheme();
    // A set-up or pay-off deleted since the board was loaded is not handed
    // out: the card then shows no title, and its refreshes find nothing.
    if (isSetup)
        m_boardSetup = records<Setup>(*project).retainForUUID(boardEntity()->entityUUID());
    else
        m_boardPayoff = records<Payoff>(*project).retainForUUID(boardEntity()->entityUUID());
    // The card draws the set-up or pay-off its follower holds.
    const RecordPointer shown = isSetup ? RecordPointer(m_boardSetup.shared())
                                        : RecordPointer(m_boardPayoff.shared());
    // With a record, the follower tracks it. Without one, the changes are still observed under the
    // entity's uuid, so refreshBoardTitle has a trigger in both cases.
    if (shown)
        observers().observeRecord(context().session, shown, [this] { refreshBoardTitle(); });
    else
        observers().observeFieldChanges(context().session, boardEntity()->entityUUID(),
                                        [this] { refreshBoardTitle(); });
    m_lblBeatTitle->setText(shownTitle());
    if (context().showToolTips && canEdit()) {
        const QString key = isSetup ? QStringLiteral("TTEDITBOARDENTITYSETUP")
                                    : QStringLiteral("TTEDITBOARDENTITYPAYOFF");
        view()->setToolTip(localizedString(key));
        m_cmdEdit->setToolTip(localizedString(key));
    }
    m_cmdEdit->setVisible(canEdit());
    // The text is the board card's own description; just the title comes from the set-up or
    // pay-off. That is why a refresh of the record renews the title alone.
    m_lblBeat->setText(boardEntity()->description());
    themeChanged();
    view()->registerForDraggedTypes();
}

// An empty target refuses the drop. Pictures are refused, and so is a card that is not a board
// card, is off the canvas or has lost its set-up or pay-off. A drop that is accepted goes to that
// record, not to the board card.
ObjectCardDrops::Target BeatViewController::dropTarget(bool picture) const
{
    const bool live = m_kind == Kind::BoardSetup ? bool(m_boardSetup) : bool(m_boardPayoff);
    if (picture || !isBoardCard() || !isOnCanvas() || !live)
        return {};
    return {boardEntity()->entityType(), boardEntity()->entityUUID()};
}

QString BeatViewController::shownTitle() const
{
    if (const Setup *shown = setup())
        return shown->title();
    if (const Payoff *shown = payoff())
        return shown->title();
    return QString();
}

void BeatViewController::refreshBoardTitle()
{
    setFittedTitle(m_lblBeatTitle, shownTitle(), nullptr);
}

bool BeatViewController::showsTracking()
{
    // The order spares cards outside a board the question about tracking entries.
    return isBoardCard() && board() && hasTrackingEntries();
}

int BeatViewController::layOutUnzoomed(int width)
{
    // zoomed refits the title's font, so the designed fonts are put back first; the heights below
    // are measured with them.
    m_lblBeatTitle->setFont(designedFont(kTitleSize, true));
    m_lblBeat->setFont(designedFont(kTextSize, false));
    BaseView::setFrame(m_lblBeatTitle, QRectF(8, 4, width - 16, 20));
    const float textWidth = CardGeometry::beatCardTextWidth(width);
    const float text = textHeight(m_lblBeat, textWidth);
    BaseView::setFrame(m_lblBeat, QRectF(8, kTextTop, textWidth, text));
    const bool tracking = showsTracking();
    const int height = int(CardGeometry::beatCardHeight(text, tracking));
    m_cmdHasTracking->setVisible(tracking);
    const QRectF button = BaseView::frame(m_cmdHasTracking);
    // The button's bottom stays 2 above the card's: on a card 80 high, a button 16 high sits at
    // 62.
    BaseView::setFrame(m_cmdHasTracking, QRectF(button.x(), height - button.height() - 2,
                                                button.width(), button.height()));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    BaseView::setFrame(m_cmdAdviceBeat, QRectF(width - 50, 4, 22, 22));
    if (m_kind == Kind::Beat) {
        // A beat's title is centred in the room left of its two buttons.
        BaseView::setFrame(m_lblBeatTitle, QRectF(8, 4, std::max(0, width - 60), 20));
        setFittedTitle(m_lblBeatTitle, m_lblBeatTitle->text(), nullptr);
        m_lblBeatTitle->setAlignment(Qt::AlignCenter);
    }
    // Needs the title's final frame, from which the dot's height on the card is taken.
    showDot(m_showsDot);
    return height;
}

void BeatViewController::showDot(bool shows)
{
    if (!shows) {
        // Decorations stay once added: a reused card hides its dot this way.
        if (view()->drawState(QRectF()).drawsIndicator)
            view()->addIndicatorWithDiameterLeftPositionTopPositionColor(0, 0, 0, Qt::transparent);
        return;
    }
    const QRectF title = BaseView::frame(m_lblBeatTitle);
    // Follows the title's middle, cut to a whole number: a title at 4, 20 high, gives 4 + 10 - 3 =
    // 11, and one at 5, 25 high, gives 14 from 14.5.
    const int top = int(std::trunc(title.y() + title.height() * 0.5 - 3));
    view()->addIndicatorWithDiameterLeftPositionTopPositionColor(
        10, -4, top, QtColor::fromColorString(CardAppearance::themeColorText(m_dotColorKey)));
}

void BeatViewController::zoomed()
{
    refitTitleFont(m_lblBeatTitle);
    // Comes after the title's font but before the buttons. Board cards skip it, since they keep
    // their zoomed size.
    if (widthRule() == WidthRule::ScaleByListRatio)
        fitTextInList();
    if (m_kind == Kind::Beat) {
        // The buttons sit centred on the title.
        const QRectF title = BaseView::frame(m_lblBeatTitle);
        for (QAbstractButton *button : {m_cmdEdit, m_cmdAdviceBeat}) {
            const QRectF frame = BaseView::frame(button);
            BaseView::setFrame(button, QRectF(frame.x(),
                                              title.y() + title.height() / 2 - frame.height() / 2,
                                              frame.width(), frame.height()));
        }
        // A beat's title was already fitted in layOutUnzoomed to a width that ends before the
        // buttons. The other kinds go on to be fitted against the edit button.
        return;
    }
    setFittedTitle(m_lblBeatTitle, m_lblBeatTitle->text(), m_cmdEdit);
}

// A list card keeps the list's width, its height scaled by the ratio of the
// widths; at its zoomed font its text may need more lines than that height
// holds. The text then gets its height, and the card grows to hold it.
void BeatViewController::fitTextInList()
{
    const QRectF text = BaseView::frame(m_lblBeat);
    const qreal needed = textHeight(m_lblBeat, float(text.width()));
    const QRectF card = BaseView::frame(view());
    // Below the text: the margin of the card's unzoomed height, and the tracking button's row.
    const qreal below = (!m_cmdHasTracking->isHidden() ? 22 : 4) * qreal(zoomFactor());
    // With the text at 27, 45 needed and 4 below at zoom 1, the height is 76. A card 60 high grows
    // to 76, while one of 75 is left alone by the test that follows.
    const qreal height = std::ceil(text.y() + needed + below);
    // A pixel short is the rounding of the card's own height.
    if (height <= card.height() + 1)
        return;
    BaseView::setFrame(m_lblBeat, QRectF(text.topLeft(), QSizeF(text.width(), std::ceil(needed))));
    BaseView::setFrameKeepingChildren(view(), QRectF(card.topLeft(), QSizeF(card.width(), height)));
    // The card grew without its children being moved, so the button is put back at the bottom by
    // hand. isHidden asks for the button's own state, which holds even while the card itself is
    // not on screen yet; isVisible would then answer false.
    if (!m_cmdHasTracking->isHidden()) {
        const QRectF button = BaseView::frame(m_cmdHasTracking);
        BaseView::setFrame(m_cmdHasTracking, QRectF(button.x(), height - button.height() - 2,
                                                    button.width(), button.height()));
    }
}

BeatViewController::WidthRule BeatViewController::widthRule() const
{
    return isBoardCard() ? WidthRule::KeepZoomedSize : WidthRule::ScaleByListRatio;
}

// A board card takes the zoom of its board's layout; without a board, or in a list, the base class
// decides.
float BeatViewController::zoomFactor() const
{
    if (isBoardCard() && board())
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}

// Returns the card to kind None and drops what any of the setters may have left, so a reused card
// does not show parts of its former record. A new member that a setter fills belongs here as well.
void BeatViewController::unbind()
{
    m_kind = Kind::None;
    m_beat.reset();
    m_section.reset();
    m_setup.reset();
    m_payoff.reset();
    m_boardSetup.release();
    m_boardPayoff.release();
    setShownBoardEntity(nullptr);
    m_entityTracking.reset();
    m_writer.reset();
    m_searchHit = SearchResultObject();
    m_titleTag = 0;
    // The colour key may stay: it is read only when a dot is shown, and bindSetupOrPayoff sets it
    // before that.
    m_showsDot = false;
    showDot(false);
    m_lblBeatTitle->clear();
    m_lblBeat->clear();
    // The default palettes remove the type or page colours, and the background fill goes with
    // them; a set-up shown after a beat would otherwise keep the beat's title band.
    m_lblBeatTitle->setPalette(QPalette());
    m_lblBeatTitle->setAutoFillBackground(false);
    m_lblBeat->setPalette(QPalette());
    view()->setToolTip(QString());
    m_cmdEdit->setToolTip(QString());
    // All three buttons start hidden, and the next binding or layout shows those its kind needs.
    m_cmdEdit->hide();
    m_cmdAdviceBeat->hide();
    m_cmdHasTracking->hide();
}

// Relies on m_kind being set only after the matching record was found not null, so the records are
// used here without a test. A board card names the board entity and not the set-up or pay-off
// behind it; a beat also hands over the uuid of its sheet.
void BeatViewController::edit()
{
    switch (m_kind) {
    case Kind::Beat:
        emit editWanted(Target::Beat, m_beat->uuid(), m_beat->beatSheetUUID());
        return;
    case Kind::BoardSetup:
    case Kind::BoardPayoff:
        emit editWanted(Target::BoardEntity, boardEntity()->uuid(), QString());
        return;
    case Kind::Setup:
        emit editWanted(Target::Setup, m_setup->uuid(), QString());
        return;
    case Kind::Payoff:
        emit editWanted(Target::Payoff, m_payoff->uuid(), QString());
        return;
    case Kind::Tracking:
        emit editWanted(Target::EntityTracking, m_entityTracking->uuid(), QString());
        return;
    case Kind::SearchHit:
    case Kind::NoteHit:
    case Kind::Writer:
    case Kind::None:
        return;
    }
}

void BeatViewController::showNoteTypeColors()
{
    auto *note = dynamic_cast<Note *>(m_searchHit.mainObject.get());
    // A hit that is no note leaves the colours as they are, as does a note whose type the follower
    // does not hold.
    if (!note || !context().project)
        return;
    // The note's type as the follower holds it: recoloured, the card takes
    // its colours again.
    const auto type = followedRecord<NoteType>(note->noteTypeUUID(), [this] { showNoteTypeColors(); });
    if (type)
        showTypeColours(type->fillColor(), type->textColor());
}

void BeatViewController::openInfo()
{
    emit adviceWanted(m_cmdAdviceBeat->property("identifier").toString());
}

// A beat's title shows whether its section lies on one page or spans pages,
// in the theme's colours of each, on its own background.
void BeatViewController::showTitlePageColors()
{
    const std::optional<CardAppearance::TitleColors> colors =
        CardAppearance::beatTitleColors(m_titleTag);
    // A tag without colours of its own leaves the title with the palette the theme gave it.
    if (!colors)
        return;
    QPalette palette = m_lblBeatTitle->palette();
    palette.setColor(QPalette::Window, QtColor::fromColorString(colors->fill));
    palette.setColor(QPalette::WindowText, QtColor::fromColorString(colors->text));
    m_lblBeatTitle->setPalette(palette);
    // A label does not paint its Window colour by itself; without this the fill set above would
    // not show.
    m_lblBeatTitle->setAutoFillBackground(true);
}

void BeatViewController::themeChanged()
{
    switch (m_kind) {
    case Kind::Beat:
        ThemeAppliers::setThemeColorsForCustomViewOfType(view(), 2);
        showTitlePageColors();
        // The border takes the text's colour, so it is added after the theme's colours have been
        // applied.
        view()->addFancyBorderWithColor(m_lblBeat->palette().color(QPalette::WindowText));
        view()->setLayerCornerRadius(4);
        view()->update();
        return;
    case Kind::Setup:
    case Kind::BoardSetup:
        applyThemeKind(7, m_lblBeatTitle, true);
        return;
    case Kind::Payoff:
    case Kind::BoardPayoff:
        applyThemeKind(8, m_lblBeatTitle, true);
        return;
    case Kind::SearchHit:
        // Either the hit's record or its search field decides: field 75 is painted as a set-up and
        // 84 as a pay-off, whatever the record's type. The set-up test comes first, so it wins
        // where both would match.
        if (dynamic_cast<Setup *>(m_searchHit.mainObject.get()) || m_searchHit.searchField == 75)
            applyThemeKind(7, m_lblBeatTitle, true);
        else if (dynamic_cast<Payoff *>(m_searchHit.mainObject.get()) ||
                 m_searchHit.searchField == 84)
            applyThemeKind(8, m_lblBeatTitle, true);
        else
            ThemeAppliers::setThemeColorsForCustomViewOfType(view(), 2);
        return;
    case Kind::NoteHit:
        showNoteTypeColors();
        return;
    // A tracking entry gets its colours from its type in showTrackingType, and a theme change must
    // not paint over them.
    case Kind::Tracking:
    case Kind::Writer:
    case Kind::None:
        return;
    }
}
