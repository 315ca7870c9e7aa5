#pragma once

#include "reports/ReportInfo.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class ReportDocument;
class TextMeasurer;

// The width of the page-number cell at the right of a card's scene heading,
// which the heading wraps short of.
inline constexpr float kPageNumberCell = 40.0f;

// The flowing text block of the list reports: one text placed at a running y
// with the settings of the report's record. When the text does not fit on the
// rest of its page it is cut and continues on the next pages, each part just
// below that page's header; a rule can follow it.
//
// Answers the block's frame: x 0, its start (moved to the next page's content
// top when fewer than minLineSpace lines fit, for minLineSpace 2 or more), the
// page width and its height; the next block starts at its bottom.
// textRightInset keeps the text that much short of the right margin (for a
// cell beside it); the rule still reaches the margin.
QRectF placeTextBlock(ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &text, const QFont &font,
                      float startY, bool drawLineAfter,
                      std::optional<QColor> textColor = std::nullopt,
                      float textRightInset = 0.0f);

// The height of a line of the font, as the blocks measure it.
float lineHeight(const TextMeasurer &measurer, const QFont &font);

// The height of a block of text at the record's indent, laid out whole: at
// least one line.
float textBlockHeight(const ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &text, const QFont &font,
                      float textRightInset = 0.0f);

// Where something that must stay whole on one page starts: y, or the next
// page's content top when height points do not fit between y and the content
// bottom of y's page. What is taller than a page's content, or already starts
// at a content top, stays at y. A picture beside its row, and a heading with
// the first lines of what it heads, are kept together this way.
float startWithRoomFor(const ReportDocument &document, const ReportInfo &info, float y,
                       float height);

// The start of an empty block with a rule that closes text ending at y: back
// points above y, but never so high that the rule (a line's height and 5
// points below the start) comes closer than 2 points under y, where it would
// strike the last line's descenders.
float closingRuleStart(const TextMeasurer &measurer, const QFont &font, float y, float back);

// The text cell of card and label reports: text laid out in a fixed frame,
// wrapped at word boundaries (or on one line cut at the tail) and clipped at
// its bottom; the rule, when asked, lies 2 points above the frame's bottom.
void placeTextCell(ReportDocument &document, const QRectF &frame, const QString &text,
                   const QFont &font, const QColor &color = Qt::black, quint64 alignment = 0,
                   bool drawLineAfter = false, bool truncateTail = false);

// The block of one beat in the beat sheet report: its heading (the section
// with its pages, computed by the caller when laying out) in bold 10 on a
// 16-point row at the left margin, then its description in 10, at least 42
// points in all. A description that does not fit continues on the next pages
// like a flowing block; 10 points follow the last part. Answers the frame.
QRectF placeBeatBlock(ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &heading,
                      const QString &description, float startY);
