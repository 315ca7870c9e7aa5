#pragma once

#include "core/RecordAccessor.h"
#include "records/SearchResultObject.h"
#include "views/cards/CardViewController.h"

#include <memory>

class Beat;
class BeatSheetSection;
class Board;
class BoardEntity;
class EntityTracking;
class Payoff;
class QAbstractButton;
class QLabel;
class Setup;
class Writer;

// The beat-style card: a title line, a multi-line text and up to three small
// buttons (tracking, edit, advice). One class serves a beat of the current
// beat sheet, a set-up, a pay-off, a board card of a set-up or pay-off, a
// tracking entry under a board card and a writing partner; the binding
// setter chosen after creation decides the kind.
//
// Lists configure it with a row whose record is a Beat (with its section),
// a Setup or a Payoff. The board binds its cards with setBoard and then
// setBoardEntity; a board card holds its set-up's or pay-off's count while
// bound and guards one that is gone (deleted or unreadable): it then shows
// an empty title and its own text.
class BeatViewController final : public CardViewController
{
    Q_OBJECT

public:
    // Layout style 100 is the hover preview of the full view's slider: no
    // edit button. A card used for selection sits in a list from which an
    // object is picked to be linked.
    explicit BeatViewController(QWidget *parent, int layoutStyle = 0,
                                bool usingForSelection = false);

    ~BeatViewController() override;

    // The designed point size of the card's text.
    static constexpr qreal kTextSize = 11;

    // Bindings (nullptr: nothing shown). They need the context first.
    void setBeat(std::shared_ptr<Beat> beat, std::shared_ptr<BeatSheetSection> section);
    void setSetup(std::shared_ptr<Setup> setup);
    void setPayoff(std::shared_ptr<Payoff> payoff);
    void setEntityTracking(std::shared_ptr<EntityTracking> entry);
    void setWriter(std::shared_ptr<Writer> writer);
    // A board card, after setBoard.
    void setBoardEntity(std::shared_ptr<BoardEntity> entity);
    // A search hit: the title and text tell which object matched in which
    // field; a general note takes its note type's colours.
    void setSearchResultObject(const SearchResultObject &hit);
    const SearchResultObject &searchResultObject() const { return m_searchHit; }

    const std::shared_ptr<Beat> &beat() const { return m_beat; }
    Setup *setup() const;
    Payoff *payoff() const;

    void edit();
    void openInfo();
    void themeChanged() override;

    QLabel *titleLabel() const { return m_lblBeatTitle; }
    QLabel *textLabel() const { return m_lblBeat; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    QAbstractButton *adviceButton() const { return m_cmdAdviceBeat; }
    QAbstractButton *trackingButton() const { return m_cmdHasTracking; }
    // 1 for a beat on one page, 2 for a page range, 0 for other kinds.
    int titleTag() const { return m_titleTag; }
    bool showsIndicatorDot() const { return m_showsDot; }

signals:
    // The advice button: the advice text of this identifier.
    void adviceWanted(const QString &identifier);

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void zoomed() override;
    void unbind() override;
    WidthRule widthRule() const override;
    float zoomFactor() const override;
    // A set-up or pay-off card on the canvas takes dropped text, files,
    // images and attachment cards as annotations of its object.
    ObjectCardDrops::Target dropTarget(bool picture) const override;

private:
    enum class Kind {
        None, Beat, Setup, Payoff, BoardSetup, BoardPayoff, Tracking, Writer, SearchHit, NoteHit
    };

    void bindSetupOrPayoff(Kind kind, const RecordPointer &shown);
    void showDot(bool shows);
    void showTitlePageColors();
    void showNoteTypeColors();
    // A tracking entry's type: its title and colours.
    void showTrackingType();
    void showTrackingDescription();
    // The card's fill and its two labels' text colour, from a type's colour texts.
    void showTypeColours(const QString &fill, const QString &text);
    void refreshBoardTitle();
    void fitTextInList();
    QString shownTitle() const;
    bool isBoardCard() const { return m_kind == Kind::BoardSetup || m_kind == Kind::BoardPayoff; }
    bool showsTracking();

    int m_layoutStyle;
    bool m_usingForSelection;
    Kind m_kind = Kind::None;
    QLabel *m_lblBeatTitle;
    QLabel *m_lblBeat;
    QAbstractButton *m_cmdHasTracking;
    QAbstractButton *m_cmdEdit;
    QAbstractButton *m_cmdAdviceBeat;
    std::shared_ptr<Beat> m_beat;
    std::shared_ptr<BeatSheetSection> m_section;
    std::shared_ptr<Setup> m_setup;
    std::shared_ptr<Payoff> m_payoff;
    Retained<Setup> m_boardSetup;
    Retained<Payoff> m_boardPayoff;
    std::shared_ptr<EntityTracking> m_entityTracking;
    std::shared_ptr<Writer> m_writer;
    SearchResultObject m_searchHit;
    int m_titleTag = 0;
    bool m_showsDot = false;
    QString m_dotColorKey;
};
