// Linked against the platform library's archive alone, with no application
// object: what a program of our own that uses the library gets.

#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

TEST(PlatformArchive, CarriesItsTextsAndPictures)
{
    EXPECT_EQ(localizedString(QStringLiteral("APPLICATION_NAME")), QStringLiteral("Quillmark"));
    EXPECT_NE(localizedString(QStringLiteral("COPYINGGENRES")), QStringLiteral("COPYINGGENRES"));
    QFile picture(QStringLiteral(":/images/themes/CorkBackground.tiff"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_GT(picture.size(), 0);
}
