/*
 * Shows a project's writing partners in a dialog and, when managing, lets the user invite and
 * remove them. The list is rebuilt from the project's own Writer records by refresh(), not from
 * the service. Inviting and removing both go to the service first and change the project only
 * after it reports success, then rebuild the list. Each list row carries the keys of its writer,
 * which is how a removal finds its record again. Results and failures appear in the message label
 * through tell().
 */
#include "WritingPartnersWindow.h"

#include "app/AppDelegate.h"
#include "controls/AlertViewController.h"
#include "core/ChangeContext.h"
#include "core/Story.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/SharingRules.h"
#include "platform/StringTable.h"
#include "records/project/Writer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows keep the writer's and the member's UUID as data instead of a pointer to the record. Heading
// rows have neither, which is how removeSelected() tells them apart.
constexpr int kWriterRole = Qt::UserRole + 1;
constexpr int kMemberRole = Qt::UserRole + 2;

// First name "Ada", last name "Byrd" and username "abyrd" give "Ada Byrd (abyrd)". Trimming
// removes the joining space when one name is missing, and with both missing the username stands
// alone.
QString nameOf(const Writer &writer)
{
    const QString name = (writer.firstName() + QLatin1Char(' ') + writer.lastName()).trimmed();
    return name.isEmpty() ? writer.username()
                          : name + QStringLiteral(" (") + writer.username() + ')';
}

} // namespace

WritingPartnersWindow::WritingPartnersWindow(Story &project, ServiceClient &service,
                                             const QString &memberUUID,
                                             const QString &supportAddress, bool managing,
                                             QWidget *parent)
    : QDialog(parent), m_project(project), m_service(service), m_memberUUID(memberUUID),
      m_supportAddress(supportAddress), m_managing(managing)
{
    // The question is held as a function, so removeSelected() needs to know nothing of alerts. The
    // answer arrives through a callback, and any button other than 1 drops the request.
    m_confirm = [](const QString &title, const QString &message, std::function<void()> confirmed) {
        auto *alert = new AlertViewController(QStringLiteral("deleteWriter"), title, message,
                                              QStringLiteral("Remove"), QStringLiteral("No"),
                                              QString(), 1, 2);
        AppDelegate::showModalAlert(alert, [confirmed = std::move(confirmed)](int button) {
            if (button == 1)
                confirmed();
        });
    };
    setObjectName(QStringLiteral("writingPartnersWindow"));
    setWindowTitle(localizedString(managing ? QStringLiteral("Manage Writing Partners")
                                            : QStringLiteral("Writing Partners")));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(project.title(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(title);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("partnerList"));
    layout->addWidget(m_list);
    // These widgets are created only here, and invite() and remove() use them without a check, so
    // both need a dialog made with managing set.
    if (managing) {
        auto *row = new QHBoxLayout;
        m_username = new QLineEdit(this);
        m_username->setObjectName(QStringLiteral("tfUsername"));
        m_username->setPlaceholderText(localizedString(QStringLiteral("Username")));
        m_invite = new QPushButton(localizedString(QStringLiteral("Invite")), this);
        m_invite->setObjectName(QStringLiteral("cmdInvite"));
        m_remove = new QPushButton(localizedString(QStringLiteral("Remove")), this);
        m_remove->setObjectName(QStringLiteral("cmdRemove"));
        row->addWidget(m_username);
        row->addWidget(m_invite);
        row->addWidget(m_remove);
        layout->addLayout(row);
        connect(m_invite, &QPushButton::clicked, this, &WritingPartnersWindow::invite);
        connect(m_remove, &QPushButton::clicked, this, &WritingPartnersWindow::removeSelected);
    }
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    auto *done = new QPushButton(localizedString(QStringLiteral("Done")), this);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(done);
    resize(420, 360);
    // Must come after the list and the message label exist, since refresh() fills the one and may
    // write to the other.
    refresh();
}

QString WritingPartnersWindow::message() const
{
    return m_message->text();
}

void WritingPartnersWindow::tell(const QString &text)
{
    m_message->setText(text);
}

// Rebuilding deletes the old items and with them the selection. The message is left alone unless
// reading fails, so callers can set a result text and then refresh.
void WritingPartnersWindow::refresh()
{
    m_list->clear();
    const auto addSection = [this](const QString &header, const RecordList<Writer> &writers) {
        if (!header.isEmpty()) {
            auto *item = new QListWidgetItem(localizedString(header), m_list);
            // Without flags a heading can be neither selected nor activated.
            item->setFlags(Qt::NoItemFlags);
        }
        for (const auto &writer : writers) {
            auto *item = new QListWidgetItem(nameOf(*writer), m_list);
            item->setData(kWriterRole, writer->uuid());
            item->setData(kMemberRole, writer->memberUUID());
        }
    };
    if (m_managing) {
        RecordList<Writer> accepted;
        RecordList<Writer> invited;
        // Both lists are read before any row is added, so a failed read leaves an empty list and a
        // message, never one section without the other. When reading succeeds, both headings
        // appear even above an empty section.
        if (!Writer::retainNonOwnerWritingPartners(m_project, accepted)
            || !Writer::retainUnacceptedWritingPartners(m_project, invited)) {
            tell(localizedString(QStringLiteral("The writing partners could not be read.")));
            return;
        }
        addSection(QStringLiteral("Writing Partners"), accepted);
        addSection(QStringLiteral("Invited Writing Partners"), invited);
        return;
    }
    RecordList<Writer> everyone;
    if (!Writer::retainAllAcceptedWritingPartners(m_project, everyone))
        tell(localizedString(QStringLiteral("The writing partners could not be read.")));
    // An empty header means no heading row: outside managing, the accepted partners form a single
    // plain list.
    addSection(QString(), everyone);
}

// Checks the name against the project first, so an empty or duplicate one is answered without a
// service call. Those two cases return the focus to the field for correction; a read failure does
// not, as retyping would not help.
void WritingPartnersWindow::invite()
{
    const QString typed = m_username->text();
    switch (SharingRules::checkInvite(m_project, typed)) {
    case SharingRules::InviteCheck::Empty:
        tell(localizedString(QStringLiteral("Please enter the invitee's Quillmark! username.")));
        m_username->setFocus();
        return;
    case SharingRules::InviteCheck::Duplicate:
        tell(localizedString(QStringLiteral("This invitee is already a writing partner in the "
                                            "project.")));
        m_username->setFocus();
        return;
    case SharingRules::InviteCheck::ReadFailed:
        tell(localizedString(QStringLiteral("The writing partners could not be read.")));
        return;
    case SharingRules::InviteCheck::Ok:
        break;
    }
    // Keeps a second click from sending the same invitation while the call runs. The reply handler
    // enables the button again before anything else, so none of its early returns can leave it
    // disabled.
    m_invite->setEnabled(false);
    const bool sent = m_service.call(
        ServiceOperation::inviteWritingPartner,
        {{QStringLiteral("QMK4MemberUUID"), m_memberUUID},
         {QStringLiteral("QMKStoryUUID"), m_project.storyUUID()},
         {QStringLiteral("QMKUsername"), typed}},
        this, [this, typed](const ServiceReply &reply) {
            // The name was captured by value: the field can be edited while the call runs, and the
            // record and message must name the invitee that was sent.
            m_invite->setEnabled(true);
            // An empty text means success; anything else is shown as it is.
            const QString failure = SharingRules::inviteReplyMessage(reply, m_supportAddress);
            if (!failure.isEmpty()) {
                tell(failure);
                return;
            }
            // By now the service has taken the invitation, and this adds the partner to the
            // project. If that fails, the typed name stays in the field and the list is not
            // rebuilt.
            if (!SharingRules::addInvitedPartner(m_project, reply, typed)) {
                tell(localizedString(QStringLiteral("The writing partner could not be saved.")));
                return;
            }
            tell(localizedString(QStringLiteral("An email has been sent to %1 letting them know "
                                                "they have been added to the project."))
                     .arg(typed)
                 + QStringLiteral("\n\n")
                 + localizedString(QStringLiteral("You need to publish the project now so they "
                                                  "will be able to access it.")));
            m_username->clear();
            // Brings the new partner into the list; the success text stays up unless the records
            // cannot be read.
            refresh();
        });
    // A call that did not go out frees the button at once.
    if (!sent)
        m_invite->setEnabled(true);
}

void WritingPartnersWindow::removeSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    // Nothing selected, or a row without a writer key such as a heading: there is nothing to
    // remove.
    if (!item || item->data(kWriterRole).toString().isEmpty())
        return;
    // Both keys are copied before the question is asked, because a refresh in the meantime would
    // delete the item they come from.
    const QString writerUUID = item->data(kWriterRole).toString();
    const QString member = item->data(kMemberRole).toString();
    m_confirm(localizedString(QStringLiteral("Remove Writing Partner")),
              localizedString(QStringLiteral("Are you sure you want to remove this writing "
                                             "partner from the project?")),
              [this, writerUUID, member] { remove(writerUUID, member); });
}

