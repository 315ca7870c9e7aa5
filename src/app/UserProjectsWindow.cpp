#include "UserProjectsWindow.h"

#include "core/TextHelpers.h"
#include "core/VersionCompare.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/ProjectDownload.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

UserProjectsWindow::UserProjectsWindow(ServiceClient &service, SyncAccount account,
                                       SyncSettings settings, Hooks hooks, QWidget *parent)
    : QDialog(parent), m_service(service), m_account(std::move(account)),
      m_settings(std::move(settings)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("userProjectsWindow"));
    setWindowTitle(localizedString(QStringLiteral("My Projects")));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("tvProjects"));
    layout->addWidget(m_list);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("lblProgress"));
    m_progress->setWordWrap(true);
    layout->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    m_download = new QPushButton(localizedString(QStringLiteral("Download")), this);
    m_download->setObjectName(QStringLiteral("cmdDownload"));
    m_accept = new QPushButton(localizedString(QStringLiteral("Accept")), this);
    m_reject = new QPushButton(localizedString(QStringLiteral("Reject")), this);
    auto *done = new QPushButton(localizedString(QStringLiteral("Done")), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    for (QPushButton *button : {m_download, m_accept, m_reject, done})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_download, &QPushButton::clicked, this,
            [this] { downloadRow(m_list->currentRow()); });
    connect(m_accept, &QPushButton::clicked, this,
            [this] { answerInvitation(m_list->currentRow(), true); });
    connect(m_reject, &QPushButton::clicked, this,
            [this] { answerInvitation(m_list->currentRow(), false); });
    resize(460, 420);

    refreshProjects();
    m_service.call(ServiceOperation::getCurrentAppVersion,
                   {{QStringLiteral("QMK4Product"), QStringLiteral("QUILLMARK4")},
                    {QStringLiteral("QMKPlatform"), QStringLiteral("2")}},
                   this, [this](const ServiceReply &reply) {
                       m_appUpdatesAvailable = reply.hasFields(2)
                                               && VersionCompare::compareVersionWithVersion(
                                                      reply.field(1), m_settings.appVersion)
                                                      == 1;
                   });
}

UserProjectsWindow::~UserProjectsWindow() = default;

QString UserProjectsWindow::message() const
{
    return m_progress->text();
}

void UserProjectsWindow::tell(const QString &text)
{
    m_progress->setText(text);
}

void UserProjectsWindow::showRows()
{
    m_list->clear();
    for (const SharingRules::ProjectRow &row : m_rows) {
        QString text = row.text;
        if (row.isRecord() && !row.published.isEmpty())
            text += QStringLiteral("  ·  ") + row.published;
        auto *item = new QListWidgetItem(text, m_list);
        if (!row.isRecord()) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setFlags(Qt::NoItemFlags);
        }
    }
}

void UserProjectsWindow::refreshProjects()
{
    m_rows.clear();
    showRows();
    const ServiceValues values{{QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
                               {QStringLiteral("QMKUsername"), QString()},
                               {QStringLiteral("QMKPassword"), QString()}};
    m_service.call(
        ServiceOperation::getWriterProjects, values, this,
        [this, values](const ServiceReply &projects) {
            if (projects.status() == ServiceReply::Status::TransportError) {
                tell(SignIn::connectionFailedMessage());
                return;
            }
            if (!projects.isSuccess()) {
                tell(
                    SignIn::pleaseContact(QStringLiteral("Unable to get the projects list at this "
                                                         "time, please contact "),
                                          m_settings.supportAddress));
                return;
            }
            m_rows = SharingRules::projectRows(projects);
            showRows();
            m_service.call(ServiceOperation::getUnacceptedInvitations, values, this,
                           [this, projects](const ServiceReply &invitations) {
                               if (invitations.status() == ServiceReply::Status::TransportError) {
                                   tell(SignIn::connectionFailedMessage());
                                   return;
                               }
                               if (!invitations.isSuccess()) {
                                   tell(SignIn::pleaseContact(
                                       QStringLiteral("Unable to get the invites list at "
                                                      "this time, please contact "),
                                       m_settings.supportAddress));
                                   return;
                               }
                               m_rows = SharingRules::projectRows(projects, &invitations);
                               showRows();
                           });
        });
}

bool UserProjectsWindow::blockedByUpdate()
{
    if (!m_appUpdatesAvailable)
        return false;
    tell(localizedString(QStringLiteral("An update is available for the app. You must update "
                                        "before proceeding.")));
    return true;
}

void UserProjectsWindow::downloadRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[std::size_t(row)].isRecord()
        || blockedByUpdate())
        return;
    download(m_rows[std::size_t(row)]);
}

void UserProjectsWindow::download(const SharingRules::ProjectRow &row)
{
    if (m_downloading || !m_hooks.choosePath)
        return;
    const QString suggested = TextHelpers::stringByStrippingIllegalFileNameCharacters(row.text)
                              + QStringLiteral(".qmkiv");
    m_hooks.choosePath(suggested, [this, story = row.storyUUID](const QString &path) {
        if (path.isEmpty() || m_downloading)
            return;
        m_downloading = std::make_unique<ProjectDownload>(m_service, m_account, m_settings);
        connect(m_downloading.get(), &ProjectDownload::progressChanged, this,
                &UserProjectsWindow::tell);
        connect(m_downloading.get(), &ProjectDownload::finished, this,
                [this](const SyncOutcome &outcome) {
                    tell(outcome.message);
                    emit busyChanged(false);
                    QMetaObject::invokeMethod(
                        this,
                        [this, ok = outcome.ok] {
                            m_downloading.reset();
                            if (ok)
                                refreshProjects();
                        },
                        Qt::QueuedConnection);
                });
        emit busyChanged(true);
        m_downloading->download(story, path, m_hooks.isShownInWindow);
    });
}

void UserProjectsWindow::answerInvitation(int row, bool accept)
{
    if (row < 0 || row >= int(m_rows.size())
        || m_rows[std::size_t(row)].kind != SharingRules::ProjectRow::Kind::Invitation
        || blockedByUpdate())
        return;
    const SharingRules::ProjectRow invitation = m_rows[std::size_t(row)];
    m_service.call(
        accept ? ServiceOperation::acceptInvitation : ServiceOperation::rejectInvitation,
        {{QStringLiteral("QMK4WritingPartnerID"), invitation.writingPartnerID},
         {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
         {QStringLiteral("QMKStoryUUID"), invitation.storyUUID}},
        this, [this, invitation, accept](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                tell(SignIn::connectionFailedMessage());
                return;
            }
            if (!reply.isSuccess()) {
                tell(SignIn::pleaseContact(
                    accept ? QStringLiteral("Unable to accept the invitation at "
                                            "this time, please contact ")
                           : QStringLiteral("Unable to reject the invitation at "
                                            "this time, please contact "),
                    m_settings.supportAddress));
                return;
            }
            if (accept) {
                tell(localizedString(QStringLiteral("The invitation has been accepted and the "
                                                    "project will now be downloaded.")));
                download(invitation);
                return;
            }
            tell(localizedString(QStringLiteral("The invitation has been rejected.")));
            if (SharingRules::removeInvitation(m_rows, invitation.storyUUID,
                                               invitation.writingPartnerID))
                showRows();
        });
}
