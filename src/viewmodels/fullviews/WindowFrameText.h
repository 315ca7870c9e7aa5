#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// The frame text of a full-view window: "flag|x|y|width|height", the flag 1
// for a zoomed window, the frame in screen points with the origin at the
// bottom left of the main screen. Numbers are written with six decimals and
// read as single precision, both in the C locale whatever the user's locale,
// so that a text written under one locale reads the same under another.
struct WindowFrameText {
    bool zoomed = false;
    QRectF frame;
    QStringList frameFields;        // fields 2 to 5 as they stand in the text

    // None for a text of fewer than five fields or one whose numbers do not
    // read (a width or height below 1 included).
    static std::optional<WindowFrameText> parse(const QString &text);
    // "0|x|y|w|h" for a window shown at its own frame.
    static QString format(const QRectF &frame);
    // The text of a zoomed window: "1|" and fields 2 to 5 of the text stored
    // before, copied unchanged. A previous text that does not read gives the
    // frame's own text with the flag 1.
    static QString zoomedText(const QString &previous, const QRectF &frame);
};

// A window frame (top-left origin) moved and, where it must be, shrunk so that
// it lies inside available; the stored text is not rewritten for it.
QRect frameInside(const QRect &frame, const QRect &available);