void WritingPartnersWindow::remove(const QString &writerUUID, const QString &member)
{
    m_remove->setEnabled(false);
    // Here QMK4MemberUUID carries the UUID of the partner being removed, whereas invite() sends
    // the one given to the constructor under the same key.
    const bool sent = m_service.call(
        ServiceOperation::removeWritingPartner,
        {{QStringLiteral("QMKStoryUUID"), m_project.storyUUID()},
         {QStringLiteral("QMK4MemberUUID"), member}},
        this, [this, writerUUID](const ServiceReply &reply) {
            m_remove->setEnabled(true);
            // No connection and a refusal by the service get different messages, but both return
            // before the project is touched, so the partner stays listed.
            if (reply.status() == ServiceReply::Status::TransportError) {
                tell(SignIn::connectionFailedMessage());
                return;
            }
            if (!reply.isSuccess()) {
                tell(
                    SignIn::pleaseContact(QStringLiteral("Unable to remove the writing partner at "
                                                         "this time, please contact "),
                                          m_supportAddress));
                return;
            }
            // Looked up again by its key: the list may have changed while the call ran.
            if (const auto writer = Writer::getWriterForUUID(m_project, writerUUID)) {
                ChangeContext none;
                // Only the project's own record is left to delete. If the lookup finds none, there
                // is nothing to do and the refresh below brings the list up to date.
                if (!writer->deleteFromDatabaseWithGroupUUID(QString(), none))
                    tell(localizedString(QStringLiteral("The writing partner could not be "
                                                        "removed from the project file.")));
            }
            // Runs after a failed deletion too, so the list shows what the project really holds
            // while the failure message remains.
            refresh();
        });
    if (!sent)
        m_remove->setEnabled(true);
}
