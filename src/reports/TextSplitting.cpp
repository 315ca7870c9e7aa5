#include "TextSplitting.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace TextSplitting {
namespace {

bool endsFirstPartAndStays(QChar c)
{
    return QStringLiteral(" ;,:?.!").contains(c);
}

bool endsFirstPartAndGoes(QChar c)
{
    return c == u'(' || c == u'\n';
}

// The longest prefix of whole graphemes that fits, at least one grapheme.
qsizetype graphemePrefixLength(const TextMeasurer &measurer, const QString &text, float height,
                               float width, const QFont &font, quint64 alignment,
                               float lineSpacing, float firstLineIndent)
{
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundaries.append(at);
    if (boundaries.isEmpty())
        return text.size();
    // Heights grow with the prefix, so the last fitting boundary is found by halving.
    qsizetype low = 0;                      // boundaries[low] is taken whether it fits or not
    qsizetype high = boundaries.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        const float h = measurer.heightForText(text.left(boundaries[middle]), width, font,
                                               alignment, lineSpacing, firstLineIndent);
        if (h <= height)
            low = middle;
        else
            high = middle - 1;
    }
    return boundaries[low];
}

} // namespace

qsizetype splitLength(const TextMeasurer &measurer, const QString &text, float height,
                      float width, const QFont &font, quint64 alignment, float lineSpacing,
                      float firstLineIndent)
{
    if (text.isEmpty() || height <= 0.0f)
        return 0;
    auto measure = [&](qsizetype length) {
        return measurer.heightForText(text.left(length), width, font, alignment, lineSpacing,
                                      firstLineIndent);
    };
    const float full = measure(text.size());
    if (full <= height)
        return text.size();

    // Grow from the proportional estimate to the first prefix that is too tall.
    const auto estimate = qsizetype((height / full) * float(text.size()));
    qsizetype candidate = std::min(estimate + 1, text.size());
    while (candidate < text.size() && measure(candidate) <= height)
        ++candidate;

    // Back off to a break character until the part fits.
    while (candidate > 0) {
        while (candidate > 0) {
            const QChar last = text.at(candidate - 1);
            if (endsFirstPartAndGoes(last)) {
                --candidate;
                break;
            }
            if (endsFirstPartAndStays(last))
                break;
            --candidate;
        }
        if (candidate > 0 && measure(candidate) <= height)
            return candidate;
        if (candidate > 0)
            --candidate;
    }
    return graphemePrefixLength(measurer, text, height, width, font, alignment, lineSpacing,
                                firstLineIndent);
}

QString remainderAfterCut(const QString &text, qsizetype length)
{
    qsizetype start = length;
    while (start < text.size() && text.at(start) == u'\n')
        ++start;
    return text.mid(start);
}

} // namespace TextSplitting
