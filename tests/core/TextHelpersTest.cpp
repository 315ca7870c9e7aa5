#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

TEST(TextHelpers, UuidTextsAreLowerCaseVersionFourAndNew)
{
    const QRegularExpression shape(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    const QString first = TextHelpers::stringWithUUID();
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, TextHelpers::stringWithUUID());

    const QString path = TextHelpers::pathWithUniqueNameForTemporaryFile();
    EXPECT_EQ(QDir::cleanPath(path.section(u'/', 0, -2)), QDir::cleanPath(QDir::tempPath()));
    EXPECT_TRUE(shape.match(path.section(u'/', -1)).hasMatch());
}

TEST(TextHelpers, FileNamesLoseIllegalCharacters)
{
    EXPECT_EQ(TextHelpers::stringByStrippingIllegalFileNameCharacters(u"Act 1: Draft/2?"_s),
              u"Act 1- Draft2"_s);
    EXPECT_EQ(TextHelpers::stringByStrippingIllegalFileNameCharacters(u"a<b>c\\d*e|f^g%h"_s),
              u"abcdefgh"_s);
}

TEST(TextHelpers, ImageFilesAreKnownByExtension)
{
    const struct {
        const char *path;
        bool isImage;
    } cases[] = {
        {"photo.JPG", true}, {"scan.tiff", true}, {"/a/b/map.Png", true}, {"art.wmf", true},
        {"notes.pdf", false}, {"README", false}, {"archive.png.zip", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextHelpers::stringIsImageFile(QString::fromLatin1(c.path)), c.isImage);
    }
}

TEST(TextHelpers, CleaningRemovesAtMostWhatItNames)
{
    EXPECT_EQ(TextHelpers::stringByRemovingTrailingSpaces(u"word  "_s), u"word "_s);
    EXPECT_EQ(TextHelpers::stringByRemovingTrailingSpaces(u"word"_s), u"word"_s);
    EXPECT_EQ(TextHelpers::stringByRemovingLeadingSpaces(u"  word"_s), u" word"_s);
    EXPECT_EQ(TextHelpers::stringByRemovingLeadingSpaces(QString()), QString());
    EXPECT_EQ(TextHelpers::stringByRemovingSingleQuotes(u"Don't \u2019quote\u2019"_s),
              u"Dont quote"_s);
    EXPECT_EQ(TextHelpers::stringByReplacingHTMLCharacterWithASCII(u"It\u2019s Ann\u2019s"_s,
                                                                   u'\u2019', u'\''),
              u"It's Ann's"_s);
    // One pass, "&amp;" last: an escaped escape stays an escape.
    EXPECT_EQ(TextHelpers::stringByReplacingEscapes(u"&amp;lt; &lt;b&gt; &amp;"_s),
              u"&lt; <b> &"_s);
}

TEST(TextHelpers, TagValues)
{
    const QString reply = u"<Status>OK</Status><Count>3</Count>"_s;
    EXPECT_EQ(TextHelpers::valueForTag(reply, u"Status"_s), u"OK"_s);
    EXPECT_EQ(TextHelpers::valueForTag(reply, u"status"_s), QString());
    EXPECT_EQ(TextHelpers::valueForTag(reply, u"Missing"_s), QString());
    EXPECT_EQ(TextHelpers::valueForTag(u"<A>open"_s, u"A"_s), QString());
    // A closing tag in front of the opening one is not the end of the value.
    EXPECT_EQ(TextHelpers::valueForTag(u"</A><A>x</A>"_s, u"A"_s), u"x"_s);

    EXPECT_EQ(TextHelpers::getValueForTagStartingAtIndex(reply, u"status"_s, 0), u"OK"_s);
    EXPECT_EQ(TextHelpers::getValueForTagStartingAtIndex(reply, u"count"_s, 19), u"3"_s);
    EXPECT_EQ(TextHelpers::getValueForTagStartingAtIndex(reply, u"status"_s, 1), QString());
    EXPECT_EQ(TextHelpers::getValueForTagStartingAtIndex(reply, u"count"_s, -5), QString());
    EXPECT_EQ(TextHelpers::getValueForTagStartingAtIndex(reply, u"count"_s, 999), QString());
}

TEST(TextHelpers, ReplaceAllContinuesBehindEachInsertion)
{
    using TextHelpers::stringReplaceWithStringUpperCaseMatch;
    EXPECT_EQ(stringReplaceWithStringUpperCaseMatch(u"banana"_s, u"a"_s, u"aa"_s, false),
              u"baanaanaa"_s);
    EXPECT_EQ(stringReplaceWithStringUpperCaseMatch(u"a cat"_s, u"cat"_s, u"dog"_s, true),
              u"a DOG"_s);
    // Only exact occurrences are replaced, although the test for any ignores case.
    EXPECT_EQ(stringReplaceWithStringUpperCaseMatch(u"Cat cat"_s, u"cat"_s, u"dog"_s, false),
              u"Cat dog"_s);
    EXPECT_EQ(stringReplaceWithStringUpperCaseMatch(u"abc"_s, u"x"_s, u"y"_s, false), u"abc"_s);
    EXPECT_EQ(stringReplaceWithStringUpperCaseMatch(u"abc"_s, QString(), QString(), false),
              u"abc"_s);
}

TEST(TextHelpers, WindowsCodePageCharacters)
{
    EXPECT_EQ(TextHelpers::convertFromWindows(0x80), 0x20ACu);
    EXPECT_EQ(TextHelpers::convertFromWindows(0x92), 0x2019u);
    EXPECT_EQ(TextHelpers::convertFromWindows(0x9F), 0x0178u);
    for (qint32 undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x7F, 0xA0, -1})
        EXPECT_EQ(TextHelpers::convertFromWindows(undefined), 0u) << undefined;
}

TEST(TextHelpers, RandomSpecialCharacters)
{
    const QString text = TextHelpers::randomSpecialCharactersOfLength(200);
    ASSERT_EQ(text.size(), 200);
    for (QChar c : text)
        EXPECT_TRUE(u"~!@#$%^&*()_+"_s.contains(c));
    EXPECT_EQ(TextHelpers::randomSpecialCharactersOfLength(0), QString());
    EXPECT_EQ(TextHelpers::randomSpecialCharactersOfLength(-3), QString());
}
