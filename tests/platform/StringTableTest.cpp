/*
 * Checks text lookup by key, the record of keys that were not found, and the parser for the
 * table's "key = text" lines.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, AnswersTextOrTheKeyItselfAndKeepsTheMiss)
{
    // Empties the record first, since lookups made earlier in the process may have left keys in
    // it.
    StringTable::takeMissedKeys();
    EXPECT_EQ(localizedString(QStringLiteral("APPLICATION_NAME")), QStringLiteral("Quillmark"));
    EXPECT_EQ(localizedString(QStringLiteral("NO_SUCH_KEY")), QStringLiteral("NO_SUCH_KEY"));
    EXPECT_EQ(localizedString(QStringLiteral("NO_SUCH_KEY")), QStringLiteral("NO_SUCH_KEY"));
    // Two failed lookups of one key leave a single entry, and taking the list clears it.
    EXPECT_EQ(StringTable::takeMissedKeys(), QStringList{QStringLiteral("NO_SUCH_KEY")});
    EXPECT_TRUE(StringTable::takeMissedKeys().isEmpty());
}

TEST(StringTable, LabelTextsKeepTheirAmpersand)
{
    // "Set-ups & Pay-offs" on a tab shows its "&", not a mnemonic.
    EXPECT_EQ(localizedLabel(QStringLiteral("FULLVIEWTABSETUPSPAYOFFS")),
              QStringLiteral("Set-ups && Pay-offs"));
}

TEST(StringTable, ParsesKeysCommentsAndLineBreaks)
{
    // Lines split at the first "=", so TWO keeps "a = b". The doubled backslash puts a literal \n
    // in the source, which the parser turns into a line break.
    const auto texts = StringTable::parse(QStringLiteral(
        "# comment\n"
        "  ONE = First text \n"
        "TWO=a = b\n"
        "BROKEN line without equals\n"
        "THREE = line\\nbreak\n"));
    // The comment and the line without an equals sign add no entry.
    EXPECT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.value(QStringLiteral("ONE")), QStringLiteral("First text"));
    EXPECT_EQ(texts.value(QStringLiteral("TWO")), QStringLiteral("a = b"));
    EXPECT_EQ(texts.value(QStringLiteral("THREE")), QStringLiteral("line\nbreak"));
}
