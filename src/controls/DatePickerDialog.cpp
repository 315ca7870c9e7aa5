/*
 * Builds the picker window and ties each of its three buttons to one result code. The field starts
 * at the current date and time; a click on a button closes the dialog through done(), and the
 * field keeps its value for the caller to read.
 */
#include "DatePickerDialog.h"

#include "platform/StringTable.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatePicker"));
    m_datePicker = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));

    auto *cancel = new QPushButton(localizedString(QStringLiteral("CANCEL")), this);
    auto *clear = new QPushButton(localizedString(QStringLiteral("CLEAR")), this);
    auto *save = new QPushButton(localizedString(QStringLiteral("SAVE")), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    clear->setObjectName(QStringLiteral("cmdClear"));
    save->setObjectName(QStringLiteral("cmdSave"));
    // Enter saves. Escape goes through QDialog::reject(), whose code 0 equals Cancel. Callers must
    // compare the code from finished(int): Clear is 1, the same as QDialog::Accepted, so
    // accepted() is emitted for Clear and not for Save.
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &DatePickerDialog::cancelDate);
    connect(clear, &QPushButton::clicked, this, &DatePickerDialog::clearDate);
    connect(save, &QPushButton::clicked, this, &DatePickerDialog::saveDate);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_datePicker);
    layout->addLayout(buttons);
}

DatePickerDialog::~DatePickerDialog() = default;
