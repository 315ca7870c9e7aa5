#include "DatePicker.h"

#include "platform/StringTable.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DatePicker::DatePicker(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatePicker"));
    setWindowModality(Qt::ApplicationModal);
    m_datePicker = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));

    auto *cancel = new QPushButton(localizedString(QStringLiteral("CANCEL")), this);
    auto *clear = new QPushButton(localizedString(QStringLiteral("CLEAR")), this);
    auto *save = new QPushButton(localizedString(QStringLiteral("SAVE")), this);
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &DatePicker::cancelDate);
    connect(clear, &QPushButton::clicked, this, &DatePicker::clearDate);
    connect(save, &QPushButton::clicked, this, &DatePicker::saveDate);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_datePicker);
    layout->addLayout(buttons);
}

DatePicker::~DatePicker() = default;
