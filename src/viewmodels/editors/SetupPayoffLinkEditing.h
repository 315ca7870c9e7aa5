#pragma once

#include "viewmodels/editors/PopupEditing.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ProjectSession;
class Story;

// What a link editor offers: the objects of the kind in their order, less
// those that another link of the same owner names; the link's own object
// stays and is selected (-1 when it is not among them).
struct LinkOffer {
    std::vector<int> offered;       // indexes into the objects given
    int selected = -1;              // index into offered

    // The titles of the objects offered, from the titles of all of them.
    QStringList titlesOf(const QStringList &objectTitles) const;
    // index when it is a place in offered, else -1.
    int placeOrNone(int index) const
    {
        return index >= 0 && index < int(offered.size()) ? index : -1;
    }
};
LinkOffer linkOffer(const QStringList &objectUUIDs, const QStringList &linkedUUIDs,
                    const QString &ownUUID);

// The link of a set-up or a pay-off to one character, location, thing or
// relationship, edited without widgets: the objects offered, the must-select
// check, the save as one undo step and the dismissal of a new link. The
// lists it holds give their records back when it goes, whichever way the
// editing ended.
class SetupPayoffLinkEditing final : public PopupEditing
{
public:
    struct Outcome {
        bool changed = false;
        bool objectChanged = false;
        QString deletedUUID;
    };
    enum class CloseAnswer { Closed, MustSelect, Failed };

    SetupPayoffLinkEditing(ProjectSession &session, Story &shown, bool payoff,
                           const QString &uuid, bool isNew);
    ~SetupPayoffLinkEditing();

    // Reads the link, the owner's other links and the objects of its kind;
    // false when one of them cannot be read.
    bool load();

    bool isPayoff() const { return m_payoff; }
    qint64 entityType() const;
    QString heading() const;        // localised
    QString description() const;
    QStringList titles() const;
    int selected() const { return m_selected; }
    void setSelected(int index);
    // The theme colour code of the kind (3 to 6), 0 for another entity type.
    int themeCode() const;
    // The message key of the must-select alert ("" for another entity type).
    QString mustSelectKey() const;

    CloseAnswer close(const QString &description, Outcome &outcome);
    Outcome escape();

    class Lists;

private:
    bool m_payoff;
    std::unique_ptr<Lists> m_lists;
    int m_selected = -1;
};
