/*
 * Builds the content of an information window, a bold title above a selectable description, and
 * passes a close request on as a signal. The labels are created without text and are reached
 * through the accessors.
 */
#include "document/guide/infoViewController.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"

#include <QLabel>

namespace {

constexpr double kWidth = 440;
constexpr double kHeight = 260;

} // namespace

infoViewController::infoViewController(const QString &identifier, QWidget *parent)
    : QObject(parent), m_identifier(identifier)
{
    // The view and this controller are both children of parent, so they are destroyed with it.
    m_view = new BaseView(parent);
    m_view->setObjectName(QStringLiteral("infoView"));
    BaseView::setFrame(m_view, QRectF(0, 0, kWidth, kHeight));
    m_lblTitle = new QLabel(m_view);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setWordWrap(true);
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_lblTitle->setFont(titleFont);
    BaseView::setFrame(m_lblTitle, QRectF(20, 16, kWidth - 40, 30));
    BaseView::setAutoresizingMask(m_lblTitle, Geometry::WidthSizable);
    m_lblDescription = new QLabel(m_view);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The description is 260 - 74 = 186 high and, unlike the title, also grows with the view's
    // height.
    BaseView::setFrame(m_lblDescription, QRectF(20, 54, kWidth - 40, kHeight - 74));
    BaseView::setAutoresizingMask(m_lblDescription, Geometry::WidthSizable | Geometry::HeightSizable);
}

void infoViewController::windowWantsToClose()
{
    // Nothing is hidden or closed here; the window stays until a receiver of the signal acts.
    emit closeWanted(m_identifier);
}
