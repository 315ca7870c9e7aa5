#pragma once

#include "CustomTextField.h"

// A text field on a card that drags the card: its mouse events also go to the
// owner as the card's own would, and the text cursor never shows over it.
class DraggingCustomTextField : public CustomTextField
{
    Q_OBJECT

public:
    explicit DraggingCustomTextField(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
