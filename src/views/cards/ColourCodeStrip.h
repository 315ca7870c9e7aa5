#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

// The six colour codes of a scene card as one strip: each slot drawn in its
// code's fill colour (white when empty) with its own tool tip. One widget
// for the six slots keeps a board of hundreds of scene cards light.
class ColourCodeStrip final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSlots = 6;

    explicit ColourCodeStrip(QWidget *parent = nullptr);

    void setSlot(int slot, const QColor &fill, const QString &toolTip);
    QColor fillOf(int slot) const { return m_fills[std::size_t(slot)]; }
    QString toolTipOf(int slot) const { return m_toolTips[std::size_t(slot)]; }
    // The slot under a point of the strip, or -1.
    int slotAt(const QPoint &point) const;
    QRectF slotRect(int slot) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::array<QColor, kSlots> m_fills;
    std::array<QString, kSlots> m_toolTips;
};
