/*
 * Presents one set-up or pay-off together with its linked partner, with Use deciding which of the
 * two records is the view's own. bind retains the own record and refreshPartner finds the other;
 * after that field, commit, link and unlink work on the pair. The link is stored only in the
 * set-up, as the pay-off's UUID, so the pay-off's side has to look it up. Changes from the session
 * come in through follow, which turns them into signals for the view.
 */
#include "viewmodels/fullviews/SetupPayoffPresenter.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"
#include "records/project/ProjectSettings.h"

namespace {

// These match the column names in the session's change notices, which fieldOf compares.
const QString kTitle = QStringLiteral("Title");
const QString kDescription = QStringLiteral("Description");

// Copies a title and description into a record: the title upper-cased, and
// only when it is not empty. The columns that changed are appended to changed.
template <class T>
void copyFields(T &record, const QString &title, const QString &description)
{
    // An empty title leaves the stored one standing, whereas an empty description does replace the
    // stored text. Since the comparison follows the upper-casing, typing "door" over "DOOR" sets
    // nothing.
    const QString upper = title.toUpper();
    if (!upper.isEmpty() && upper != record.title())
        record.setTitle(upper);
    if (description != record.description())
        record.setDescription(description);
}

} // namespace

SetupPayoffPresenter::SetupPayoffPresenter(ProjectSession &session, Story &shownStory, Use use,
                                           QObject *parent)
    : QObject(parent), m_session(session), m_shown(shownStory), m_use(use)
{
    // Both tables are followed whichever the use, because the partner lies in the other table and
    // the link itself in the set-up's.
    session.subscribe(Follower::SetupPayoffPartner, this, {Setup::kTableNumber, Payoff::kTableNumber},
                      [this](const MatchedChanges &changes) { follow(changes); });
}

SetupPayoffPresenter::~SetupPayoffPresenter() = default;

void SetupPayoffPresenter::follow(const MatchedChanges &changes)
{
    if (!isBound())
        return;
    // The fields written, by the records they showed when the change came.
    bool written[kFieldCount] = {};
    // Fields are collected first and signalled afterwards, so each is signalled once per notice
    // however many writes it holds. This must precede refreshPartner, which may replace the
    // partner the UUIDs are matched against.
    changes.forEachWrittenColumn([this, &written](const QString &uuid, const QString &column) {
        if (const int field = fieldOf(uuid, column); field >= 0)
            written[field] = true;
    });
    for (int field = 0; field < kFieldCount; ++field) {
        if (written[field])
            emit fieldChanged(Field(field));
    }
    // A link made or taken back anywhere shows its partner.
    if (refreshPartner())
        emit partnerChanged();
}

// Lets go of the former pair before retaining the new one, so no partner is carried over from the
// last binding. An empty UUID just unbinds. Returns whether the own record was found; the partner
// may be absent.
bool SetupPayoffPresenter::bind(const QString &uuid)
{
    m_preventClose = false;
    m_setup.release(false);
    m_payoff.release(false);
    m_partnerUUID.clear();
    if (uuid.isEmpty())
        return false;
    Story &project = m_session.project();
    if (m_use == Use::Setup)
        m_setup = records<Setup>(project).retainForUUID(uuid);
    else
        m_payoff = records<Payoff>(project).retainForUUID(uuid);
    refreshPartner();
    return isBound();
}

// Returns whether the partner's UUID changed, which is what makes follow signal partnerChanged.
// The UUID is kept even if no record could be retained for it, so callers that need the partner's
// texts ask hasPartnerRecord.
bool SetupPayoffPresenter::refreshPartner()
{
    if (!isBound())
        return false;
    Story &project = m_session.project();
    const QString before = m_partnerUUID;
    if (m_use == Use::Setup) {
        m_partnerUUID = m_setup->payoffUUID();
        // Retained anew only when another partner is named or none is held; otherwise the same
        // object stays in use.
        if (!m_payoff || m_payoff->uuid() != m_partnerUUID)
            m_payoff = records<Payoff>(project).retainForUUID(m_partnerUUID);
    } else {
        // The pay-off has no column for its partner, so the set-up naming it is searched for.
        m_partnerUUID = Payoff::setupUUIDForPayoffUUID(project, m_payoff->uuid());
        if (!m_setup || m_setup->uuid() != m_partnerUUID)
            m_setup = records<Setup>(project).retainForUUID(m_partnerUUID);
    }
    return before != m_partnerUUID;
}

bool SetupPayoffPresenter::isBound() const
{
    return m_use == Use::Setup ? bool(m_setup) : bool(m_payoff);
}

QString SetupPayoffPresenter::ownUUID() const
{
    if (!isBound())
        return QString();
    return m_use == Use::Setup ? m_setup->uuid() : m_payoff->uuid();
}

