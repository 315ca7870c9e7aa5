#pragma once

#include "core/RecordAccessor.h"
#include "views/cards/CardViewController.h"

#include <memory>
#include <vector>

class BoardEntityPayoff;
class BoardEntitySetup;
class Payoff;
class PayoffEntity;
class QAbstractButton;
class QLabel;
class Setup;
class SetupEntity;

// The card of one set-up or pay-off in an object's list of linked set-ups
// and pay-offs: its title, its description, and under them one label per
// story-world entity it is linked to, each followed by the link's own
// description when it has one. The card grows to fit its labels at the list's
// width and follows the zoom; the edit button opens the record's full view.
//
// A list configures it with a row whose record is a Setup or Payoff, or binds
// it through a scene card's board-card link with setBoardEntitySetup /
// setBoardEntityPayoff. It holds its links' counts while bound; cleaning it
// gives them back and takes its labels out of the view.
class SetupPayoffListViewController final : public CardViewController
{
    Q_OBJECT

public:
    explicit SetupPayoffListViewController(QWidget *parent);
    ~SetupPayoffListViewController() override;

    // Bind a record (nullptr: nothing shown). They need the context first.
    void setSetup(std::shared_ptr<Setup> setup);
    void setPayoff(std::shared_ptr<Payoff> payoff);
    void setBoardEntitySetup(std::shared_ptr<BoardEntitySetup> link);
    void setBoardEntityPayoff(std::shared_ptr<BoardEntityPayoff> link);
    const std::shared_ptr<Setup> &setup() const { return m_setup; }
    const std::shared_ptr<Payoff> &payoff() const { return m_payoff; }

    void edit();
    void themeChanged() override;

    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *descriptionLabel() const { return m_lblDescription; }
    const std::vector<QLabel *> &entityLabels() const { return m_entityControls; }
    std::size_t shownLinkCount() const;

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void zoomed() override;
    void unbind() override;
    WidthRule widthRule() const override { return WidthRule::KeepZoomedHeight; }

private:
    template <class Owner, class Link>
    void bindOwner(std::shared_ptr<Owner> owner, std::shared_ptr<Owner> &stored,
                   std::vector<std::shared_ptr<Link>> &links);
    // Lays the description and the labels out for width; answers the height.
    int layOutLabels(int width);

    QLabel *m_lblTitle;
    QLabel *m_lblDescription;
    QLabel *m_lblEntity;
    QAbstractButton *m_cmdEdit;
    std::shared_ptr<Setup> m_setup;
    std::shared_ptr<Payoff> m_payoff;
    std::vector<std::shared_ptr<SetupEntity>> m_setupEntities;
    std::vector<std::shared_ptr<PayoffEntity>> m_payoffEntities;
    std::vector<QLabel *> m_entityControls;
};
