/*
 * Lays a translucent view over the main screen for as long as at least one cause is registered.
 * disable() and enable() change the set of causes, and update() then makes the view match it.
 */
#include "document/MainScreenCover.h"

#include "controls/Geometry.h"
#include "document/DiscardWidget.h"
#include "document/ViewController.h"

namespace {
// On a scale of 0 to 255: 63.75 / 255 = 0.25, a quarter opaque.
constexpr double kCoverAlpha = 63.75;
}

MainScreenCover::MainScreenCover(ViewController &content, QString documentID)
    : m_content(content), m_documentID(std::move(documentID))
{
}

void MainScreenCover::disable(const QString &object)
{
    if (m_causes.disable(object, m_documentID))
        update();
}

void MainScreenCover::enable(const QString &object)
{
    m_causes.enable(object);
    update();
}

void MainScreenCover::clear()
{
    m_causes.clear();
    update();
}

void MainScreenCover::update()
{
    // When the screen is covered and the view exists, neither branch runs, so a second cause adds
    // no second view.
    if (m_causes.covered() && !m_view) {
        m_view = new CustomView(&m_content);
        m_view->setObjectName(QStringLiteral("coverView"));
        QColor colour = m_content.titlePane()->backgroundColor();
        // The title pane may have no valid colour, and the cover then falls back to white.
        if (!colour.isValid())
            colour = Qt::white;
        colour.setAlphaF(float(kCoverAlpha / 255.0));
        m_view->setBackgroundColor(colour);
        BaseView::setFrame(m_view, QRectF(0, 0, m_content.width(), m_content.height()));
        // The frame above is set once; the mask lets the cover grow with the content.
        BaseView::setAutoresizingMask(m_view, Geometry::WidthSizable | Geometry::HeightSizable);
        m_view->raise();
        m_view->show();
    } else if (!m_causes.covered()) {
        discardWidget(m_view);
    }
}
