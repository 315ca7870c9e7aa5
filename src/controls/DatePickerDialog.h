#pragma once

#include <QDialog>

class QDateTimeEdit;

// A small window in which the user picks a date and time, clears it or
// cancels. It only reports which button ended it, as its result code
// (finished(int)); the caller reads the chosen value from datePicker(). The
// caller chooses the modality: the application's picker is application-modal,
// a view's is window-modal on its window, opened with open().
class DatePickerDialog : public QDialog
{
    Q_OBJECT

public:
    enum Answer { Cancel = 0, Clear = 1, Save = 2 };

    explicit DatePickerDialog(QWidget *parent = nullptr);
    ~DatePickerDialog() override;

    QDateTimeEdit *datePicker() const { return m_datePicker; }

    void cancelDate() { done(Cancel); }
    void clearDate() { done(Clear); }
    void saveDate() { done(Save); }

private:
    QDateTimeEdit *m_datePicker = nullptr;
};
