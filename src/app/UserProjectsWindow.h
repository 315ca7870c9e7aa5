#pragma once

#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class ProjectDownload;
class QLabel;
class QListWidget;
class QPushButton;
class ServiceClient;

// My Projects: the signed-in member's shared projects and open invitations. A project is
// downloaded into a new file; an invitation is accepted (and then downloaded) or rejected.
// While the service reports a newer version nothing can be downloaded, accepted or rejected.
class UserProjectsWindow final : public QDialog
{
    Q_OBJECT

public:
    struct Hooks {
        // Asks where to save: answers the chosen path, or empty when cancelled.
        std::function<void(const QString &suggestedName, std::function<void(QString)>)> choosePath;
        // Whether a project window shows a file at a path.
        std::function<bool(const QString &)> isShownInWindow;
    };

    UserProjectsWindow(ServiceClient &service, SyncAccount account, SyncSettings settings,
                       Hooks hooks, QWidget *parent = nullptr);
    ~UserProjectsWindow() override;

    void refreshProjects();
    // The row's action: the download of a project, accept (true) or reject (false) of an
    // invitation. Header rows do nothing.
    void downloadRow(int row);
    void answerInvitation(int row, bool accept);

    const std::vector<SharingRules::ProjectRow> &rows() const { return m_rows; }
    QString message() const;
    bool appUpdatesAvailable() const { return m_appUpdatesAvailable; }

signals:
    void busyChanged(bool busy);

private:
    void showRows();
    void tell(const QString &text);
    void download(const SharingRules::ProjectRow &row);
    bool blockedByUpdate();

    ServiceClient &m_service;
    SyncAccount m_account;
    SyncSettings m_settings;
    Hooks m_hooks;
    std::vector<SharingRules::ProjectRow> m_rows;
    bool m_appUpdatesAvailable = false;
    QListWidget *m_list = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_reject = nullptr;
    std::unique_ptr<ProjectDownload> m_downloading;
};
