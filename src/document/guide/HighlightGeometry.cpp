#include "document/guide/HighlightGeometry.h"

#include "controls/Geometry.h"

#include <algorithm>

namespace HighlightGeometry {

namespace {

// The panel's frame when its bottom-left corner lies at corner (top-left
// coordinates), as the placements along the panes are written.
QRectF panelAbove(const QPointF &corner, const QSizeF &panel)
{
    return QRectF(QPointF(corner.x(), corner.y() - panel.height()), panel);
}

Highlight centred(const Controls &c, const QSizeF &panel)
{
    const QPointF origin(c.content.x() + c.content.width() / 2 - panel.width() / 2,
                         c.content.y() + c.content.height() / 2 - panel.height() / 2);
    return {QRectF(), QRectF(origin, panel)};
}

// From the window's bottom-left coordinates to the overlay's, and back: the
// conversion is its own inverse.
QRectF turned(const QRectF &frame, const Controls &c)
{
    return Geometry::flippedRect(frame, c.window.height());
}

std::optional<Highlight> titlePart(int section, const Controls &c, const QSizeF &p)
{
    switch (section) {
    case 1: {
        if (!c.lblTitle || !c.txtTitle)
            return std::nullopt;
        const QRectF &lbl = *c.lblTitle;
        const QRectF &txt = *c.txtTitle;
        const double left = lbl.x() - 5;
        return Highlight{QRectF(left, lbl.y() - 3, (txt.x() + txt.width() + 1) - left, lbl.height() + 8),
                         panelAbove(QPointF(txt.x(), txt.y() + txt.height() + 3 + p.height()), p)};
    }
    case 2: {
        if (!c.lblLogline || !c.txtLogline)
            return std::nullopt;
        const QRectF &lbl = *c.lblLogline;
        const QRectF &txt = *c.txtLogline;
        const double left = lbl.x() - 1;
        return Highlight{QRectF(left, lbl.y() - 3, (txt.x() + txt.width() + 5) - left, txt.height() + 8),
                         panelAbove(QPointF(txt.x(), txt.y() + txt.height() - 50 + p.height()), p)};
    }
    case 3: {
        if (!c.lblGenre || !c.cmbGenre)
            return std::nullopt;
        const QRectF &lbl = *c.lblGenre;
        const QRectF &combo = *c.cmbGenre;
        return Highlight{
            QRectF(lbl.x(), lbl.y() - 3, (combo.x() + combo.width() + 3) - lbl.x(), lbl.height() + 8),
            panelAbove(QPointF(combo.x() - p.width() + 130, combo.y() + combo.height() + p.height() + 3), p)};
    }
    default:
        return std::nullopt;
    }
}

std::optional<Highlight> placed(int section, const Controls &c, const QSizeF &p)
{
    const double H = c.window.height();
    switch (section) {
    case 0:
        return centred(c, p);
    case 1:
    case 2:
    case 3:
        return titlePart(section, c, p);
    case 4: {
        if (!c.beatPane)
            return std::nullopt;
        const QRectF &pane = *c.beatPane;
        return Highlight{pane, panelAbove(QPointF(pane.x() + pane.width() + 2,
                                                  pane.y() + pane.height() / 2 + p.height() / 2), p)};
    }
    case 5: {
        if (!c.sceneCardEdit)
            return std::nullopt;
        // The panel's top edge on the button's bottom edge, its left edge 65
        // points left of the button's centre.
        const QRectF r = turned(*c.sceneCardEdit, c);
        const QRectF panel(r.x() + r.width() / 2 - 65, r.y() - p.height(), p.width(), p.height());
        return Highlight{*c.sceneCardEdit, turned(panel, c)};
    }
    case 6:
        return Highlight{QRectF(), turned(QRectF(520, H - p.height(), p.width(), p.height()), c)};
    case 9: {
        // The toolbar on show is lit whole, the panel's top edge on its
        // bottom edge; without it, a band of six items where it stands.
        if (c.toolbar && !c.toolbar->isEmpty()) {
            // The panel stays inside a narrow window.
            const QRectF &bar = *c.toolbar;
            const double x = std::clamp(bar.x() + 200, 0.0, std::max(0.0, c.window.width() - p.width()));
            return Highlight{bar, QRectF(x, bar.bottom(), p.width(), p.height())};
        }
        if (!c.fourthToolbarItemWidth)
            return std::nullopt;
        const QRectF band(240, H - 80, (*c.fourthToolbarItemWidth + 15) * 6, 60);
        const QRectF panel(200, H - 80 - p.height(), p.width(), p.height());
        return Highlight{turned(band, c), turned(panel, c)};
    }
    case 10: {
        if (!c.adviceBeatDescription)
            return std::nullopt;
        // The selector's controls are laid out from its bottom edge up.
        const QRectF b = turned(*c.adviceBeatDescription, c);
        const QRectF cut(b.x() - 3, b.y() - 3, b.width() + 6, b.height() + 6);
        const QRectF panel(b.x() + b.width() + 4, b.y() + b.height() / 2 - p.height() / 2 - 4,
                           p.width(), p.height());
        return Highlight{turned(cut, c), turned(panel, c)};
    }
    case 11: {
        if (!c.holdingArea)
            return std::nullopt;
        const QRectF &pane = *c.holdingArea;
        return Highlight{pane, panelAbove(QPointF(pane.x() - p.width() - 2,
                                                  pane.y() + pane.height() / 2 + p.height() / 2), p)};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool isSection(int section)
{
    return (section >= 0 && section <= 6) || (section >= 9 && section <= 11);
}

std::optional<Highlight> highlight(int section, const Controls &controls, const QSizeF &panel)
{
    if (!isSection(section))
        return std::nullopt;
    if (std::optional<Highlight> found = placed(section, controls, panel))
        return found;
    return centred(controls, panel);
}

} // namespace HighlightGeometry
