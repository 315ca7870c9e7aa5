#pragma once

#include "BaseView.h"

#include <QColor>

// A container of text fields that the enclosing CustomView underlines together:
// one line under the container per field, as long as the field is wide. The
// colours are kept for the theme code; the view draws nothing itself.
class ViewWithLineAtBottom : public BaseView
{
    Q_OBJECT

public:
    explicit ViewWithLineAtBottom(QWidget *parent = nullptr);

    QColor underlineColor;
    QColor backgroundColor;
    QColor textColor;
};
