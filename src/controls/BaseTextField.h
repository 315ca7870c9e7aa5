#pragma once

#include "ClickableLineEdit.h"

#include <QColor>

#include <functional>

// A text field whose clicks go to its owner (userClicked, with clickCount set)
// instead of starting to edit, and that swallows key releases.
class BaseTextField : public ClickableLineEdit
{
    Q_OBJECT

public:
    explicit BaseTextField(QWidget *parent = nullptr);

    void setUserClicked(std::function<void(BaseTextField *)> handler)
    {
        m_userClicked = std::move(handler);
    }
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void reportClick() override;

private:
    std::function<void(BaseTextField *)> m_userClicked;
};