bool SetupPayoffPresenter::hasPartnerRecord() const
{
    return m_use == Use::Setup ? bool(m_payoff) : bool(m_setup);
}

QString SetupPayoffPresenter::setupUUID() const
{
    return m_use == Use::Setup ? ownUUID() : m_partnerUUID;
}

QString SetupPayoffPresenter::payoffUUID() const
{
    return m_use == Use::Payoff ? ownUUID() : m_partnerUUID;
}

QString SetupPayoffPresenter::field(Field field) const
{
    const bool own = field == MainTitle || field == MainDescription;
    const bool title = field == MainTitle || field == SubTitle;
    // True when the field belongs to the set-up. In a pay-off view SubTitle gives own false and
    // use-is-Setup false; the two are equal, so the set-up is read.
    const bool setup = own == (m_use == Use::Setup);
    if (setup)
        return m_setup ? (title ? m_setup->title() : m_setup->description()) : QString();
    return m_payoff ? (title ? m_payoff->title() : m_payoff->description()) : QString();
}

// Maps a written column to the field showing it, or -1. Adding the offset relies on each
// description following its title directly in the Field enum, as commit also does when it indexes
// the texts.
int SetupPayoffPresenter::fieldOf(const QString &uuid, const QString &column) const
{
    const int offset = column == kTitle ? 0 : column == kDescription ? 1 : -1;
    if (offset < 0 || uuid.isEmpty())
        return -1;
    if (uuid == ownUUID())
        return MainTitle + offset;
    if (uuid == m_partnerUUID && hasPartnerRecord())
        return SubTitle + offset;
    return -1;
}

QString SetupPayoffPresenter::windowTitle() const
{
    const QString format = m_use == Use::Setup ? QStringLiteral("%1 - Set-ups - %2")
                                               : QStringLiteral("%1 - Pay-offs - %2");
    // The two-argument arg() fills both places in one pass, so a "%2" within the story's title is
    // left as it is.
    return format.arg(m_shown.title(), field(MainTitle));
}

// Writes own and partner fields in one step, so a single undo takes back both. The texts are
// indexed by Field: main title, main description, then the partner's two.
SetupPayoffPresenter::Commit SetupPayoffPresenter::commit(const QString (&texts)[kFieldCount])
{
    Commit result;
    if (!isBound()) {
        result.outcome = EditOutcome::Refused;
        return result;
    }
    // Read before the step, since copyFields overwrites the records these come from.
    const QString oldMain = field(MainTitle);
    const QString oldSub = field(SubTitle);
    const bool setupOwn = m_use == Use::Setup;
    result.outcome = editAsOneStep(
        m_session,
        setupOwn ? QStringLiteral("CHANGEDSETUP") : QStringLiteral("CHANGEDPAYOFF"),
        [&](UndoableEdit &edit) {
            const int setupAt = setupOwn ? MainTitle : SubTitle;
            const int payoffAt = setupOwn ? SubTitle : MainTitle;
            if (m_setup)
                copyFields(*m_setup, texts[setupAt], texts[setupAt + 1]);
            if (m_payoff)
                copyFields(*m_payoff, texts[payoffAt], texts[payoffAt + 1]);
            // A record that is not held counts as saved, so an own record without a partner can
            // still be committed.
            return (!m_setup || m_setup->save(edit.context()))
                   && (!m_payoff || m_payoff->save(edit.context()));
        });
    if (result.outcome == EditOutcome::Changed) {
        // Giving a first title to an unnamed record is not a rename; only replacing a title that
        // was there counts.
        result.mainTitleRenamed = !oldMain.isEmpty() && field(MainTitle) != oldMain;
        result.subTitleRenamed = !oldSub.isEmpty() && field(SubTitle) != oldSub;
    }
    return result;
}

// Refused while a partner is linked, so a link must be removed before another is made. Only the
// set-up is written, and m_partnerUUID is left to refreshPartner.
EditOutcome SetupPayoffPresenter::link(const QString &partnerUUID)
{
    if (!isBound() || isLinked())
        return EditOutcome::Refused;
    Story &project = m_session.project();
    // The partner was offered a while ago: another view may have linked it since.
    const bool free = m_use == Use::Setup ? SetupPayoffLists::payoffIsFree(project, partnerUUID)
                                          : SetupPayoffLists::setupIsFree(project, partnerUUID);
    if (!free)
        return EditOutcome::Refused;
    // The set-up carries the link, so in a pay-off view the chosen partner is the record to
    // change, while in a set-up view it is the own one.
    const Retained<Setup> chosen = m_use == Use::Setup
                                       ? Retained<Setup>()
                                       : records<Setup>(project).retainForUUID(partnerUUID);
    const std::shared_ptr<Setup> setup = m_use == Use::Setup ? m_setup.shared() : chosen.shared();
    if (!setup)
        return EditOutcome::Refused;
    const QString payoff = m_use == Use::Setup ? partnerUUID : ownUUID();
    return editAsOneStep(
        m_session, QStringLiteral("LINKPAYOFF"),
        [&](UndoableEdit &edit) {
            setup->setPayoffUUID(payoff);
            return setup->save(edit.context());
        });
}

