/*
 * Works out what to highlight in a view opened from a search: textToSelect picks one piece of the
 * criteria, annotationOfField tells which kind of annotation a search field code belongs to, and
 * range finds a text within a field through termRange.
 */
#include "viewmodels/common/SearchTextSelection.h"

#include "viewmodels/notes/TermRange.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace SearchTextSelection {

namespace {

struct AnnotationCode {
    int searchField;
    Annotation annotation;
};

// The facts, tracking, notes and attachments of characters, locations, things,
// relationships, set-ups, pay-offs and scene cards.
constexpr AnnotationCode kAnnotationCodes[] = {
    {16, Annotation::Fact}, {17, Annotation::Tracking}, {20, Annotation::Note},
    {21, Annotation::Attachment}, {27, Annotation::Fact}, {28, Annotation::Tracking},
    {31, Annotation::Note}, {32, Annotation::Attachment}, {38, Annotation::Fact},
    {39, Annotation::Tracking}, {42, Annotation::Note}, {43, Annotation::Attachment},
    {48, Annotation::Fact}, {49, Annotation::Tracking}, {52, Annotation::Note},
    {53, Annotation::Attachment}, {62, Annotation::Note}, {66, Annotation::Attachment},
    {71, Annotation::Fact}, {72, Annotation::Note}, {73, Annotation::Tracking},
    {76, Annotation::Attachment}, {80, Annotation::Fact}, {81, Annotation::Note},
    {82, Annotation::Tracking}, {85, Annotation::Attachment},
};

QString firstPiece(const QString &text, QChar separator)
{
    // Empty parts are skipped, so leading separators do not yield an empty piece: "  red door"
    // split at blanks gives "red". Text of separators alone gives the empty string.
    const QStringList pieces = text.split(separator, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.front();
}

} // namespace

QString textToSelect(const QString &criteria)
{
    const QChar quote = u'"';
    const QChar blank = u' ';
    // The size test keeps a single quote mark from counting as both the opening and the closing
    // one.
    const bool quoted = criteria.size() > 1 && criteria.startsWith(quote)
                        && criteria.endsWith(quote);
    // The marks go before the split, so a quoted phrase also gives only its first word: "red door"
    // in quotes selects red.
    if (quoted)
        return firstPiece(QString(criteria).remove(quote), blank);
    // Blanks are tried before plus signs: red+blue door gives red+blue, while red+blue alone
    // reaches the next test and gives red.
    if (criteria.contains(blank))
        return firstPiece(criteria, blank);
    if (criteria.contains(u'+'))
        return firstPiece(criteria, u'+');
    // A single word loses any stray quote mark, such as an opening one not yet closed.
    return QString(criteria).remove(quote);
}

Annotation annotationOfField(int searchField)
{
    const auto found = std::find_if(std::begin(kAnnotationCodes), std::end(kAnnotationCodes),
                                    [searchField](const AnnotationCode &code) {
                                        return code.searchField == searchField;
                                    });
    // A code missing from the table, such as 18 or 63, is no annotation field and gives None.
    return found == std::end(kAnnotationCodes) ? Annotation::None : found->annotation;
}

std::optional<std::pair<qsizetype, qsizetype>> range(const QString &fieldText,
                                                     const QString &text)
{
    return termRange(fieldText, text);
}

} // namespace SearchTextSelection
