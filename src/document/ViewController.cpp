/*
 * Builds the fixed frame of a project window: four nested split views around the title, beats,
 * board, holding area and notes panes. It decides no divider position itself; drags and resizes
 * are passed on through the dividerMoved and resized callbacks, and the caller moves the splits it
 * gets from splitView(). placeHoldingAreaStrip() lays out the inside of the holding area for a
 * given zoom.
 */
#include "ViewController.h"

#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "document/MainSplitView.h"
#include "document/WindowRules.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {

// The pane has no parent yet; the split view it is added to takes it over. The zero minimum size
// sets no lower bound of its own on how far a divider can shrink it.
CustomView *pane(const char *name)
{
    auto *view = new CustomView;
    view->setObjectName(QLatin1String(name));
    view->setMinimumSize(0, 0);
    return view;
}

} // namespace

ViewController::ViewController(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("documentViewController"));
    m_titlePane = pane("vTitleLogline");
    m_beatPane = pane("vBeats");
    m_beatPane->setFlipView(true);
    m_boardPane = pane("vBoard");
    m_notesPane = pane("vGeneralNotes");
    m_holdingArea = pane("vHoldingArea");

    m_vBlotbox = new CustomView(m_holdingArea);
    m_vBlotbox->setObjectName(QStringLiteral("vBlotbox"));
    m_bxBlotbox = new QFrame(m_holdingArea);
    m_bxBlotbox->setObjectName(QStringLiteral("bxBlotbox"));
    m_lblBlotbox = new QLabel(localizedString(QStringLiteral("HOLDINGAREA")), m_bxBlotbox);
    m_lblBlotbox->setObjectName(QStringLiteral("lblBlotbox"));
    m_lblBlotbox->setAlignment(Qt::AlignCenter);
    auto *strip = new QHBoxLayout(m_bxBlotbox);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_lblBlotbox);

    using DividerRules::Split;
    // The splits are built from the inside out, since each one is a child of the next. The result
    // is the title above everything else, the notes at the bottom, and between them the beats, the
    // board and the holding area side by side.
    m_splBoard = makeSplit(Qt::Horizontal, DividerRules::kBoardDividerWidth, m_boardPane,
                           m_holdingArea, Split::Board);
    m_splBeats = makeSplit(Qt::Horizontal, DividerRules::kBeatsDividerWidth, m_beatPane,
                           m_splBoard, Split::Beats);
    m_splNotes = makeSplit(Qt::Vertical, DividerRules::kNotesDividerWidth, m_splBeats,
                           m_notesPane, Split::Notes);
    m_splLogline = makeSplit(Qt::Vertical, DividerRules::kLoglineDividerWidth, m_titlePane,
                             m_splNotes, Split::Logline);
    m_splLogline->setParent(this);
    m_splLogline->setObjectName(QStringLiteral("splLogline"));
    m_splNotes->setObjectName(QStringLiteral("splNotes"));
    m_splBeats->setObjectName(QStringLiteral("splBeats"));
    m_splBoard->setObjectName(QStringLiteral("splBoard"));
    BaseView::setFrame(m_splLogline, QRectF(0, 0, width(), height()));
    BaseView::setAutoresizingMask(m_splLogline, Geometry::WidthSizable | Geometry::HeightSizable);
    // The split views start hidden, and nothing in this class shows them.
    m_splLogline->hide();

    // The strip and the view under it follow the holding area's size.
    BaseView::setAutoresizingMask(m_bxBlotbox, Geometry::WidthSizable | Geometry::MinYMargin);
    BaseView::setAutoresizingMask(m_vBlotbox, Geometry::WidthSizable | Geometry::HeightSizable);
}

MainSplitView *ViewController::makeSplit(Qt::Orientation orientation, int dividerWidth,
                                         QWidget *first, QWidget *second, DividerRules::Split split)
{
    auto *view = new MainSplitView(orientation);
    view->setSplitterDividerWidth(dividerWidth);
    view->addWidget(first);
    view->addWidget(second);
    // With factors 0 and 1 the second widget takes up the change when the split is resized, while
    // the first keeps its size as far as it can.
    view->setStretchFactor(0, 0);
    view->setStretchFactor(1, 1);
    // The handler keeps the split it was made for, so one callback serves all four. Moves during
    // loading are dropped, as they do not come from the user.
    connect(view, &QSplitter::splitterMoved, this, [this, split](int position, int) {
        if (!m_isLoading && dividerMoved)
            dividerMoved(split, position);
    });
    return view;
}

MainSplitView *ViewController::splitView(DividerRules::Split split) const
{
    switch (split) {
    case DividerRules::Split::Logline:
        return m_splLogline;
    case DividerRules::Split::Notes:
        return m_splNotes;
    case DividerRules::Split::Beats:
        return m_splBeats;
    case DividerRules::Split::Board:
        return m_splBoard;
    }
    return nullptr;
}

void ViewController::placeHoldingAreaStrip(double zoom)
{
    const double w = m_holdingArea->width();
    const double h = m_holdingArea->height();
    // With a pane 300 high and a strip of 30, the strip's bottom edge lies 270 above the pane's
    // bottom, which puts it at the top; the view under it starts at 30 and is 270 high. A pane
    // lower than the strip gives that view height 0.
    const double stripHeight = WindowRules::kHoldingAreaStripHeight * zoom;
    // The strip is given with its origin at the bottom left of the pane.
    BaseView::setFrameFromBottomLeft(m_bxBlotbox, QRectF(0, h - stripHeight, w, stripHeight));
    BaseView::setFrame(m_vBlotbox, QRectF(0, stripHeight, w, std::max(0.0, h - stripHeight)));
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(WindowRules::kHoldingAreaFontSize * zoom);
    m_lblBlotbox->setFont(font);
}

void ViewController::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // The outer split gets its new size before the callback runs, so that a handler placing
    // dividers works with the new extents and not the old ones.
    BaseView::setFrame(m_splLogline, QRectF(0, 0, width(), height()));
    if (resized)
        resized();
}
