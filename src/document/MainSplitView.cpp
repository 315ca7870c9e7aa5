/*
 * A two-pane splitter that is addressed by one number, the size of its first pane. The handle's
 * width is taken off the extent before that number is turned into two pane sizes.
 */
#include "MainSplitView.h"

#include "document/DividerRules.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

MainSplitView::MainSplitView(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setChildrenCollapsible(true);
    setOpaqueResize(true);
    // White dividers.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

void MainSplitView::setSplitterDividerWidth(int width)
{
    m_splitterDividerWidth = width;
    setHandleWidth(dividerThickness());
}

int MainSplitView::dividerThickness()
{
    // Zero stands for "never set", so setting a width of 0 also gives the default thickness.
    if (m_splitterDividerWidth == 0)
        m_splitterDividerWidth = DividerRules::kUnsetDividerWidth;
    return m_splitterDividerWidth;
}

double MainSplitView::extent() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

double MainSplitView::position() const
{
    const QList<int> panes = sizes();
    return panes.isEmpty() ? 0 : panes.front();
}

void MainSplitView::setPosition(double position)
{
    // For example, an extent of 1000 with a handle of 10 leaves 990. Position 300.4 gives panes of
    // 300 and 690; position 1200 is clamped and gives 990 and 0.
    const int room = std::max(0, int(extent()) - handleWidth());
    const int first = std::clamp(int(std::lround(position)), 0, room);
    setSizes({first, room - first});
}
