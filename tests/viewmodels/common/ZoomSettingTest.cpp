/*
 * Checks that the default zoom is written and read with a decimal point while the locale in force
 * uses a comma, and that fractions and percents convert both ways.
 */
#include "viewmodels/common/ZoomSetting.h"

#include "master/MasterFixture.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <string>

namespace {

// Sets a German locale for Qt and, where the machine has one, for C.
class GermanLocale
{
public:
    GermanLocale()
        : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // With a null locale setlocale only asks; the name is copied because a later call may
        // overwrite its buffer.
        if (const char *c = std::setlocale(LC_NUMERIC, nullptr))
            m_previousC = c;
        // On a machine without this locale the call fails and changes nothing, leaving Qt's locale
        // as the German one.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~GermanLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_NUMERIC, m_previousC.c_str());
    }

private:
    QLocale m_previous;
    std::string m_previousC = "C";
};

} // namespace

TEST(ZoomSetting, TheMasterDefaultIsWrittenAndReadInTheCLocale)
{
    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    GermanLocale german;
    ASSERT_TRUE(ZoomSetting::storeDefaultZoom(*master.store, 0.9f));
    EXPECT_EQ(master.store->masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage")),
              QStringLiteral("0.900000"));
    EXPECT_DOUBLE_EQ(ZoomSetting::defaultZoom(*master.store), 0.9);
    // A comma is no decimal sign here, so the text falls back to 1.0 and is not read as 1.5.
    EXPECT_DOUBLE_EQ(ZoomSetting::fractionOfSettingText(QStringLiteral("1,5")), 1.0);
    // 112.5 is rounded up, not cut.
    EXPECT_EQ(ZoomSetting::percentOfFraction(1.125), 113);
    EXPECT_FLOAT_EQ(ZoomSetting::fractionOfPercent(110), 1.1f);
}
