/*
 * Converts zooms between fractions, whole per cent and setting text, the form in which the master
 * default is read and saved.
 */
#include "viewmodels/common/ZoomSetting.h"

#include "master/MasterData.h"

#include <QLocale>

#include <cmath>

namespace ZoomSetting {

int percentOfFraction(double fraction)
{
    // Rounding matters because 0.29 * 100 comes out just under 29 in binary and a plain cast would
    // give 28.
    return int(std::lround(fraction * 100));
}

float fractionOfPercent(int percent)
{
    return float(percent) / 100.0f;
}

QString settingTextOfFraction(float fraction)
{
    return QString::asprintf("%f", double(fraction));   // asprintf is always the C locale
}

double fractionOfSettingText(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Zero and negative numbers also fall back to 1.0, so "0" reads as 100 per cent.
    return ok && value > 0 ? value : 1.0;
}

double defaultZoom(MasterData &masterData)
{
    return fractionOfSettingText(
        masterData.masterSettingValueForKey(QString::fromLatin1(kDefaultZoomKey)));
}

bool storeDefaultZoom(MasterData &masterData, float fraction)
{
    return masterData.saveMasterSettingValue(settingTextOfFraction(fraction),
                                             QString::fromLatin1(kDefaultZoomKey));
}

} // namespace ZoomSetting
