#include "TextHelpers.h"

#include "platform/ImageHelpers.h"

#include <QDir>
#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace TextHelpers {

namespace {

QString tagValue(const QString &text, const QString &openTag, const QString &closeTag,
                 qsizetype from, Qt::CaseSensitivity sensitivity)
{
    const qsizetype open = text.indexOf(openTag, from, sensitivity);
    if (open < 0)
        return QString();
    const qsizetype valueStart = open + openTag.size();
    // The closing tag is looked for behind the opening one, so that a stray
    // closing tag in front of it cannot give a negative range.
    const qsizetype close = text.indexOf(closeTag, valueStart, sensitivity);
    if (close < 0)
        return QString();
    return text.mid(valueStart, close - valueStart);
}

} // namespace

QString stringWithUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString pathWithUniqueNameForTemporaryFile()
{
    return QDir(QDir::tempPath()).filePath(stringWithUUID());
}

QString stringByStrippingIllegalFileNameCharacters(const QString &text)
{
    QString name = text;
    name.replace(u':', u'-');
    for (char16_t c : {u'/', u'?', u'<', u'>', u'\\', u'*', u'|', u'^', u'%'})
        name.remove(QChar(c));
    return name;
}

bool stringIsImageFile(const QString &path)
{
    return ImageHelpers::isImageFilePath(path);
}

QString stringByRemovingSingleQuotes(const QString &text)
{
    QString result = text;
    result.remove(QChar(u'\''));
    result.remove(QChar(u'\u2019'));
    return result;
}

QString stringByReplacingHTMLCharacterWithASCII(const QString &text, char16_t character,
                                                char16_t ascii)
{
    QString result = text;
    result.replace(QChar(character), QChar(ascii));
    return result;
}

QString stringByRemovingTrailingSpaces(const QString &text)
{
    if (!text.endsWith(u' '))
        return text;
    return text.first(text.size() - 1);
}

QString stringByRemovingLeadingSpaces(const QString &text)
{
    if (!text.startsWith(u' '))
        return text;
    return text.sliced(1);
}

QString valueForTag(const QString &text, const QString &tag)
{
    return tagValue(text, u'<' + tag + u'>', QStringLiteral("</") + tag + u'>', 0,
                    Qt::CaseSensitive);
}

QString getValueForTagStartingAtIndex(const QString &text, const QString &tag, qsizetype index)
{
    // QString reads a negative start as counted from the end; no caller means that.
    if (index < 0 || index > text.size())
        return QString();
    const QString name = tag.toUpper();
    return tagValue(text, u'<' + name + u'>', QStringLiteral("</") + name + u'>', index,
                    Qt::CaseInsensitive);
}

QString stringReplaceWithStringUpperCaseMatch(const QString &text, const QString &search,
                                              const QString &replacement, bool upperCaseMatch)
{
    QString result = text;
    // An empty search text occurs everywhere and would never let the loop end.
    if (search.isEmpty())
        return result;
    if (!text.toUpper().contains(search.toUpper()))
        return result;

    const QString inserted = upperCaseMatch ? replacement.toUpper() : replacement;
    qsizetype position = 0;
    while ((position = result.indexOf(search, position)) >= 0) {
        result.replace(position, search.size(), inserted);
        position += inserted.size();
    }
    return result;
}

QString stringByReplacingEscapes(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return result;
}

quint32 convertFromWindows(qint32 code)
{
    static constexpr std::array<quint32, 32> codePoints = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
    };
    if (code < 128 || code > 159)
        return 0;
    return codePoints[code - 128];
}

QString randomSpecialCharactersOfLength(qint64 count)
{
    static constexpr char16_t characters[] = u"~!@#$%^&*()_+";
    constexpr int characterCount = 13;
    QString result;
    if (count <= 0)
        return result;
    result.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        result.append(QChar(characters[QRandomGenerator::global()->bounded(characterCount)]));
    return result;
}

} // namespace TextHelpers
