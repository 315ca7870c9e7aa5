#pragma once

#include "controls/DatePickerDialog.h"

// The application's date picker: the shared picker window, application-modal.
// It only reports which button ended it, as its result code; the caller reads
// the chosen value from datePicker().
class DatePicker final : public DatePickerDialog
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    ~DatePicker() override;
};
