/*
 * Turns the text typed into the count field into a number and decides what that number means
 * against the stored count. parse() comes first; its result goes to forPageCount() or
 * forStoryCount(), whose answer tells the caller what to do. The functions write nothing and keep
 * no state; the story-count texts come from the string table by file type.
 */
#include "viewmodels/beats/BeatSheetCounts.h"

#include "platform/StringTable.h"

#include <limits>

namespace BeatSheetCounts {

namespace {

constexpr qint64 kMaximumPageCount = 2000;
constexpr qint64 kMaximumStoryCount = 30;

} // namespace

qint64 parse(const QString &text)
{
    QString digits = text;
    digits.remove(u',');
    qsizetype at = 0;
    while (at < digits.size() && digits.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < digits.size() && (digits.at(at) == u'-' || digits.at(at) == u'+')) {
        negative = digits.at(at) == u'-';
        ++at;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; at < digits.size(); ++at) {
        const QChar c = digits.at(at);
        // Anything but 0 to 9 ends the number: "1,200 pages" gives 1200 and "abc" gives 0.
        if (c < u'0' || c > u'9')
            break;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, so that value * 10 + digit cannot overflow. Once at the limit
        // the value stays there, and its negative still fits the type.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

Answer forPageCount(qint64 stored, qint64 typed)
{
    if (typed < 1 || typed > kMaximumPageCount)
        return Answer::OutOfRange;
    return typed == stored ? Answer::Unchanged : Answer::Apply;
}

Answer forStoryCount(qint64 stored, qint64 typed)
{
    // Equality goes before the range here: a stored 40 typed again is Unchanged, while 35 over a
    // stored 40 is OutOfRange, not Lower.
    if (typed == stored)
        return Answer::Unchanged;
    if (typed < 1 || typed > kMaximumStoryCount)
        return Answer::OutOfRange;
    // With 10 stored, 8 gives Lower and 12 gives Confirm.
    return typed < stored ? Answer::Lower : Answer::Confirm;
}

StoryCountKeys storyCountKeys(qint64 storyFileType)
{
    switch (storyFileType) {
    case 2:
        return {QStringLiteral("CHANGEEPISODECOUNT"),
                QStringLiteral("FILETYPETVSERIESEPISODECOUNTOUTOFRANGE"),
                QStringLiteral("CHANGECOUNTTVSERIES"), QStringLiteral("CHANGENUMBEROFEPISODES")};
    case 3:
        return {QStringLiteral("CHANGESTORYCOUNT"),
                QStringLiteral("FILETYPEMOVIESERIESMOVIECOUNTOUTOFRANGE"),
                QStringLiteral("CHANGECOUNTMOVIESERIES"), QStringLiteral("CHANGENUMBEROFSTORIES")};
    case 4:
        return {QStringLiteral("CHANGENUMBEROFCHAPTERSTITLE"),
                QStringLiteral("FILETYPEBOOKCHAPTERCOUNTOUTOFRANGE"),
                QStringLiteral("CHANGECOUNTBOOKBYCHAPTER"), QStringLiteral("CHANGENUMBEROFCHAPTERS")};
    default:
        return {};
    }
}

QString storyCountQuestion(qint64 storyFileType, qint64 stored, qint64 typed)
{
    // One substitution, so that a "%" in a text is never read as a marker.
    QString question = QStringLiteral("%1 %2 %3 %4?")
                           .arg(localizedString(storyCountKeys(storyFileType).confirmation),
                                QString::number(stored),
                                localizedString(QStringLiteral("CHANGETO")),
                                QString::number(typed));
    // The new count alone decides: 11 over 10 adds the paragraph, and so does 13 over 12.
    if (storyFileType == 4 && typed >= 11)
        question += QStringLiteral("\n\n") + localizedString(QStringLiteral("LOTSOFCHAPTERS"));
    return question;
}

} // namespace BeatSheetCounts
