/*
 * Clicks each of the picker's three buttons in turn and checks that the dialog closes with that
 * button's own code while the date and time it was given stay unchanged, after Clear as well.
 */
#include "app/DatePicker.h"

#include <QDateTimeEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(DatePicker, EachButtonEndsWithItsCode)
{
    const struct {
        int buttonIndex;
        int code;
    } cases[] = {{0, DatePicker::Cancel}, {1, DatePicker::Clear}, {2, DatePicker::Save}};
    const QDateTime chosen(QDate(2024, 3, 9), QTime(14, 30));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        DatePicker picker;
        picker.datePicker()->setDateTime(chosen);
        int answer = -1;
        QObject::connect(&picker, &QDialog::finished, [&answer](int code) { answer = code; });
        picker.open();
        // Buttons are picked by their order among the picker's children.
        picker.findChildren<QPushButton *>().at(c.buttonIndex)->click();
        EXPECT_EQ(answer, c.code);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.datePicker()->dateTime(), chosen);
    }
}
