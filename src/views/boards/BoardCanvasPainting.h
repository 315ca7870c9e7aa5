#pragma once

#include "platform/FontFitting.h"
#include "viewmodels/boards/BeatStripLayout.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/boards/BoardTheme.h"
#include "views/boards/BoardViewController.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

// The board canvas's painted frame: the widget the cards lie on, which paints
// the background, the border and the band labels, and the overlay above the
// cards with the beat or story labels and their dividers. Both draw what the
// canvas's controller holds (its follower's frame, the theme's colours).
namespace BoardCanvasPainting {

inline QFont systemFont(qreal pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(std::max<qreal>(pointSize, 1));
    font.setBold(bold);
    return font;
}

inline QFont bandFont(float zoom)
{
    return systemFont(BoardCanvasGeometry::kBandLabelFontSize * zoom, true);
}

// The theme's colours of a column label of kind 10 or 11.
struct LabelColours {
    QColor fill;
    QColor text;
};

inline LabelColours columnColours(const BoardTheme &theme, int kind)
{
    if (kind == 10)
        return {theme.colourOf(QStringLiteral("QMKBeatSinglePageFillColor")),
                theme.colourOf(QStringLiteral("QMKBeatSinglePageTextColor"))};
    return {theme.colourOf(QStringLiteral("QMKBeatMultiPageFillColor")),
            theme.colourOf(QStringLiteral("QMKBeatMultiPageTextColor"))};
}

} // namespace BoardCanvasPainting

// The canvas: paints the background, the border and the band labels of the
// frame; the cards are its children.
class BoardCanvasView final : public QWidget
{
public:
    BoardCanvasView(const BoardViewController &owner, const BoardTheme &theme, QWidget *parent)
        : QWidget(parent), m_owner(owner), m_theme(theme)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void recolour()
    {
        m_border = m_theme.colourOf(QStringLiteral("QMKBoardBorderColor"));
        m_actFill = m_theme.colourOf(QStringLiteral("QMKActFillColor"));
        m_actText = m_theme.colourOf(QStringLiteral("QMKActTextColor"));
        const QImage image = m_owner.backgroundImage();
        m_tile = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        if (m_tile.isNull())
            painter.fillRect(dirty, m_owner.backgroundColour());
        else
            painter.drawTiledPixmap(dirty, m_tile, dirty.topLeft());
        const BoardCanvasLayout::Frame &frame = m_owner.frame();
        for (const QRectF &piece : frame.border) {
            if (piece.intersects(dirty))
                painter.fillRect(piece, m_border);
        }
        if (frame.bandLabels.empty())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(BoardCanvasPainting::bandFont(frame.canvas.zoom));
        for (const BoardCanvasLayout::BandLabel &label : frame.bandLabels) {
            if (!label.frame.intersects(dirty))
                continue;
            QPainterPath path;
            path.addRoundedRect(label.frame.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            painter.fillPath(path, m_actFill);
            painter.setPen(m_actText);
            painter.drawPath(path);
            painter.drawText(label.frame, Qt::AlignCenter | Qt::TextSingleLine, label.text);
        }
    }

private:
    const BoardViewController &m_owner;
    const BoardTheme &m_theme;
    QColor m_border;
    QColor m_actFill;
    QColor m_actText;
    QPixmap m_tile;
};

// The beat or story labels and their dividers, above the cards. It takes no
// mouse events, so the cards under it are used as if it were not there.
class BoardFrameOverlay final : public QWidget
{
public:
    BoardFrameOverlay(const BoardViewController &owner, const BoardTheme &theme, QWidget *parent)
        : QWidget(parent), m_owner(owner), m_theme(theme)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Fonts and colours of every label, computed once per frame and theme.
    void prepare()
    {
        m_labels.clear();
        const BoardCanvasLayout::Frame &frame = m_owner.frame();
        const float zoom = frame.canvas.zoom;
        const QFont plain = BoardCanvasPainting::systemFont(BoardCanvasGeometry::kColumnLabelFontSize * zoom, false);
        const QColor background = m_owner.backgroundColour();
        // Each theme colour is one read of the master file: the two kinds'
        // colours are read once for every label.
        const BoardCanvasPainting::LabelColours single = BoardCanvasPainting::columnColours(m_theme, 10);
        const BoardCanvasPainting::LabelColours multiple = BoardCanvasPainting::columnColours(m_theme, 11);
        for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
            for (const BoardCanvasGeometry::ColumnLabel &label : row.labels) {
                Shown shown{label.frame, label.text, plain,
                            label.themeKind == 10 ? single : multiple};
                if (label.fitWidth > 0) {
                    QFont start = plain;
                    start.setPointSizeF(std::max(2.0, std::trunc(
                        double(BoardCanvasGeometry::kColumnLabelFontSize * zoom))));
                    if (const auto fitted = FontFitting::fitFontSizeForTextFieldWithFontInWidthInHeight(
                            label.text.section(u'\n', 0, 0), start, int(label.fitWidth),
                            int(label.fitHeight)))
                        shown.font = *fitted;
                }
                for (const QString &line : shown.text.split(u'\n'))
                    shown.textWidth = std::max(shown.textWidth,
                                               QFontMetricsF(shown.font).horizontalAdvance(line));
                m_labels.push_back(shown);
            }
        }
        // Beat dividers take the canvas's colour, story dividers the text
        // colour of the story labels.
        m_dividers.clear();
        const QColor colour = m_owner.isStoryGroupBoard() ? multiple.text : background;
        for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
            for (const BoardCanvasGeometry::Divider &divider : row.dividers)
                m_dividers.push_back({divider.frame, colour});
        }
    }

    // The view moved: a label wider than it draws its text in the part in view.
    void viewMoved(const QRectF &visible)
    {
        for (const Shown &label : m_labels) {
            if (label.frame.width() > visible.width() && label.frame.intersects(visible))
                update(label.frame.intersected(visible).toAlignedRect());
        }
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        const QRectF visible = m_owner.visibleRect();
        for (const Shown &label : m_labels) {
            if (!label.frame.intersects(dirty))
                continue;
            painter.fillRect(label.frame, label.colours.fill);
            painter.setPen(label.colours.text);
            painter.setFont(label.font);
            // A label wider than the view (a column wider than it) centres its
            // text in the part in view, as the beat strip's labels do.
            painter.drawText(BeatStripLayout::partInView(label.frame, visible.left(),
                                                         visible.right(), label.textWidth),
                             Qt::AlignCenter, label.text);
        }
        for (const auto &[frame, colour] : m_dividers) {
            if (frame.intersects(dirty) && colour.isValid())
                painter.fillRect(frame, colour);
        }
    }

private:
    struct Shown {
        QRectF frame;
        QString text;
        QFont font;
        BoardCanvasPainting::LabelColours colours;
        qreal textWidth = 0;            // of its widest line
    };

    const BoardViewController &m_owner;
    const BoardTheme &m_theme;
    std::vector<Shown> m_labels;
    std::vector<std::pair<QRectF, QColor>> m_dividers;
};
