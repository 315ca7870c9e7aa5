#pragma once

#include "controls/AlertViewController.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class ProjectDownload;
class QLabel;
class QListWidget;
class QTimer;
class ServiceClient;

// The spinning busy indicator beside the project list's progress text: twelve spokes whose
// brightest one goes round while it animates; hidden while stopped.
class SpinningIndicator final : public QWidget
{
public:
    explicit SpinningIndicator(QWidget *parent = nullptr);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    int m_step = 0;
};

// The cards of the project list's records, made by the card layer, which lies
// above the shell: a published project's card shows its title, its publication
// date and the picture of its kind. The project windows' layer installs them in
// the account menu.
class ProjectCards
{
public:
    virtual ~ProjectCards() = default;
    // A new card for a project or invitation row, parented to parent.
    virtual QWidget *createCard(const SharingRules::ProjectRow &row, QWidget *parent) = 0;
    // Lays the card out for width points; answers its height.
    virtual int layOutCard(QWidget *card, int width) = 0;
    // Draws the card as the selected row (blue) or plain (white).
    virtual void setHighlighted(QWidget *card, bool highlighted) = 0;
};

// My Projects: the signed-in member's shared projects and open invitations, as
// heading rows and cards. Selecting a project asks whether to download it into
// a new file; selecting an invitation asks whether to accept it (and then
// download the project) or reject it. While the service reports a newer version
// nothing can be downloaded, accepted or rejected. Every question and outcome
// is a modal alert.
class UserProjectsWindow final : public QDialog
{
    Q_OBJECT

public:
    struct Hooks {
        // Asks where to save: answers the chosen path, or empty when cancelled.
        std::function<void(const QString &suggestedName, std::function<void(QString)>)> choosePath;
        // Whether a project window shows a file at a path.
        std::function<bool(const QString &)> isShownInWindow;
        // The record cards; without them a record shows as a line of text.
        std::shared_ptr<ProjectCards> cards;
    };

    UserProjectsWindow(ServiceClient &service, SyncAccount account, SyncSettings settings,
                       Hooks hooks, QWidget *parent = nullptr);
    ~UserProjectsWindow() override;

    // Reads both sections again from the service.
    void refreshProjects();
    // What selecting a row does (the list's selection calls it): a record's
    // question, or the update notice. Heading rows do nothing.
    void selectRow(int row);

    const std::vector<SharingRules::ProjectRow> &rows() const { return m_rows; }
    // The view of a row: a heading label or a record's card.
    QWidget *rowView(int row) const;
    QListWidget *list() const { return m_list; }
    // The modal question or message shown last, while it is up.
    AlertViewController *currentAlert() const { return m_alert; }
    // The download's progress text.
    QString message() const;
    // The spinning indicator that runs from the question where to save until the download
    // has ended.
    SpinningIndicator *progressIndicator() const { return m_spinner; }
    bool appUpdatesAvailable() const { return m_appUpdatesAvailable; }

signals:
    void busyChanged(bool busy);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRows();
    void layOutRows();
    void setHighlighted(int row, bool highlighted);
    // A modal alert named "messageOnly" with default button 1; answered gets the
    // button.
    void ask(const QString &title, const QString &message, const QStringList &buttons,
             std::function<void(int)> answered);
    void tellModal(const QString &title, const QString &message,
                   std::function<void()> dismissed = {});
    void tell(const QString &text);
    void download(const SharingRules::ProjectRow &row);
    void answerInvitation(const SharingRules::ProjectRow &invitation, bool accept);

    ServiceClient &m_service;
    SyncAccount m_account;
    SyncSettings m_settings;
    Hooks m_hooks;
    std::vector<SharingRules::ProjectRow> m_rows;
    bool m_appUpdatesAvailable = false;
    QListWidget *m_list = nullptr;
    QLabel *m_progress = nullptr;
    SpinningIndicator *m_spinner = nullptr;
    QPointer<AlertViewController> m_alert;
    std::unique_ptr<ProjectDownload> m_downloading;
};
