#pragma once

#include "ClickCounter.h"

#include <QColor>
#include <QLineEdit>

#include <functional>

// A text field whose clicks go to its owner (userClicked, with clickCount set)
// instead of starting to edit, and that swallows key releases.
class BaseTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit BaseTextField(QWidget *parent = nullptr);

    int clickCount() const { return m_clickCount; }
    void setUserClicked(std::function<void(BaseTextField *)> handler)
    {
        m_userClicked = std::move(handler);
    }
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    void setClickCounter(const ClickCounter &counter) { m_clicks = counter; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int m_clickCount = 0;
    std::function<void(BaseTextField *)> m_userClicked;
    ClickCounter m_clicks;
};
