/*
 * Maps record values such as sort orders, file types and project types to display texts,
 * string-table keys and picture names, and parses the board's answer for a card's place. The
 * functions share no changing state, and unknown values mostly come back as an empty result that
 * the caller has to check for.
 */
#include "CardTexts.h"

#include <array>

namespace CardTexts {

BeatTitle beatTitle(const QString &sectionTitle, qint64 startPage, qint64 endPage)
{
    // Pages 12 and 12 give "(p. 12)" with tag 1, 12 and 15 give "(p. 12-15)" with tag 2.
    if (startPage == endPage)
        return {QStringLiteral("%1 (p. %2)").arg(sectionTitle).arg(startPage), 1};
    return {QStringLiteral("%1 (p. %2-%3)").arg(sectionTitle).arg(startPage).arg(endPage), 2};
}

QString beatPlaceholderKey(qint64 sortOrder)
{
    // The position in this list is the sort order less one, so reordering entries changes which
    // beat gets which text.
    static const std::array<const char *, 15> keys{
        "IBOPENINGIMAGE", "IBTHEMESTATED",    "IBSETUP",      "IBCATALYST",
        "IBDEBATE",       "IBBREAKINTOTWO",   "IBBSTORY",     "IBFUNANDGAMES",
        "IBMIDPOINT",     "IBBADGUYSCLOSEIN", "IBALLISLOST",  "IBDARKNIGHTOFTHESOUL",
        "IBBREAKINTOTHREE", "IBFINALE",       "IBFINALIMAGE",
    };
    // Checked before the cast below, where an order of 0 would wrap round to a huge unsigned
    // index.
    if (sortOrder < 1 || sortOrder > qint64(keys.size()))
        return QString();
    return QString::fromLatin1(keys[std::size_t(sortOrder - 1)]);
}

QString beatAdviceIdentifier(qint64 sortOrder)
{
    return QStringLiteral("IBBEAT%1").arg(sortOrder);
}

QString characterTitle(const QString &number, const QString &name)
{
    if (number.isEmpty())
        return name;
    // Both values go in with one arg call, so a "%1" or "%2" inside the number or name is kept as
    // text.
    return QStringLiteral("%1 - %2").arg(number, name);
}

QString storyHeading(qint64 storyNumber, const QString &title)
{
    // The title goes in last, so a place marker typed in it is not replaced.
    return QStringLiteral("%1 - %2").arg(storyNumber).arg(title);
}

ToolTipKeys storyToolTipKeys(qint64 storyFileType, qint64 projectType)
{
    // Only file type 3 depends on the project type; 2 and 4 ignore it. In each pair the
    // double-click key is the card's own tip and the other is the edit button's.
    switch (storyFileType) {
    case 2:
        return {QStringLiteral("TTEDITTVSERIESDOUBLECLICK"), QStringLiteral("TTEDITTVSERIES")};
    case 3:
        if (projectType == 1)
            return {QStringLiteral("TTEDITMOVIESERIESDOUBLECLICK"),
                    QStringLiteral("TTEDITMOVIESERIES")};
        if (projectType == 3)
            return {QStringLiteral("TTEDITNOVELSERIESDOUBLECLICK"),
                    QStringLiteral("TTEDITNOVELSERIES")};
        return {};
    case 4:
        return {QStringLiteral("TTEDITBOOKBYCHAPTERDOUBLECLICK"),
                QStringLiteral("TTEDITBOOKBYCHAPTER")};
    default:
        return {};
    }
}

QString publishedProjectImage(qint64 storyFileType, qint64 projectType)
{
    switch (storyFileType) {
    case 1:
        if (projectType == 1)
            return QStringLiteral("tbMovie");
        if (projectType == 3)
            return QStringLiteral("tbNovel");
        // Project types 2 and 4 share one picture here, though neither has one under file type 3.
        if (projectType == 2 || projectType == 4)
            return QStringLiteral("tbTV");
        return QString();
    case 2:
        return QStringLiteral("TVSeries");
    case 3:
        if (projectType == 3)
            return QStringLiteral("tbNovelSeries");
        if (projectType == 1)
            return QStringLiteral("tbMovieSeries");
        return QString();
    case 4:
        return QStringLiteral("tbBookByChapter");
    default:
        return QString();
    }
}

namespace {

QString kindName(qint64 entityType)
{
    switch (entityType) {
    case 1:
        return QStringLiteral("character");
    case 2:
        return QStringLiteral("location");
    case 3:
        return QStringLiteral("thing");
    case 4:
        return QStringLiteral("relationship");
    default:
        return QString();
    }
}

} // namespace

QString stockPictureForEntityType(qint64 entityType)
{
    const QString kind = kindName(entityType);
    // Type 1 gives "detailcharacter72x72". An unknown type returns the empty kind itself, so
    // prefix and size never form a name without a kind.
    return kind.isEmpty() ? kind : QStringLiteral("detail") + kind + QStringLiteral("72x72");
}

QString linkedStockPictureForEntityType(qint64 entityType)
{
    const QString kind = kindName(entityType);
    return kind.isEmpty() ? kind : QStringLiteral("card") + kind + QStringLiteral("50x50");
}

std::optional<BoardPlace> boardPlaceFromAnswer(const QString &answer)
{
    const qsizetype bar = answer.indexOf(u'|');
    // Covers both a missing bar (-1) and an empty section before it (0).
    if (bar <= 0)
        return std::nullopt;
    bool ok = false;
    // Everything after the first bar must be a number: "A|12" gives section A and page 12, while
    // "A|" and "A|1|2" give no value.
    const qint64 page = answer.mid(bar + 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return BoardPlace{answer.left(bar), page};
}

} // namespace CardTexts