EditOutcome SetupPayoffPresenter::unlink()
{
    // The set-up's record is needed from either side: in a pay-off view it is the partner, and a
    // known partner UUID without its record is refused.
    if (!isBound() || !isLinked() || !m_setup)
        return EditOutcome::Refused;
    const std::shared_ptr<Setup> setup = m_setup.shared();
    return editAsOneStep(
        m_session,
        m_use == Use::Setup ? QStringLiteral("REMOVEDLINKEDPAYOFF")
                            : QStringLiteral("REMOVEDLINKEDSETUP"),
        [&](UndoableEdit &edit) {
            setup->setPayoffUUID(QString());
            return setup->save(edit.context());
        });
}

// Judges the texts as typed, not yet committed. A result other than MayClose sets m_preventClose,
// and a later good result does not clear it here; bind does.
SetupPayoffPresenter::Validation SetupPayoffPresenter::validate(const QString &mainTitle,
                                                                const QString &subTitle)
{
    if (!isBound())
        return Validation::MayClose;
    Validation validation = Validation::MayClose;
    if (!mainTitle.isEmpty()) {
        if (hasPartnerRecord() && subTitle.isEmpty())
            validation = Validation::BlankPartnerTitle;
    } else {
        // field() still gives the stored title, which commit never replaces with an empty one. So
        // a cleared title gives BlankTitle, and a record that never had one gives NeverNamed.
        validation = field(MainTitle).isEmpty() ? Validation::NeverNamed : Validation::BlankTitle;
    }
    if (validation != Validation::MayClose)
        m_preventClose = true;
    return validation;
}

namespace {

// The tab last shown in the set-up or the pay-off view.
const IntegerSetting &tabSetting(SetupPayoffPresenter::Use use)
{
    return use == SetupPayoffPresenter::Use::Setup ? StorySettings::QMKLastSetupTabSectionSelected
                                                   : StorySettings::QMKLastPayoffTabSectionSelected;
}

} // namespace

// Always yields a tab from 0 to 4: nothing stored and values out of range give 0, and a stored 5
// opens tab 3.
int SetupPayoffPresenter::storedTab() const
{
    const qint64 tab = tabSetting(m_use).read(m_session.project(), m_shown.uuid()).value_or(0);
    if (tab < 0 || tab > 5)
        return 0;
    return tab == 5 ? 3 : int(tab);
}

bool SetupPayoffPresenter::storeTab(int tab)
{
    if (tab < 0 || tab > 4)
        return false;
    // A view setting: no undo, no change log; a tab stored already is not written again.
    const IntegerSetting &setting = tabSetting(m_use);
    Story &project = m_session.project();
    // With nothing stored the comparison is false even for tab 0, so the first choice is written.
    if (setting.read(project, m_shown.uuid()) == tab)
        return true;
    ChangeContext context = ChangeContext::none();
    return setting.write(project, m_shown.uuid(), tab, context, false);
}

int SetupPayoffPresenter::listTypeOfTab(int tab) const
{
    switch (tab) {
    case 0: return 9;
    case 1: return 10;
    // The only tab whose list depends on the use.
    case 2: return m_use == Use::Setup ? 33 : 34;
    case 3: return 19;
    case 4: return 20;
    default: return -1;
    }
}

// Gives the presented state as labelled lines in a fixed order, or a single "none" line when
// unbound.
QStringList SetupPayoffPresenter::snapshot() const
{
    const QString kind = m_use == Use::Setup ? QStringLiteral("setup ") : QStringLiteral("payoff ");
    if (!isBound())
        return {kind + QStringLiteral("none")};
    return {kind + ownUUID(),
            QStringLiteral("title ") + field(MainTitle),
            QStringLiteral("description ") + field(MainDescription),
            QStringLiteral("partner ") + (isLinked() ? m_partnerUUID : QStringLiteral("(none)")),
            QStringLiteral("partner title ") + field(SubTitle),
            QStringLiteral("partner description ") + field(SubDescription)};
}

// Builds the same presentation on another session: the story is found there by UUID and the own
// record bound afresh. Yields null when that session lacks the story or the record; an unbound
// presenter gives an unbound one.
std::unique_ptr<QObject> SetupPayoffPresenter::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    auto built = std::make_unique<SetupPayoffPresenter>(session, *story, m_use);
    // The presenter was constructed on a reference to this story, so it holds the shared pointer
    // to keep the story alive.
    built->m_heldStory = std::move(story);
    if (isBound() && !built->bind(ownUUID()))
        return nullptr;
    return built;
}
