#pragma once

#include <QList>
#include <QString>

// One piece of text on a PDF page as the script classifiers read it: a run of
// words on one baseline, in page points with y growing upward (a higher piece
// has the larger y).
struct PDFImportLine {
    QString text;
    float x = 0;
    float y = 0;
    // The drawing scale of the text: its character pitch over 7.2 points, the
    // pitch of a 12-point fixed-pitch face. Never 0.
    float lastCMA = 1;
    // The characters do not share one baseline (text set at an angle, such as
    // a watermark).
    bool skewed = false;

    // Whether this line comes before other: top to bottom, and left to right
    // within one band of 2 points of height.
    bool sortyx(const PDFImportLine &other) const;
};

// Orders a page's lines by sortyx: each band (lines whose y lies within 2
// points of the band's highest line) left to right, the bands top to bottom.
// Lines that compare alike keep their order.
void sortLines(QList<PDFImportLine> &lines);
