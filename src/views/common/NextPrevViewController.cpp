/*
 * Places a push button inside a small rounded view and turns its clicks into a signal that carries
 * the usage number. The constructor wires the button and calls themeChanged() for the view's
 * colours; setEnabled() then changes caption colour, background and button state together.
 */
#include "views/common/NextPrevViewController.h"

#include "controls/ButtonText.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "viewmodels/common/NextPrevTheme.h"

#include <QPushButton>

namespace {

constexpr int kDesignedSize = 24;

} // namespace

// Members are built in the order the class declares them, so the view exists before the button
// takes it as parent.
NextPrevViewController::NextPrevViewController(int usage, int viewType, MasterData *masterData,
                                               QWidget *parent)
    : m_usage(usage)
    , m_viewType(viewType)
    , m_masterData(masterData)
    , m_view(new CustomView(parent))
    , m_cmdNextPrev(new QPushButton(m_view))
{
    setParent(m_view);
    m_view->setLayerCornerRadius(4);
    BaseView::setFrame(m_view, QRectF(0, 0, kDesignedSize, kDesignedSize));
    m_cmdNextPrev->setObjectName(QStringLiteral("cmdNextPrev"));
    m_cmdNextPrev->setFlat(true);
    BaseView::setFrame(m_cmdNextPrev, QRectF(0, 0, kDesignedSize, kDesignedSize));
    BaseView::setAutoresizingMask(m_cmdNextPrev, Geometry::WidthSizable | Geometry::HeightSizable);
    // Any other usage leaves the button without a caption, but a click still reports its number.
    if (usage == Previous)
        m_cmdNextPrev->setText(QStringLiteral("<"));
    else if (usage == Next)
        m_cmdNextPrev->setText(QStringLiteral(">"));
    connect(m_cmdNextPrev, &QPushButton::clicked, this, [this] { nextPrevClicked(); });
    themeChanged();
}

void NextPrevViewController::themeChanged()
{
    // Kind 0 skips the theme, and the view keeps the colours it has.
    if (const int kind = NextPrevTheme::themeKind(m_viewType))
        ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, kind);
}

// An unchanged state is not skipped, so a call with the current enabled() sets the colours again
// after a theme change.
void NextPrevViewController::setEnabled(bool enabled)
{
    m_enabled = enabled;
    const QString background = NextPrevTheme::backgroundColorText(m_masterData, m_viewType, enabled);
    ButtonText::setTextColor(m_cmdNextPrev, enabled ? QColor(Qt::white)
                                                    : QtColor::fromColorString(
                                                          QStringLiteral("128|128|128|255")));
    m_view->setBackgroundColor(background.isEmpty() ? QColor() : QtColor::fromColorString(background));
    m_cmdNextPrev->setEnabled(enabled);
    m_view->update();
}

void NextPrevViewController::nextPrevClicked()
{
    emit wantsToSelectObjectFor(m_usage);
}
