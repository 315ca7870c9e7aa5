#pragma once

#include "DrawPlan.h"

#include <QSize>

#include <span>
#include <vector>

class QPainter;

// The most pixel rows a picture is drawn in at once where it is small: Qt's
// raster engine hands the blend of a taller one to its thread pool, and the
// hand-off costs more than blending a few rows on this thread.
constexpr int kRowsBlendedInPlace = 48;

// Paints a draw plan, each step as it says.
void paintDrawPlan(QPainter &painter, std::span<const DrawPlan::Step> steps);

// Paints the first two steps of a plan, a rounded frame's fill and border
// over the whole of a view of size, from kept pictures of its corners when
// the colours are opaque and the painter paints as the pictures show (see
// paintOutlinePicture); answers how many steps it painted (0: none, the plan
// is to be painted as it is).
size_t paintFramePicture(QPainter &painter, const std::vector<DrawPlan::Step> &steps,
                         const QSize &size);

// Paints a StrokeRect step of an opaque colour and a whole-pixel width around
// a rectangle of whole pixels from kept pictures of its corners and edges,
// with the pixels that stroking it gives, when the painter is a raster
// engine's, antialiased and moved by whole pixels, with no clip, full opacity
// and source-over. False, with nothing painted, in any other case.
bool paintOutlinePicture(QPainter &painter, const DrawPlan::Step &step);
