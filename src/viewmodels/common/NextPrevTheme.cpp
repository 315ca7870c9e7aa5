/*
 * Turns a full view's type into theme keys, a colour kind and a background colour text. Everything
 * goes through themeOf, which finds the type's row in one table, so a type outside 1 to 9 gives an
 * empty text or 0 throughout.
 */
#include "viewmodels/common/NextPrevTheme.h"

#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "viewmodels/common/CardAppearance.h"

#include <array>

namespace NextPrevTheme {

namespace {

// By view type 1 to 9: the theme's name of the kind of object shown and the
// theme colour kind.
struct ViewTypeTheme {
    const char *name;
    int kind;
};

// The position is the mapping: row 0 serves view type 1, so a row inserted or moved shifts the
// types after it. Types 8 and 9 have equal rows.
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
    // Checked before the subtraction, so type 0 cannot wrap to a huge index; type 9 reads row 8.
    if (viewType < 1 || viewType > int(kViewTypes.size()))
        return nullptr;
    return &kViewTypes[std::size_t(viewType - 1)];
}

QString detailKey(int viewType, const char *state)
{
    const ViewTypeTheme *theme = themeOf(viewType);
    if (!theme)
        return QString();
    // Type 6 with "Enabled" gives QMKSetupDetailEnabledButtonColor.
    return QStringLiteral("QMK%1Detail%2ButtonColor")
        .arg(QLatin1String(theme->name), QLatin1String(state));
}

} // namespace

QString enabledColorKey(int viewType)
{
    return detailKey(viewType, "Enabled");
}

QString disabledColorKey(int viewType)
{
    return detailKey(viewType, "Disabled");
}

int themeKind(int viewType)
{
    const ViewTypeTheme *theme = themeOf(viewType);
    return theme ? theme->kind : 0;
}

QString backgroundColorText(MasterData *masterData, int viewType, bool enabled)
{
    const QString key = enabled ? enabledColorKey(viewType) : disabledColorKey(viewType);
    if (key.isEmpty())
        return QString();
    // This path shares the texts kept by a ReadOnce scope, while the one below asks masterData on
    // each call.
    if (!masterData)
        return CardAppearance::themeColorText(key);
    const auto setting = masterData->getMasterThemeSetting(masterData->currentThemeUUID(), key);
    return setting ? setting->settingValue() : QString();
}

} // namespace NextPrevTheme
