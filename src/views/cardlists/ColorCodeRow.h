#pragma once

#include "controls/CustomView.h"
#include "views/common/CardRowWidget.h"

class QLabel;

// The row of one scene colour code in the plain colour-code list: a swatch in
// the code's fill colour and its meaning (its title). It only shows the code;
// the codes are edited in the project's preference list. It lays itself out
// from its designed size times the zoom, so it scales once, never twice.
class ColorCodeRow final : public CustomView, public CardRowWidget
{
    Q_OBJECT

public:
    explicit ColorCodeRow(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void configure(const CardListRow &row, const CardRowContext &context) override;
    void clear() override;

    QString meaningText() const;
    QColor swatchColor() const { return m_color; }

    static constexpr qreal kDesignedHeight = 30.0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutControls();

    QLabel *m_swatch;
    QLabel *m_meaning;
    QColor m_color;
    qreal m_zoom = 1.0;
};
