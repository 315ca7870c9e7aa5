#pragma once

#include "viewmodels/beats/BeatSectionTabs.h"

#include <QObject>
#include <QPointer>

#include <array>

class CustomView;
class QPushButton;
class Story;

// The tab strip: up to seven equal-width on/off buttons across the top of a
// container, each carrying a tab id. A click on another tab selects it and
// reports the new and the previous id; selectSection() selects without a
// report. The strip keeps its height, scaled for the story's zoom, and
// follows the container's width: every new width shares the buttons out
// again.
class BeatSectionTabViewController final : public QObject
{
    Q_OBJECT

public:
    BeatSectionTabViewController(Story &story, QWidget *container);
    ~BeatSectionTabViewController() override;

    CustomView *view() const { return m_view; }
    // The button at a position (1 to 7, left to right).
    QPushButton *button(int position) const;
    // The button that carries the tab id; nullptr when none does.
    QPushButton *buttonForTab(qint64 id) const;

    // Gives the buttons the ids, tool tips and captions of the kind, hides the
    // ones it does not use, and colours the strip.
    void setBoardEntityType(int kind);
    int boardEntityType() const { return m_kind; }
    // Selects the tab with the id as a click would, without a report; an id
    // no button carries changes nothing.
    void selectSection(qint64 id);
    qint64 currentSectionSelected() const { return m_selection.current(); }
    // Sizes the strip for the story's zoom and lays the buttons out.
    void zoomPercentageChanged();
    void themeChanged();

    // The user chose another tab (previous -1 at the first selection).
    Q_SIGNAL void tabSelected(qint64 tab, qint64 previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonClicked(int position, bool report);
    void layoutButtons();

    Story &m_story;
    QPointer<CustomView> m_view;
    std::array<QPushButton *, BeatSectionTabs::kButtons> m_buttons{};
    std::array<qint64, BeatSectionTabs::kButtons> m_ids{};
    BeatSectionTabs::Selection m_selection;
    int m_kind = 0;
    int m_visible = BeatSectionTabs::kButtons;
    int m_originalHeight = 0;
};
