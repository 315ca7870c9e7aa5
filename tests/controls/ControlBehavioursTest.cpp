#include "controls/ClickCounter.h"
#include "controls/CustomDropLabel.h"

#include <QTest>

#include <gtest/gtest.h>

// Three presses in a row on a drop label run its double action once: the third
// click of a triple click runs nothing, neither action.
TEST(CustomDropLabelClicks, ATripleClickRunsTheDoubleActionOnce)
{
    qint64 now = 1000;
    CustomDropLabel label;
    label.resize(50, 20);
    label.setClickCounter(ClickCounter([&now] { return now; }, 400, 5));
    QStringList ran;
    label.setSingleAction([&ran](CustomDropLabel *) { ran << QStringLiteral("single"); });
    label.setDoubleAction([&ran](CustomDropLabel *) { ran << QStringLiteral("double"); });
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        now += 100;
    }
    label.performSingleAction();        // the single click's delay passes
    EXPECT_EQ(ran, QStringList{QStringLiteral("double")});
}
