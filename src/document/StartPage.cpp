/*
 * Puts the start page over the window's content and takes it off again. show() lays a strip across
 * the top and a scroll area with the project options under it, and remove() discards both. A live
 * m_area marks the page as up, so a second show() leaves the existing widgets alone.
 */
#include "document/StartPage.h"

#include "app/AppDelegate.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "document/DiscardWidget.h"
#include "document/ViewController.h"

#include <QScrollArea>

namespace {
constexpr int kStripHeight = 28;
}

StartPage::StartPage(ViewController &content, ProjectWindowOpener &opener)
    : m_content(content), m_opener(opener)
{
}

void StartPage::show()
{
    MasterData *master = AppDelegate::shared()->masterData();
    if (!master || m_area)
        return;
    const QRectF area(0, 0, m_content.width(), m_content.height());
    m_banner = new CustomView(&m_content);
    m_banner->setObjectName(QStringLiteral("topBanner"));
    m_banner->setBackgroundColor(QtColor::fromColorString(QStringLiteral("255|128|0|255")));
    BaseView::setFrame(m_banner, QRectF(0, 0, area.width(), kStripHeight));
    BaseView::setAutoresizingMask(m_banner, Geometry::MinXMargin | Geometry::WidthSizable
                                                | Geometry::MaxXMargin);
    auto *scroll = new QScrollArea(&m_content);
    scroll->setObjectName(QStringLiteral("startPageArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Base);
    m_options = new OpenProjectOptionsViewController(*master, scroll);
    m_options->setDelegate(&m_opener);
    m_options->setFilesChanged([] { AppDelegate::shared()->mainConfigureFileOpenMenus(); });
    scroll->setWidget(m_options);
    // The area takes the height left under the strip, 572 of 600; in a window only 20 high the
    // difference would be -8, and the bound makes it 0.
    BaseView::setFrame(scroll, QRectF(0, kStripHeight, area.width(),
                                      std::max(0.0, area.height() - kStripHeight)));
    BaseView::setAutoresizingMask(scroll, Geometry::WidthSizable | Geometry::HeightSizable);
    m_area = scroll;
    m_banner->show();
    scroll->show();
}

void StartPage::remove()
{
    discardWidget(m_banner);
    // The pointer is cleared before the area is discarded, so options() answers nullptr from here
    // on.
    m_options = nullptr;                // it goes with its area
    discardWidget(m_area);
}
