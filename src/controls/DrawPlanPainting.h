#pragma once

#include "DrawPlan.h"

#include <QSize>

#include <span>
#include <vector>

class QPainter;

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
