#pragma once

#include "controls/Resizer.h"
#include "viewmodels/common/ZoomSelection.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>

class Board;
class CustomView;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

// The sheet in which the user picks a zoom in whole per cent with a slider, for
// a board, the project's story or the master default zoom. It stores a story's
// or a board's new zoom itself, without undo (ZoomSelection); the master
// default and all re-layout are left to the owner, which hears of each answer
// through the signals and dismisses the sheet. The sheet scales with the zoom
// it edits.
//
// The controller lives as long as its view: the view is made as a child of
// the parent given, and the controller is the view's child.
class ZoomSelectorViewController final : public QObject
{
    Q_OBJECT

public:
    ZoomSelectorViewController(ZoomSelection selection, QWidget *parent);
    ~ZoomSelectorViewController() override;

    // The sheet's view; the owner shows it in a window-modal dialog.
    CustomView *view() const { return m_view; }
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

signals:
    void wantsToCancel();
    void storyZoomPercentageChanged();
    // The owner stores the new default (ZoomSetting::storeDefaultZoom).
    void masterZoomPercentageChangedTo(float fraction);
    void zoomPercentageChangedForBoard(Board *board);
    // The file refused the story's or the board's zoom; the record holds the
    // stored zoom again, which differs from the one the sheet opened at when
    // zoomChanged.
    void zoomNotStored(bool zoomChanged);

private:
    void buildView(QWidget *parent);
    void viewDidLoad();

    ZoomSelection m_selection;
    CustomView *m_view = nullptr;
    QLabel *m_lblTitle = nullptr;
    QSlider *m_sliPercentage = nullptr;
    QLabel *m_lblPercentage = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSave = nullptr;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_baseSize;
    double m_openedZoom = 1.0;     // the zoom the sheet opened at
    int m_themeObserver = 0;
};
