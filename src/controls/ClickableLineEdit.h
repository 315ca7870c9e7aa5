#pragma once

#include "ClickCounter.h"

#include <QLineEdit>

// The base of the text fields whose clicks go to their owner: a click while the
// field is not being edited is counted and reported instead of starting to
// edit, and clicks do not focus the field (the owner does when it wants
// editing). While the field is being edited, clicks place the cursor as usual.
class ClickableLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ClickableLineEdit(QWidget *parent = nullptr);

    int clickCount() const { return m_clickCount; }
    void setClickCounter(const ClickCounter &counter) { m_clicks = counter; }

protected:
    // A counted click, clickCount() already set.
    virtual void reportClick() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_clickCount = 0;
    ClickCounter m_clicks;
};
