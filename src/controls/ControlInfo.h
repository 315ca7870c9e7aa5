#pragma once

#include <QString>
#include <QtGlobal>

// Where one control sits in its view, as fractions of the view's size, with its
// font size and autoresizing mask when it was recorded. viewTag and autoSize are
// never filled by the scan; originalWidth and originalHeight are kept for
// reading only.
struct ControlInfo {
    qint64 viewTag = 0;
    QString controlName;
    float leftOffsetPercentage = 0;
    float topOffsetPercentage = 0;
    float heightPercentage = 0;
    qint64 originalHeight = 0;
    qint64 originalWidth = 0;
    float widthPercentage = 0;
    float originalFontSize = 0;     // 0 for kinds recorded without a font
    quint64 anchorStyles = 0;
    bool autoSize = false;
};
