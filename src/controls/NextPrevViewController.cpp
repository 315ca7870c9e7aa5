/*
 * Builds a small view filled by one button that asks the delegate to select the previous or next
 * object. The view type picks a row of a table, which gives the theme colour kind for the view and
 * the setting keys for its enabled and disabled backgrounds. The constructor applies the kind,
 * while the key colours are looked up on each setEnabled() call.
 */
#include "NextPrevViewController.h"

#include "ButtonText.h"
#include "CustomView.h"
#include "Geometry.h"
#include "QtColor.h"
#include "ThemeAppliers.h"

#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"

#include <QPushButton>

#include <array>

namespace {

// By view type 1 to 9: the theme's name of the kind of object shown and the
// theme colour kind.
struct ViewTypeTheme {
    const char *name;
    int kind;
};

// Ordered by view type, since themeOf() finds a row by position; types 8 and 9 share a theme.
constexpr std::array<ViewTypeTheme, 9> kViewTypes{{
    {"Beat", 2},
    {"Character", 3},
    {"Location", 4},
    {"Thing", 5},
    {"Relationship", 6},
    {"Setup", 7},
    {"Payoff", 8},
    {"Scene", 9},
    {"Scene", 9},
}};

const ViewTypeTheme *themeOf(int viewType)
{
    // Types start at 1 and rows at 0, so type 3 is row 2, "Location". Other types give null, which
    // the callers turn into an empty key or kind 0.
    if (viewType < 1 || viewType > int(kViewTypes.size()))
        return nullptr;
    return &kViewTypes[std::size_t(viewType - 1)];
}

QString detailKey(int viewType, const char *state)
{
    const ViewTypeTheme *theme = themeOf(viewType);
    if (!theme)
        return QString();
    // Type 2 with "Enabled" gives "QMKCharacterDetailEnabledButtonColor".
    return QStringLiteral("QMK%1Detail%2ButtonColor")
        .arg(QLatin1String(theme->name), QLatin1String(state));
}

constexpr int kDesignedSize = 24;

} // namespace

NextPrevViewController::NextPrevViewController(int usage, int viewType, MasterData *masterData)
    : m_usage(usage)
    , m_viewType(viewType)
    , m_masterData(masterData)
    , m_view(new CustomView)
    , m_cmdNextPrev(new QPushButton(m_view))
{
    m_view->setLayerCornerRadius(4);
    BaseView::setFrame(m_view, QRectF(0, 0, kDesignedSize, kDesignedSize));
    m_cmdNextPrev->setObjectName(QStringLiteral("cmdNextPrev"));
    m_cmdNextPrev->setFlat(true);
    BaseView::setFrame(m_cmdNextPrev, QRectF(0, 0, kDesignedSize, kDesignedSize));
    // With the button as large as the view and only its sizes flexible, a change of the view's
    // size goes wholly to the button.
    BaseView::setAutoresizingMask(m_cmdNextPrev, Geometry::WidthSizable | Geometry::HeightSizable);
    if (usage == Previous)
        m_cmdNextPrev->setText(QStringLiteral("<"));
    else if (usage == Next)
        m_cmdNextPrev->setText(QStringLiteral(">"));
    // The view is the connection's context, so the connection ends with the view but not with this
    // controller, whose pointer the lambda holds.
    QObject::connect(m_cmdNextPrev, &QPushButton::clicked, m_view, [this] { nextPrevClicked(); });
    themeChanged();
}

NextPrevViewController::~NextPrevViewController()
{
    // Comes first because the view is removed as an observer by its pointer, before it may be
    // deleted below.
    cleanHouse();
    if (!m_view)
        return;
    // A placed view can outlive the controller, and a click would then call into a deleted object.
    QObject::disconnect(m_cmdNextPrev, nullptr, m_view, nullptr);
    // A view with a parent is deleted by that parent; one without would have no other owner.
    if (!m_view->parent())
        delete m_view.data();           // never placed
}

QString NextPrevViewController::enabledColorKey(int viewType)
{
    return detailKey(viewType, "Enabled");
}

QString NextPrevViewController::disabledColorKey(int viewType)
{
    return detailKey(viewType, "Disabled");
}

int NextPrevViewController::themeKind(int viewType)
{
    const ViewTypeTheme *theme = themeOf(viewType);
    // No row uses 0, so themeChanged() can take it as "no theme" and leave the view alone.
    return theme ? theme->kind : 0;
}

QColor NextPrevViewController::themeColor(const QString &key) const
{
    // An invalid colour stands for no key, no master data or no such setting in the current theme;
    // setEnabled() passes it on to the view as it is.
    if (key.isEmpty() || !m_masterData)
        return QColor();
    const auto setting = m_masterData->getMasterThemeSetting(m_masterData->currentThemeUUID(), key);
    return setting ? QtColor::fromColorString(setting->settingValue()) : QColor();
}

// Applies only the kind's colours to the view; the button's text colour is set in setEnabled().
void NextPrevViewController::themeChanged()
{
    if (const int kind = themeKind(m_viewType))
        ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, kind);
}

void NextPrevViewController::setEnabled(bool enabled)
{
    m_enabled = enabled;
    const QColor background = themeColor(enabled ? enabledColorKey(m_viewType)
                                                 : disabledColorKey(m_viewType));
    ButtonText::setTextColor(m_cmdNextPrev, enabled ? QColor(Qt::white)
                                                    : QtColor::fromColorString(
                                                          QStringLiteral("128|128|128|255")));
    m_view->setBackgroundColor(background);
    m_cmdNextPrev->setEnabled(enabled);
    m_view->update();
}

void NextPrevViewController::nextPrevClicked()
{
    // Without a delegate a click does nothing. The usage goes along, so one delegate can tell the
    // two directions apart.
    if (delegate)
        delegate->nextPrevViewWantsToSelectObjectFor(this, m_usage);
}

void NextPrevViewController::cleanHouse()
{
    if (m_view)
        NotificationCenter::shared().removeObserver(m_view);
}
