/*
 * Shows one set-up or pay-off with the entities linked to it, through one binding routine shared
 * by both kinds of record. Each setter ends in bindOwner, which clears the card, registers a
 * rebind callback with the record's follower, reads the links, and builds their labels. Layout
 * then runs in two stages: layOutUnzoomed restores the designed fonts and top row, and
 * layOutLabels stacks the rest and yields the height. A zoom repeats just the second stage at the
 * card's current width. The context has to be set before a record is bound, since the project and
 * session come from it.
 */
#include "views/cards/SetupPayoffListViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

constexpr qreal kTitleSize = 12;
constexpr qreal kDescriptionSize = 11;
constexpr qreal kEntitySize = 11;

// Tags each label with what it shows, so that its font can be chosen again through labelRole when
// the card is laid out later.
enum Role { EntityName = 1, LinkDescription = 2 };

// Overloads chosen by the pointer's type let bindOwner pick the tool tip for either record without
// a branch; the pointer itself is not read.
QString toolTipKey(const Setup *) { return QStringLiteral("TTENTITYSETUP"); }
QString toolTipKey(const Payoff *) { return QStringLiteral("TTENTITYPAYOFF"); }

} // namespace

SetupPayoffListViewController::SetupPayoffListViewController(QWidget *parent)
    : CardViewController(parent, QSizeF(300, 60))
{
    m_lblTitle = addLabel(QStringLiteral("lblTitle"), designedFont(kTitleSize, true), false);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                                designedFont(kDescriptionSize, false), true);
    // This label shows no text of its own: it stays hidden and lends its font to the entity name
    // labels.
    m_lblEntity = addLabel(QStringLiteral("lblEntity"), designedFont(kEntitySize, true), false);
    m_lblEntity->hide();
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"), QRectF(274, 4, 22, 22));
    m_cmdEdit->show();
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
}

SetupPayoffListViewController::~SetupPayoffListViewController() = default;

