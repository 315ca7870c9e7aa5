#pragma once

#include "controls/CustomView.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CardViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class BeatSectionFollower;
class BeatSectionTabViewController;
class BeatSheetSelectorViewController;
class BoardsSection;

class ProjectSession;
class SectionHost;
class WindowEffects;

// The beat section of a project window: the tab strip along the beat pane's
// top, the beat-sheet selector on the first tab, and under them the area of
// the tab's card list. The section remembers the tab (ProjectSettings::QMKLastBeatSectionSelected,
// a view setting), knows the list's display type per tab, and turns the
// selector's choices into the window's beat sheet on show. The list itself
// is built in the list area by its own view.
class BeatSection final : public QObject
{
    Q_OBJECT

public:
    BeatSection(SectionHost &host, BoardsSection &boards);
    ~BeatSection() override;

    void observe(ProjectSession &session, WindowEffects &effects);

    // Shows the strip in pane while the story shows its beat section (shown
    // full size, or no section is and the beat section is showing), with the
    // remembered tab; rebuild makes a new strip. Removes everything when the
    // section is not shown.
    void configure(QWidget *pane, bool rebuild);
    // Shows tab (0 to 6) after previous (-1 for none): a new list area for the
    // tab, the selector on the first tab (made anew unless it stays on it),
    // and the tab remembered. Any other tab is remembered and shows no list.
    void selectSection(qint64 tab, qint64 previous);
    // Lets the strip, the selector and the list area go.
    void removeControls();

    BeatSectionTabViewController *tabStrip() const { return m_strip.get(); }
    BeatSheetSelectorViewController *selector() const { return m_selector.get(); }
    // The area the tab's card list fills; nullptr when the tab shows none.
    QWidget *listArea() const;
    // The tab's card list; nullptr when the tab shows none.
    CardListView *list() const { return m_list; }

    // The display type of the list on show (0 beats, 8 a group's stories, 1 to
    // 6 the story-world kinds, set-ups and pay-offs); none without a list.
    std::optional<int> beatListDisplayType() const { return m_displayType; }
    // The beat sheet or story group the selector edits (empty for none);
    // none without a selector.
    std::optional<QString> selectorBeatSheetUUID() const;
    std::optional<QString> selectorStoryGroupUUID() const;
    // The beat sheet or story group whose beats or stories the first tab lists.
    QString listedUUID() const { return m_listedUUID; }

    // The beat sheet to show became another one (single stories).
    Q_SIGNAL void currentBeatSheetChosen(const QString &beatSheetUUID);
    // The list area shows a list of this display type for the beat sheet or
    // story group (empty for the other tabs), or (-1) none.
    Q_SIGNAL void listChanged(int displayType, const QString &uuid);
    // A tab's content is on show: the beat pane takes the tab's theme colour.
    Q_SIGNAL void tabShown(int tab);
    // What the user asks of the tab's list, for the window to act on: a row
    // double-clicked (the object it opens), a divider's add button (what to
    // add), a card's edit button (what the card shows) and a beat card's
    // advice button (the advice window of the identifier).
    Q_SIGNAL void listActivated(const CardListActivation &activation);
    Q_SIGNAL void addRequested(const DividerAddRequest &request);
    Q_SIGNAL void cardEditWanted(CardViewController::Target target, const QString &uuid,
                                 const QString &beatSheetUUID);
    // What a card's edit button opens: what a double click on its row opens.
    static CardListActivation editActivation(CardViewController::Target target,
                                             const QString &uuid, const QString &beatSheetUUID);
    Q_SIGNAL void adviceWanted(const QString &identifier);
    // The user confirmed more member stories for a story group.
    Q_SIGNAL void storyCountRaiseConfirmed(const QString &storyGroupUUID, qint64 oldCount,
                                           qint64 newCount);

private:
    void selectionChanged(bool selectedChanged);
    bool isShown() const;
    void makeSelector();
    void showList(int displayType, const QString &uuid, double top);
    void makeList(int displayType, const QString &uuid);
    void dropList();
    void showFirstTabList();
    void beatSheetChosen(const QString &uuid);
    void makeRememberedBeatSheetCurrent();

    SectionHost &m_host;
    BoardsSection &m_boards;
    std::unique_ptr<BeatSectionFollower> m_follower;
    QPointer<QWidget> m_pane;
    std::unique_ptr<BeatSectionTabViewController> m_strip;
    std::unique_ptr<BeatSheetSelectorViewController> m_selector;
    QPointer<CustomView> m_listArea;
    QPointer<CardListView> m_list;
    std::optional<int> m_displayType;
    QString m_listedUUID;
};
