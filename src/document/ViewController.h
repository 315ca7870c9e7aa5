#pragma once

#include "controls/BaseView.h"
#include "document/DividerRules.h"

#include <QPointer>

#include <functional>

class CustomView;
class MainSplitView;
class QFrame;
class QLabel;

// The content of a project window: the four nested split views of the
// sections, the holding area's title strip, and room for the start page.
//
//   splLogline (top / bottom): title and logline pane | splNotes
//   splNotes   (top / bottom): splBeats | general notes pane
//   splBeats   (left / right): beat pane | splBoard
//   splBoard   (left / right): board pane | holding area (strip over vBlotbox)
//
// The sections whose views are not built yet are empty panes that keep their
// places. While isLoading is set the split views' limits and the divider
// handler stand aside.
class ViewController final : public BaseView
{
    Q_OBJECT

public:
    explicit ViewController(QWidget *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading) { m_isLoading = loading; }

    MainSplitView *splLogline() const { return m_splLogline; }
    MainSplitView *splNotes() const { return m_splNotes; }
    MainSplitView *splBeats() const { return m_splBeats; }
    MainSplitView *splBoard() const { return m_splBoard; }
    MainSplitView *splitView(DividerRules::Split split) const;
    QFrame *bxBlotbox() const { return m_bxBlotbox; }
    QLabel *lblBlotbox() const { return m_lblBlotbox; }
    CustomView *vBlotbox() const { return m_vBlotbox; }
    CustomView *beatPane() const { return m_beatPane; }
    CustomView *titlePane() const { return m_titlePane; }
    CustomView *notesPane() const { return m_notesPane; }

    // The holding area's title strip at the top of its pane, 25 x zoom high,
    // its label in 12 x zoom point "Verdana" (or the fallback sans-serif).
    void placeHoldingAreaStrip(double zoom);

    // Called after the user moved a divider (split, the new position) and after
    // the view was resized.
    std::function<void(DividerRules::Split split, double position)> dividerMoved;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MainSplitView *makeSplit(Qt::Orientation orientation, int dividerWidth, QWidget *first,
                             QWidget *second, DividerRules::Split split);

    MainSplitView *m_splLogline = nullptr;
    MainSplitView *m_splNotes = nullptr;
    MainSplitView *m_splBeats = nullptr;
    MainSplitView *m_splBoard = nullptr;
    CustomView *m_titlePane = nullptr;
    CustomView *m_beatPane = nullptr;
    CustomView *m_boardPane = nullptr;
    CustomView *m_notesPane = nullptr;
    CustomView *m_holdingArea = nullptr;
    CustomView *m_vBlotbox = nullptr;
    QFrame *m_bxBlotbox = nullptr;
    QLabel *m_lblBlotbox = nullptr;
    bool m_isLoading = false;
};
