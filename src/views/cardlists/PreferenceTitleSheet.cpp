/*
 * Builds the dialog for one item's title and turns its two buttons into requests. The sheet
 * neither stores the title nor closes itself: save and cancel emit a signal carrying the sheet, so
 * the receiver can read text() and editingUUID() from it. An empty field stops at an alert over
 * the field, and the sheet stays open for another try.
 */
#include "PreferenceTitleSheet.h"

#include "controls/AlertViewController.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Closes the blank-title alert whichever button was clicked. It has no state, so one instance can
// serve every alert.
class BlankTitleAlert final : public AlertViewControllerDelegate
{
public:
    void alertViewControllerDidClickButton(AlertViewController *alert, int) override
    {
        alert->dismiss();
    }
};

// A function-local static outlives every sheet, so the delegate pointer given to an alert stays
// valid even if the sheet is deleted first.
BlankTitleAlert &blankTitleAnswer()
{
    static BlankTitleAlert answer;
    return answer;
}

} // namespace

PreferenceTitleSheet::PreferenceTitleSheet(const QString &uuid, const QString &title,
                                           QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::Dialog), m_uuid(uuid)
{
    setObjectName(QStringLiteral("EditListPreferenceViewController"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localizedString(QStringLiteral("EDITITEM")));
    m_heading = new QLabel(localizedString(QStringLiteral("EDITITEM")), this);
    m_heading->setObjectName(QStringLiteral("lblTitle"));
    m_text = new QLineEdit(title, this);
    m_text->setObjectName(QStringLiteral("txText"));
    m_text->setMinimumWidth(260);
    auto *saveButton = new QPushButton(localizedString(QStringLiteral("SAVE")), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    // Return in the title field then acts as a click on Save.
    saveButton->setDefault(true);
    auto *cancelButton = new QPushButton(localizedString(QStringLiteral("CANCEL")), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    connect(saveButton, &QPushButton::clicked, this, &PreferenceTitleSheet::save);
    connect(cancelButton, &QPushButton::clicked, this, &PreferenceTitleSheet::cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

QString PreferenceTitleSheet::text() const
{
    return m_text->text();
}

void PreferenceTitleSheet::restoreTitle(const QString &title)
{
    m_text->setText(title);
    m_text->setFocus();
}

void PreferenceTitleSheet::save()
{
    // The signal is emitted only for a text of at least one character, so receivers of
    // saveRequested need not handle "".
    if (m_text->text().isEmpty()) {
        auto *alert = new AlertViewController(
            QStringLiteral("messageOnly"), localizedString(QStringLiteral("EDITITEM")),
            localizedString(QStringLiteral("ITEMCANNOTBEBLANK")),
            localizedString(QStringLiteral("OK")), QString(), QString(), 1, 0);
        alert->setDelegate(&blankTitleAnswer());
        alert->presentAsPopover(m_text, QRect(m_text->mapToGlobal(QPoint(0, 0)), m_text->size()));
        return;
    }
    emit saveRequested(this);
}

void PreferenceTitleSheet::cancel()
{
    emit cancelRequested(this);
}
