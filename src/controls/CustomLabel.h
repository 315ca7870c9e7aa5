#pragma once

#include "ClickCounter.h"

#include <QLabel>

#include <functional>

// A label that runs an action on a single and another on a double click. A click
// neither selects nor edits its text; third and later clicks run nothing.
class CustomLabel : public QLabel
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    explicit CustomLabel(QWidget *parent = nullptr);

    void setSingleAction(Action action) { m_singleAction = std::move(action); }
    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    void setClickCounter(const ClickCounter &counter) { m_clicks = counter; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Action m_singleAction;
    Action m_doubleAction;
    ClickCounter m_clicks;
};
