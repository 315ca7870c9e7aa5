#pragma once

#include <QDialog>

class QDateTimeEdit;

// A small modal window in which the user picks a date and time, clears it or
// cancels. It only reports which button ended it, as its result code; the
// caller reads the chosen value from datePicker().
class DatePicker final : public QDialog
{
    Q_OBJECT

public:
    enum Answer { Cancel = 0, Clear = 1, Save = 2 };

    explicit DatePicker(QWidget *parent = nullptr);
    ~DatePicker() override;

    QDateTimeEdit *datePicker() const { return m_datePicker; }

    void cancelDate() { done(Cancel); }
    void clearDate() { done(Clear); }
    void saveDate() { done(Save); }

private:
    QDateTimeEdit *m_datePicker = nullptr;
};
