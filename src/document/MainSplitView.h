#pragma once

#include <QSplitter>

// One of the project window's four split views: two panes and one divider,
// whose position is the size of the first pane.
class MainSplitView final : public QSplitter
{
    Q_OBJECT

public:
    explicit MainSplitView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The divider thickness; a split view whose width was never set draws 10.
    void setSplitterDividerWidth(int width);
    int dividerThickness();

    // The height (top to bottom splits) or width (left to right) of the view.
    double extent() const;
    double position() const;
    // Moves the divider; the first pane takes position, clamped to the view.
    void setPosition(double position);

    QWidget *firstPane() const { return widget(0); }
    QWidget *secondPane() const { return widget(1); }

private:
    int m_splitterDividerWidth = 0;
};
