/*
 * Lists a project's writers and, in managing mode, invites and removes them through the service.
 * addItem opens the invite panel, whose invited signal makes the window reload its list. A drop on
 * the trash is matched to a writer, confirmed in a popover and then passed to remove. Both paths
 * call the service first and change the project's records only in the reply, once its checks have
 * passed. Both dialogs hold the Story and the ServiceClient by reference, so these must outlive
 * them.
 */
#include "WritingPartnersWindow.h"

#include "app/AccountAlerts.h"
#include "app/preferences/PreferenceListWindow.h"
#include "controls/ThemeAppliers.h"
#include "core/ChangeContext.h"
#include "core/Story.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/SharingRules.h"
#include "platform/StringTable.h"
#include "records/project/Writer.h"
#include "viewmodels/cardlists/WriterListModel.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/WriterListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


const QString kInviteTitle = QStringLiteral("Invite Writing Partner");
const QString kRemoveTitle = QStringLiteral("Remove Writing Partner");

} // namespace

WritingPartnersWindow::WritingPartnersWindow(Story &project, ServiceClient &service,
                                             const QString &memberUUID,
                                             const QString &supportAddress, bool managing,
                                             QWidget *parent)
    : QDialog(parent), m_project(project), m_service(service), m_memberUUID(memberUUID),
      m_supportAddress(supportAddress), m_managing(managing)
{
    // A default is set here so that remove can call m_tell without testing it; a replacement given
    // to setTell must therefore not be empty.
    m_tell = [](const QString &title, const QString &message) {
        AccountAlerts::showModal(title, message, nullptr);
    };
    setObjectName(QStringLiteral("writingPartnersWindow"));
    setWindowTitle(localizedString(managing ? QStringLiteral("Manage Writing Partners")
                                            : QStringLiteral("Writing Partners")));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(project.title(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(title);
    m_list = HostedLists::writerList(project, project,
                                     managing ? WriterListModel::List::OwnersList
                                              : WriterListModel::List::PartnersList,
                                     this);
    layout->addWidget(m_list, 1);

    auto *controls = new QHBoxLayout;
    m_cmdAdd = new QPushButton(localizedString(QStringLiteral("Invite")), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    // The button is created in both modes and only hidden for other members, so addButton never
    // returns null. addItem checks the mode itself as well.
    m_cmdAdd->setVisible(managing);
    connect(m_cmdAdd, &QPushButton::clicked, this, &WritingPartnersWindow::addItem);
    m_imgTrash = PreferenceListWindow::makeTrash(this, this);
    auto *done = new QPushButton(localizedString(QStringLiteral("Done")), this);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    controls->addWidget(m_cmdAdd);
    controls->addStretch();
    controls->addWidget(m_imgTrash);
    controls->addWidget(done);
    layout->addLayout(controls);
    ThemeAppliers::setThemeColorsForCustomView(this, 1);
    resize(420, 420);
}

WritingPartnersWindow::~WritingPartnersWindow()
{
    // The question's answer captures this window, so a popover still open is dismissed before the
    // members go.
    m_alert.dismiss();
}

void WritingPartnersWindow::addItem()
{
    // m_panel is a QPointer and turns null by itself once the panel is deleted. A second call
    // while the panel is open does nothing, and a call after that opens a new one.
    if (!m_managing || m_panel)
        return;
    m_panel = new InvitePartnerPanel(m_project, m_service, m_memberUUID, m_supportAddress, this);
    // Applies to Cancel too, since QDialog deletes itself when it is finished with this attribute
    // set. Without it a closed panel would stay as a child of the window and block the next one.
    m_panel->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_panel, &InvitePartnerPanel::invited, this, &WritingPartnersWindow::refresh);
    m_panel->open();
}

void WritingPartnersWindow::refresh()
{
    m_list->model()->reload();
}

// Checks the string step by step and returns the writer's UUID only at the end. The cheap checks
// on form and range come first, so that dragString is asked only for a row that exists.
QString WritingPartnersWindow::writerOfTrashDrag(const QString &dragged) const
{
    if (!m_managing)
        return QString();
    // The text must have exactly three parts, the last being the row: "a:b:1" gives row 1, while
    // "a:1" is refused.
    const QStringList parts = dragged.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return QString();
    bool isNumber = false;
    const int row = parts[2].toInt(&isNumber);
    // toInt gives 0 for text that is no number, which would pass as the first row, so the flag is
    // needed. In a list of two rows, 0 and 1 are accepted and 2 is refused.
    if (!isNumber || row < 0 || row >= m_list->model()->rowCount())
        return QString();
    // Only this list's own drag of that row: the text it made for it.
    return WriterListModel::writerOfDroppedString(dragged,
                                                  m_list->model()->dragString(row) == dragged);
}

// Uses the same test as the drop itself, so what the trash accepts and what it acts on cannot
// follow different rules.
bool WritingPartnersWindow::trashTakes(const QString &dragged) const
{
    return !writerOfTrashDrag(dragged).isEmpty();
}

void WritingPartnersWindow::trashReceived(const QString &dragged)
{
    const QString writerUUID = writerOfTrashDrag(dragged);
    // The string is resolved afresh at the drop, and the writer must still be found in the project
    // before the question is shown.
    if (writerUUID.isEmpty() || !Writer::getWriterForUUID(m_project, writerUUID))
        return;
    auto *alert = new AlertViewController(
        QStringLiteral("deleteWriter"), localizedString(kRemoveTitle),
        localizedString(QStringLiteral("Are you sure you want to remove this writing partner "
                                       "from the project?")),
        QStringLiteral("Remove"), QStringLiteral("No"), QString(), 1, 0);
    // The answer carries the writer's key, not its row: the list may change meanwhile.
    m_alert.hold(alert, this, [this, writerUUID](int button) {
        if (button == 1)
            remove(writerUUID);
    });
    // The anchor is the trash image's rectangle in global screen coordinates: its top left corner
    // mapped from (0, 0), with the widget's own size.
    alert->presentAsPopover(m_imgTrash,
                              QRect(m_imgTrash->mapToGlobal(QPoint(0, 0)), m_imgTrash->size()));
}

// Runs after the question was answered with Remove. The service knows the partner by member UUID,
// so the writer is looked up first to get it; if the record is gone, no call is made.
void WritingPartnersWindow::remove(const QString &writerUUID)
{
    const std::shared_ptr<Writer> writer = Writer::getWriterForUUID(m_project, writerUUID);
    if (!writer)
        return;
    m_service.call(
        ServiceOperation::removeWritingPartner,
        {{QStringLiteral("QMKStoryUUID"), m_project.storyUUID()},
         {QStringLiteral("QMK4MemberUUID"), writer->memberUUID()}},
        this, [this, writerUUID](const ServiceReply &reply) {
            const QString title = localizedString(kRemoveTitle);
            // A connection failure is told apart from a reply without success: the first gets the
            // connection message, the second names the support address. In both cases the local
            // record and the card stay.
            if (reply.status() == ServiceReply::Status::TransportError) {
                m_tell(title, SignIn::connectionFailedMessage());
                return;
            }
            if (!reply.isSuccess()) {
                m_tell(title, SignIn::pleaseContact(QStringLiteral("Unable to remove the writing "
                                                                   "partner at this time, please "
                                                                   "contact "),
                                                    m_supportAddress));
                return;
            }
            // Looked up again by its key: the list may have changed while the call ran.
            const std::shared_ptr<Writer> removed = Writer::getWriterForUUID(m_project, writerUUID);
            if (!removed)
                return;
            ChangeContext none;
            // Reached only after the service reported success. If the local deletion fails, the
            // handler returns before writerDeleted, so the card stays in the list like its record.
            if (!removed->deleteFromDatabaseWithGroupUUID(QString(), none)) {
                m_tell(title, localizedString(QStringLiteral("The writing partner could not be "
                                                             "removed from the project file.")));
                return;
            }
            // The model is told last, when the record is already deleted.
            m_list->model()->writerDeleted(writerUUID);
        });
}

InvitePartnerPanel::InvitePartnerPanel(Story &project, ServiceClient &service,
                                       const QString &memberUUID, const QString &supportAddress,
                                       QWidget *parent)
    : QDialog(parent), m_project(project), m_service(service), m_memberUUID(memberUUID),
      m_supportAddress(supportAddress)
{
    setObjectName(QStringLiteral("invitePartnerPanel"));
    setWindowTitle(localizedString(kInviteTitle));
    // Blocks the window it was opened over, not the whole application.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(localizedString(QStringLiteral("Username")), this));
    m_tfUsername = new QLineEdit(this);
    m_tfUsername->setObjectName(QStringLiteral("tfUsername"));
    layout->addWidget(m_tfUsername);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(localizedString(QStringLiteral("CANCEL")), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cmdInvite = new QPushButton(localizedString(QStringLiteral("Invite")), this);
    m_cmdInvite->setObjectName(QStringLiteral("cmdInvite"));
    // As the dialog's default button it is pressed by Enter in the username field.
    m_cmdInvite->setDefault(true);
    connect(m_cmdInvite, &QPushButton::clicked, this, &InvitePartnerPanel::invite);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_cmdInvite);
    layout->addLayout(buttons);
    // Never smaller than its fields and buttons need, whatever asks it to shrink.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    ThemeAppliers::setThemeColorsForCustomView(this, 1);
}

InvitePartnerPanel::~InvitePartnerPanel()
{
    // An answer still waiting captures the panel, so its popover is dismissed first.
    m_alert.dismiss();
}

void InvitePartnerPanel::showAlert(QWidget *anchor, const QString &name, const QString &message,
                                   std::function<void(int)> answered)
{
    // One message at a time: an earlier popover is dismissed before the new one is held in its
    // place.
    m_alert.dismiss();
    m_alert.hold(AccountAlerts::showPopover(anchor, name, kInviteTitle, message), this,
                 std::move(answered));
}

void InvitePartnerPanel::invite()
{
    const QString typed = m_tfUsername->text();
    // The name is checked against the project before anything is sent. Each result but Ok shows
    // its message at the field and returns, so only Ok reaches the service call. Empty and
    // Duplicate also put the focus back in the field, since another name can solve them.
    switch (SharingRules::checkInvite(m_project, typed)) {
    case SharingRules::InviteCheck::Empty:
        showAlert(m_tfUsername, QStringLiteral("messageOnly"),
                  localizedString(QStringLiteral("Please enter the invitee's Quillmark! "
                                                 "username.")));
        m_tfUsername->setFocus();
        return;
    case SharingRules::InviteCheck::Duplicate:
        showAlert(m_tfUsername, QStringLiteral("messageOnly"),
                  localizedString(QStringLiteral("This invitee is already a writing partner in "
                                                 "the project.")));
        m_tfUsername->setFocus();
        return;
    case SharingRules::InviteCheck::ReadFailed:
        showAlert(m_tfUsername, QStringLiteral("messageOnly"),
                  localizedString(QStringLiteral("The writing partners could not be read.")));
        return;
    case SharingRules::InviteCheck::Ok:
        break;
    }
    // Disabled before the call, so that a second click cannot send the same invitation again while
    // the first is under way. It is enabled again by the reply, or below when call returns false.
    m_cmdInvite->setEnabled(false);
    const bool sent = m_service.call(
        ServiceOperation::inviteWritingPartner,
        {{QStringLiteral("QMK4MemberUUID"), m_memberUUID},
         {QStringLiteral("QMKStoryUUID"), m_project.storyUUID()},
         {QStringLiteral("QMKUsername"), typed}},
        this, [this, typed](const ServiceReply &reply) {
            // Comes before the outcome is examined, so the button works again whichever branch
            // returns.
            m_cmdInvite->setEnabled(true);
            const QString failure = SharingRules::inviteReplyMessage(reply, m_supportAddress);
            // An empty message stands for success; any other text is shown as it is.
            if (!failure.isEmpty()) {
                showAlert(m_cmdInvite, QStringLiteral("messageOnly"), failure);
                return;
            }
            // typed was captured when the call was made, so the partner is stored under the name
            // that was sent, even if the field has been edited since. A failure here comes after
            // the service's success, so it has its own message and invited is not emitted.
            if (!SharingRules::addInvitedPartner(m_project, reply, typed)) {
                showAlert(m_cmdInvite, QStringLiteral("messageOnly"),
                          localizedString(QStringLiteral("The writing partner could not be "
                                                         "saved.")));
                return;
            }
            // The name is put into the first text only. The reminder to publish follows after a
            // blank line.
            showAlert(
                m_cmdInvite, QStringLiteral("writingPartnerInvited"),
                localizedString(QStringLiteral("An email has been sent to %1 letting them know "
                                               "they have been added to the project."))
                        .arg(typed)
                    + QStringLiteral("\n\n")
                    + localizedString(QStringLiteral("You need to publish the project now so "
                                                     "they will be able to access it.")),
                // Its Ok closes the panel, the invitation told.
                [this](int) {
                    // Emitted before close, because the window opens the panel with delete on
                    // close. The list is thus reloaded while the panel still exists.
                    emit invited();
                    close();
                });
        });
    // Without this the button would stay disabled after a call that was not sent, and the user
    // could not try again.
    if (!sent)
        m_cmdInvite->setEnabled(true);
}
