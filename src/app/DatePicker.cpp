/*
 * Makes the shared picker window block input to the application's other windows.
 */
#include "DatePicker.h"

DatePicker::DatePicker(QWidget *parent) : DatePickerDialog(parent)
{
    setWindowModality(Qt::ApplicationModal);
}

DatePicker::~DatePicker() = default;
