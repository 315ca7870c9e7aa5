#pragma once

#include "views/common/ZoomSelectorViewController.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Board;
class Story;
class ZoomSelection;

// The zoom sheet of one project window: the story's zoom (View > Zoom), a
// board's zoom and the default zoom of new projects, one sheet at a time.
class DocumentZoom final : public QObject
{
    Q_OBJECT

public:
    struct Hooks {
        std::function<QWidget *()> window;      // the sheet's window
        std::function<Story *()> story;         // the story on show, or none
        std::function<void()> storyZoomChanged; // the window is laid out again
        std::function<void()> boardZoomChanged; // the boards are laid out again
        std::function<void()> projectRefused;   // tells that the project file refused a change
        // Tells the writer of a refusal: a localised title and message.
        std::function<void(const QString &title, const QString &message)> tell;
    };
    explicit DocumentZoom(Hooks hooks);

    void selectZoomPercentage();
    void selectDefaultZoomPercentage();
    void selectBoardZoom(Story &story, Board &board);
    QDialog *zoomSheet() const { return m_zoomSheet; }
    ZoomSelectorViewController *zoomSelector() const { return m_zoomSelector; }
    // The title of the default-zoom menu item for a fraction.
    static QString defaultZoomMenuTitle(float fraction);

private:
    void showZoomSheet(const ZoomSelection &selection);
    void dismissZoomSheet();
    void masterZoomPercentageChangedTo(float fraction);

    Hooks m_hooks;
    // The selector is the sheet's: both go when the sheet is dismissed.
    QPointer<QDialog> m_zoomSheet;
    QPointer<ZoomSelectorViewController> m_zoomSelector;
};
