#include "interchange/PDFImportLine.h"

#include <algorithm>
#include <cmath>

bool PDFImportLine::sortyx(const PDFImportLine &other) const
{
    if (std::fabs(y - other.y) < 2.0f)
        return x < other.x;
    return y > other.y;
}

// The pairwise order above is not transitive (bands overlap), which no sort
// may be given; so the bands are formed first and each is ordered by x.
void sortLines(QList<PDFImportLine> &lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PDFImportLine &a, const PDFImportLine &b) { return a.y > b.y; });
    auto bandStart = lines.begin();
    while (bandStart != lines.end()) {
        const float top = bandStart->y;
        auto bandEnd = std::find_if(bandStart, lines.end(), [top](const PDFImportLine &line) {
            return top - line.y >= 2.0f;
        });
        std::stable_sort(bandStart, bandEnd, [](const PDFImportLine &a, const PDFImportLine &b) {
            return a.x < b.x;
        });
        bandStart = bandEnd;
    }
}
