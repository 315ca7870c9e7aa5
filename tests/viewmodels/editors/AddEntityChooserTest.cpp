#include "viewmodels/editors/AddEntityChooser.h"

#include <gtest/gtest.h>

// A board's row names its beat sheet in a single story, and the board after
// a slash unless both have the same title (letter case counts); elsewhere,
// or without a beat sheet to read, the board alone.
TEST(AddEntityChooser, BoardRowTexts)
{
    struct Case {
        std::optional<QString> sheet;
        const char *board;
        const char *row;
    };
    const Case cases[] = {
        {QStringLiteral("Save the Cat"), "Save the Cat", "Save the Cat"},
        {QStringLiteral("A"), "B", "A/B"},
        {QStringLiteral("Hero"), "hero", "Hero/hero"},
        {std::nullopt, "B", "B"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AddEntityChooser::boardRowText(c.sheet, QLatin1String(c.board)),
                  QLatin1String(c.row))
            << c.sheet.value_or(QStringLiteral("(none)")).toStdString() << " " << c.board;
    }
}
