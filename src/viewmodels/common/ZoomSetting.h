#pragma once

#include <QString>

class MasterData;

// Zoom fractions (1.0 for 100 per cent) as the zoom selector shows and stores
// them. Texts are written and read in the C locale whatever the user's locale,
// so that "0.900000" reads back as 0.9 in a locale whose decimal separator is a
// comma.
namespace ZoomSetting {

// The master setting of the zoom new projects start with.
inline constexpr const char *kDefaultZoomKey = "QMKDefaultZoomPercentage";

// Whole per cent of a fraction, rounded to the nearest.
int percentOfFraction(double fraction);
// The stored fraction of whole per cent, in single precision.
float fractionOfPercent(int percent);

// "%f" of a fraction; the fraction of such a text (1.0 when it is not a number).
QString settingTextOfFraction(float fraction);
double fractionOfSettingText(const QString &text);

// The default zoom of the master file, and storing a new one. False when the
// setting could not be written.
double defaultZoom(MasterData &masterData);
bool storeDefaultZoom(MasterData &masterData, float fraction);

} // namespace ZoomSetting
