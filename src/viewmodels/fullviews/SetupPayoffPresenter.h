#pragma once

#include "core/RecordAccessor.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "session/ComparableFollower.h"
#include "viewmodels/common/EditStep.h"

#include <QObject>
#include <QString>

#include <memory>

class ProjectSession;
struct MatchedChanges;
class Story;

// The widget-free part of the full view of a set-up or a pay-off. The view
// edits its own record (the set-up in the set-up view, the pay-off in the
// pay-off view) and, side by side, its linked partner. A set-up names its
// pay-off in its PayoffUUID; a pay-off's set-up is the live set-up naming it,
// so linking and unlinking write the set-up's row alone, from either view.
//
// Both records are held with one count each while bound.
//
// It is the view's follower of the two records: it follows the set-ups and
// pay-offs the same way for every change (an edit in any window, an undo or
// redo, a partner's batch), reads the partner again, a link made or taken
// back included, and tells the view what shows otherwise. Following the
// view's own edit reads the values it stored.
class SetupPayoffPresenter final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    enum class Use { Setup = 1, Payoff = 2 };

    // The four fields: the own record's title and description, the
    // partner's title and description.
    enum Field { MainTitle, MainDescription, SubTitle, SubDescription, kFieldCount };

    SetupPayoffPresenter(ProjectSession &session, Story &shownStory, Use use,
                         QObject *parent = nullptr);
    ~SetupPayoffPresenter() override;

    Use use() const { return m_use; }
    // The entity type of the own record: 5 set-up, 6 pay-off.
    int entityType() const { return m_use == Use::Setup ? 5 : 6; }

    // Binds the own record (the empty UUID binds none) and its partner.
    // False when no live record has the UUID.
    bool bind(const QString &uuid);
    bool isBound() const;
    QString ownUUID() const;
    // The partner's UUID ("" unlinked). A set-up naming a deleted pay-off is
    // linked, with no partner record: its fields are empty.
    QString partnerUUID() const { return m_partnerUUID; }
    bool isLinked() const { return !m_partnerUUID.isEmpty(); }
    bool hasPartnerRecord() const;
    QString setupUUID() const;
    QString payoffUUID() const;

    QString field(Field field) const;
    // The record and column an event names, as the fields show them: the own
    // record's or the partner's title or description; -1 for any other.
    int fieldOf(const QString &uuid, const QString &column) const;
    // "%1 - Set-ups - %2" (or Pay-offs) with the story's and the record's titles.
    QString windowTitle() const;

    // What a commit of the four fields came to.
    struct Commit {
        EditOutcome outcome = EditOutcome::Unchanged;
        bool mainTitleRenamed = false;  // a title that was not empty was changed
        bool subTitleRenamed = false;
    };
    // Stores the four fields (titles upper-cased) into the own record and,
    // when one is held, the partner, as one undo step ("CHANGEDSETUP" in the
    // set-up view, "CHANGEDPAYOFF" in the pay-off view). An empty title
    // leaves its stored title alone, for the check on leaving.
    Commit commit(const QString (&texts)[kFieldCount]);

    // The list the view offers partners from: 16 (free pay-offs) in the
    // set-up view, 15 (free set-ups) in the pay-off view.
    int partnerListType() const { return m_use == Use::Setup ? 16 : 15; }
    // Links the chosen partner as one undo step ("LINKPAYOFF"). Refused when
    // the own record is linked already or the partner is no longer free (it
    // was linked or deleted since it was offered).
    EditOutcome link(const QString &partnerUUID);
    // Unlinks the partner as one undo step ("REMOVEDLINKEDPAYOFF" in the
    // set-up view, "REMOVEDLINKEDSETUP" in the pay-off view).
    EditOutcome unlink();

    enum class Validation {
        MayClose,
        BlankPartnerTitle,  // the partner's title was cleared: put it back, stay
        NeverNamed,         // a new record left without a title: ask whether to delete it
        BlankTitle,         // the own title was cleared: put it back, stay
    };
    // Whether the view may be left with the title fields holding these
    // texts; a refusal keeps the view (and the window) from closing.
    Validation validate(const QString &mainTitle, const QString &subTitle);
    bool preventsClosing() const { return m_preventClose; }
    void setPreventsClosing(bool prevent) { m_preventClose = prevent; }


    // The tab to show (0 notes, 1 attachments, 2 boards, 3 facts, 4 tracking):
    // the story's setting of the kind, where a stored 5 reads as 3 and a text
    // that is no tab as 0.
    int storedTab() const;
    // Stores the tab without undo and change log; false when the write failed.
    bool storeTab(int tab);
    // The display type of a tab's list (boards: 33 or 34 once a board is
    // chosen), -1 for no tab.
    int listTypeOfTab(int tab) const;

    // A field's record wrote its column (the own record's or the partner's
    // title or description).
    Q_SIGNAL void fieldChanged(SetupPayoffPresenter::Field field);
    // The partner became another, or the record none or one.
    Q_SIGNAL void partnerChanged();

    // The own record's and the partner's keys, titles and descriptions.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // Reads the partner again: a link may have come or gone. True when the
    // partner changed.
    bool refreshPartner();
    void follow(const MatchedChanges &changes);

    ProjectSession &m_session;
    Story &m_shown;
    std::shared_ptr<Story> m_heldStory;     // the shown story, when built on another session
    Use m_use;
    Retained<Setup> m_setup;
    Retained<Payoff> m_payoff;
    QString m_partnerUUID;
    bool m_preventClose = false;
};
