#pragma once

#include "CustomView.h"
#include "Resizer.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

class Board;
class MasterData;
class QLabel;
class QPushButton;
class QSlider;
class Story;
class ZoomSelectorViewController;

// The owner that presents the sheet and dismisses it after each answer.
class ZoomSelectorViewDelegate
{
public:
    virtual ~ZoomSelectorViewDelegate() = default;
    virtual void zoomSelectorViewWantsToCancel(ZoomSelectorViewController *sheet) = 0;
    virtual void zoomSelectorViewChangedStoryZoomPercentage(ZoomSelectorViewController *sheet) = 0;
    // The owner stores the new default (ZoomSetting::storeDefaultZoom).
    virtual void zoomSelectorViewChangedMasterZoomPercentageTo(ZoomSelectorViewController *sheet,
                                                               float fraction) = 0;
    virtual void zoomSelectorViewChangedZoomPercentageForBoard(ZoomSelectorViewController *sheet,
                                                               Board *board) = 0;
};

// The sheet in which the user picks a zoom in whole per cent with a slider, for
// a board, the project's story or the master default zoom. It stores a story's
// or a board's new zoom itself, without undo; the master default and all
// re-layout are left to the owner. The sheet scales with the zoom it edits.
class ZoomSelectorViewController
{
public:
    ZoomSelectorViewController(Story &story);
    ZoomSelectorViewController(Story &story, Board &zoomingBoard);
    explicit ZoomSelectorViewController(MasterData &masterData);
    ~ZoomSelectorViewController();

    ZoomSelectorViewDelegate *delegate = nullptr;

    // The sheet's view; the owner shows it in a window-modal dialog.
    CustomView *view() const { return m_view.data(); }
    QSlider *slider() const { return m_sliPercentage; }
    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *percentageLabel() const { return m_lblPercentage; }
    QSizeF baseSize() const { return m_baseSize; }

    void sliderChanged();
    void save();
    void cancel();
    // Scales the sheet from its designed size by the fraction.
    void zoomPercentageChanged(float fraction);
    void themeChanged();
    void cleanHouse();

private:
    void buildView();
    void viewDidLoad();

    Story *m_story = nullptr;
    Board *m_board = nullptr;
    MasterData *m_masterData = nullptr;
    QPointer<CustomView> m_view;
    QLabel *m_lblTitle = nullptr;
    QSlider *m_sliPercentage = nullptr;
    QLabel *m_lblPercentage = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSave = nullptr;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_baseSize;
    int m_themeObserver = 0;
};