// The record's dynamic type decides the binding. A null record, or one of another type, fails both
// casts and gives false with the card untouched.
bool SetupPayoffListViewController::bindRow(const CardListRow &row)
{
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

void SetupPayoffListViewController::setSetup(std::shared_ptr<Setup> setup)
{
    bindOwner(std::move(setup), m_setup, m_setupEntities);
}

void SetupPayoffListViewController::setPayoff(std::shared_ptr<Payoff> payoff)
{
    bindOwner(std::move(payoff), m_payoff, m_payoffEntities);
}

// Resolves the link to its set-up through the project's records. With a null link or no project
// the call does nothing, so the card keeps what it showed before.
void SetupPayoffListViewController::setBoardEntitySetup(std::shared_ptr<BoardEntitySetup> link)
{
    if (link && context().project)
        setSetup(records<Setup>(*context().project).getForUUID(link->setupUUID()));
}

void SetupPayoffListViewController::setBoardEntityPayoff(std::shared_ptr<BoardEntityPayoff> link)
{
    if (link && context().project)
        setPayoff(records<Payoff>(*context().project).getForUUID(link->payoffUUID()));
}

// Binds either kind of record; stored and links are the member pair for that kind. The owner is
// taken by value, so the record stays alive while cleaning resets the member that may have been
// holding it.
template <class Owner, class Link>
void SetupPayoffListViewController::bindOwner(std::shared_ptr<Owner> owner,
                                              std::shared_ptr<Owner> &stored,
                                              std::vector<std::shared_ptr<Link>> &links)
{
    // Cleaning comes first: the links are appended further down, so entries left from an earlier
    // binding would be listed twice.
    cleanHouse();
    stored = std::move(owner);
    Story *project = context().project;
    // Without a project the record is still kept in its member, but no text is set and nothing is
    // observed.
    if (!stored || !project)
        return;
    observeTheme();
    // Rebound to the record its follower read anew: the texts and links as
    // they are now.
    const QString uuid = stored->uuid();
    // The uuid is captured by value because stored is emptied during the rebind. The two
    // references stay valid as they name members of this object, not locals. The layout runs again
    // afterwards because changed texts or links can alter the height.
    const auto rebind = [this, uuid, &stored, &links] {
        bindOwner(observers().follower()->heldRecord<Owner>(uuid), stored, links);
        configureForWidth(int(originalSize().width()));
    };
    observers().observeRecord(context().session, stored, rebind);
    if (context().showToolTips)
        view()->setToolTip(localizedString(toolTipKey(stored.get())));
    // The texts come from the follower's copy of the record rather than from the one passed in, so
    // that a rebind shows what was just read.
    const auto shown = observers().follower()->heldRecord<Owner>(uuid);
    m_lblTitle->setText(shown->title());
    m_lblDescription->setText(shown->description());
    // The links as the follower holds them, each with the object it names:
    // a link added, written or taken away or an object renamed in any
    // window, the card is bound again.
    for (const QString &key : followedRowsNaming<Link>(Link::OwnerColumn, uuid, rebind)) {
        if (auto link = followedRecord<Link>(key, rebind))
            links.push_back(std::move(link));
    }
    // Sorting has to precede the grouping below, since the labels are created in the order of this
    // vector.
    MasterOrdering::sortBySortOrder(links);

    // One group per link, holding the entity's name and then the link's description: two links
    // make two groups of two texts. The name lookup is given the rebind callback as well, so a
    // renamed entity refreshes the card.
    std::vector<CardGeometry::LabelGroup> groups;
    for (const std::shared_ptr<Link> &link : links)
        groups.push_back({{{followedEntityName(link->entityType(), link->entityUUID(), rebind), EntityName}},
                          {link->description(), LinkDescription}});
    m_entityControls = addNumberedLabels(CardGeometry::numberedLabels(groups), [this](int role) {
        return role == EntityName ? m_lblEntity->font() : m_lblDescription->font();
    });
    // Comes last because the theme kind depends on which of the two record members is set.
    themeChanged();
}

// One record is bound at a time and unbind empties both vectors, so the sum is the count for
// whichever kind is shown.
std::size_t SetupPayoffListViewController::shownLinkCount() const
{
    return m_setupEntities.size() + m_payoffEntities.size();
}

// Starts again from the designed sizes, as fitting or zooming may have left the labels with other
// fonts. The three named labels are set first because the loop copies its fonts from them.
int SetupPayoffListViewController::layOutUnzoomed(int width)
{
    m_lblTitle->setFont(designedFont(kTitleSize, true));
    m_lblDescription->setFont(designedFont(kDescriptionSize, false));
    m_lblEntity->setFont(designedFont(kEntitySize, true));
    for (QLabel *label : m_entityControls)
        label->setFont(labelRole(label) == EntityName ? m_lblEntity->font()
                                                      : m_lblDescription->font());
    // Keeps the button 4 points from the right edge: at a width of 300 it starts at 274 and ends
    // at 296.
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    BaseView::setFrame(m_lblTitle, QRectF(4, 4, width - 8, 22));
    BaseView::setFrame(m_lblEntity, QRectF(4, 26, width - 8, 16));
    setFittedTitle(m_lblTitle, m_lblTitle->text(), m_cmdEdit);
    return layOutLabels(width);
}

// Reads the title's frame, so the title must be placed beforehand. Unzoomed, its bottom is 4 + 22
// = 26, and the description and labels are stacked from there. Text heights are measured with the
// current fonts, which is why this works for both designed and zoomed sizes.
int SetupPayoffListViewController::layOutLabels(int width)
{
    m_lblEntity->hide();
    const QRectF title = BaseView::frame(m_lblTitle);
    const float textWidth = CardGeometry::setupPayoffListTextWidth(width);
    std::vector<float> heights;
    for (const QLabel *label : m_entityControls)
        heights.push_back(textHeight(label, textWidth));
    const CardGeometry::StackedLayout layout = CardGeometry::setupPayoffListLayout(
        float(title.y() + title.height()), textHeight(m_lblDescription, textWidth),
        m_lblDescription->text().isEmpty(), heights);
    const qreal left = 4;
    BaseView::setFrame(m_lblDescription,
                       QRectF(left, layout.descriptionTop, textWidth, layout.descriptionHeight));
    m_lblDescription->setVisible(layout.descriptionShown);
    placeLabels(m_entityControls, layout, left, textWidth);
    return layout.height;
}

// The title is refitted before the labels are stacked, and the card's height is set after them
// because it results from their wrapped texts. The controls are kept in place during that resize,
// as they have just been positioned.
void SetupPayoffListViewController::zoomed()
{
    refitTitleFont(m_lblTitle);
    // The labels and the height follow the zoomed fonts at the list's width.
    const QRectF frame = BaseView::frame(view());
    const int height = layOutLabels(int(frame.width()));
    setViewFrameKeepingControls(QRectF(frame.topLeft(), QSizeF(frame.width(), height)));
    // Puts the button's top back at 4 points while leaving its zoomed x and size alone.
    BaseView::setFrame(m_cmdEdit, QRectF(BaseView::frame(m_cmdEdit).x(), 4,
                                         BaseView::frame(m_cmdEdit).width(),
                                         BaseView::frame(m_cmdEdit).height()));
}

// Clears both kinds without asking which was bound, so a row can next be bound to the other kind
// with no links, labels or tool tip carried over.
void SetupPayoffListViewController::unbind()
{
    m_setupEntities.clear();
    m_payoffEntities.clear();
    removeLabels(m_entityControls);
    m_setup.reset();
    m_payoff.reset();
    m_lblTitle->clear();
    m_lblDescription->clear();
    view()->setToolTip(QString());
}

// Does nothing on an unbound card; otherwise the target tells the receiver which kind of record
// the uuid belongs to.
void SetupPayoffListViewController::edit()
{
    if (m_setup)
        emit editWanted(Target::Setup, m_setup->uuid(), QString());
    else if (m_payoff)
        emit editWanted(Target::Payoff, m_payoff->uuid(), QString());
}

void SetupPayoffListViewController::themeChanged()
{
    if (m_setup)
        applyThemeKind(7, m_lblTitle, false);
    else if (m_payoff)
        applyThemeKind(8, m_lblTitle, false);
}
