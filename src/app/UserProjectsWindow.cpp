/*
 * Lists the member's projects and open invitations, and turns a click on a row into a download or
 * an answer to an invitation. m_rows is the model and the list widget its picture: row n of one is
 * row n of the other, so a change to m_rows has to be followed by showRows(). Service replies,
 * alerts and the save question all come back through callbacks, which is why the code keeps copies
 * of records and guarded pointers across them. One ProjectDownload at a time lives in
 * m_downloading, and its end drives the progress text, the spinner, the closing alert and a fresh
 * reading of the list.
 */
#include "UserProjectsWindow.h"

#include "app/AppDelegate.h"
#include "controls/AlertViewController.h"
#include "core/TextHelpers.h"
#include "core/VersionCompare.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/ProjectDownload.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kHeadingHeight = 44;

// These texts serve as lookup keys for localizedString and as alert titles, which ask()
// translates; pass them on untranslated.
const QString kMyProjects = QStringLiteral("My Projects");
const QString kGetInvites = QStringLiteral("Get Invites");
const QString kAcceptInvitation = QStringLiteral("Accept Invitation");
const QString kRejectInvitation = QStringLiteral("Reject Invitation");

// Builds the plain bold row used for headings, and also for records when there is no card hook.
// The label belongs to the given parent.
QWidget *headingView(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("dividerTitle"));
    heading->setContentsMargins(10, 0, 10, 0);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(13);
    heading->setFont(bold);
    return heading;
}

constexpr int kSpokes = 12;

} // namespace

SpinningIndicator::SpinningIndicator(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setFixedSize(16, 16);
    // Integer division gives 1000 / 12 = 83 ms a step, so a full turn of 12 steps takes 996 ms,
    // about a second.
    m_timer->setInterval(1000 / kSpokes);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    // Starts hidden; startAnimation and stopAnimation keep visibility and timer in step.
    hide();
}

void SpinningIndicator::startAnimation()
{
    m_timer->start();
    show();
}

void SpinningIndicator::stopAnimation()
{
    m_timer->stop();
    hide();
}

bool SpinningIndicator::isAnimating() const
{
    return m_timer->isActive();
}

void SpinningIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = std::min(width(), height()) / 2.0;
    QPen pen(palette().color(QPalette::WindowText), outer / 4, Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The spoke at m_step is the brightest; those behind it fade.
        const int behind = (m_step - spoke + kSpokes) % kSpokes;
        QColor colour = pen.color();
        // The opacity falls evenly from 1.0 at the leading spoke to 0.25 at the last. With m_step
        // 2, spoke 11 is (2 - 11 + 12) % 12 = 3 steps behind and gets 1 - 0.75 * 3 / 11, about
        // 0.80.
        colour.setAlphaF(1.0 - 0.75 * behind / (kSpokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * spoke / kSpokes);
        // Drawn upwards from the centre and turned by the rotation above. At 16 by 16 pixels outer
        // is 8 and the pen 2 wide, so the line runs from -4 to -7 and its round cap ends at -8,
        // just inside the widget.
        painter.drawLine(QPointF(0, -outer / 2), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

UserProjectsWindow::UserProjectsWindow(ServiceClient &service, SyncAccount account,
                                       SyncSettings settings, Hooks hooks, QWidget *parent)
    : QDialog(parent), m_service(service), m_account(std::move(account)),
      m_settings(std::move(settings)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("userProjectsWindow"));
    setWindowTitle(localizedString(kMyProjects));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("tvProjects"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    layout->addWidget(m_list);
    auto *progress = new QHBoxLayout;
    m_spinner = new SpinningIndicator(this);
    m_spinner->setObjectName(QStringLiteral("prgAnimated"));
    progress->addWidget(m_spinner);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("lblProgress"));
    m_progress->setWordWrap(true);
    progress->addWidget(m_progress, 1);
    layout->addLayout(progress);
    auto *buttons = new QHBoxLayout;
    auto *done = new QPushButton(localizedString(QStringLiteral("Done")), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    buttons->addStretch();
    buttons->addWidget(done);
    layout->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Clearing the selection emits this signal too, and selectRow clears it itself; the test for
    // an empty selection stops that from leading back into selectRow.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        if (!selected.isEmpty())
            selectRow(m_list->row(selected.first()));
    });
    resize(460, 420);

    // Comes after the widgets are built, because it empties and redraws m_list and may later write
    // to the other controls.
    refreshProjects();
    m_service.call(ServiceOperation::getCurrentAppVersion,
                   {{QStringLiteral("QMK4Product"), QStringLiteral("QUILLMARK4")},
                    {QStringLiteral("QMKPlatform"), QStringLiteral("2")}},
                   this, [this](const ServiceReply &reply) {
                       // Field 1 of the reply is compared with the running version, and only a
                       // result of 1 blocks downloads in selectRow. A reply without two fields
                       // counts as no update.
                       m_appUpdatesAvailable = reply.hasFields(2)
                                               && VersionCompare::compareVersionWithVersion(
                                                      reply.field(1), m_settings.appVersion)
                                                      == 1;
                   });
}

UserProjectsWindow::~UserProjectsWindow()
{
    if (m_alert)
        m_alert->dismiss();
}

QString UserProjectsWindow::message() const
{
    return m_progress->text();
}

QWidget *UserProjectsWindow::rowView(int row) const
{
    // item() returns null for a row outside the list, so callers need not check the range first.
    QListWidgetItem *item = m_list->item(row);
    return item ? m_list->itemWidget(item) : nullptr;
}

void UserProjectsWindow::tell(const QString &text)
{
    m_progress->setText(text);
}

// The title is a key and is translated here, while the message is shown as given and must be
// translated by the caller. One to three button labels may be passed. The callback receives the
// button's number counted from 1 and may be empty.
void UserProjectsWindow::ask(const QString &title, const QString &message,
                             const QStringList &buttons, std::function<void(int)> answered)
{
    if (m_alert)
        m_alert->dismiss();
    // QStringList::value returns an empty string past the end of the list, so a short button list
    // needs no range check.
    m_alert =
        new AlertViewController(QStringLiteral("messageOnly"), localizedString(title), message,
                                buttons.value(0), buttons.value(1), buttons.value(2), 1, 0);
    // The callbacks passed in capture this window, so the guard here protects them all if the
    // window is deleted while the alert is up.
    const QPointer<UserProjectsWindow> alive(this);
    AppDelegate::showModalAlert(m_alert, [alive, answered = std::move(answered)](int button) {
        if (alive && answered)
            answered(button);
    });
}

// A message with a single Ok button, so the button number is dropped and only the optional
// follow-up step runs.
void UserProjectsWindow::tellModal(const QString &title, const QString &message,
                                   std::function<void()> dismissed)
{
    ask(title, message, {QStringLiteral("Ok")}, [dismissed = std::move(dismissed)](int) {
        if (dismissed)
            dismissed();
    });
}

// Rebuilds the whole list from m_rows. Row widgets from before are gone afterwards, so a pointer
// to one must not be kept unguarded across this call.
void UserProjectsWindow::showRows()
{
    m_list->clear();
    for (const SharingRules::ProjectRow &row : m_rows) {
        auto *item = new QListWidgetItem(m_list);
        QWidget *view = nullptr;
        // The same condition picks the height in layOutRows, where a card view goes back to the
        // hook that made it; change both together. Without the hook a record becomes one line, for
        // instance \"Dusk  ·  May 3\" from the text Dusk and the published value May 3.
        if (row.isRecord() && m_hooks.cards)
            view = m_hooks.cards->createCard(row, m_list->viewport());
        else
            view = headingView(row.isRecord() && !row.published.isEmpty()
                                   ? row.text + QStringLiteral("  ·  ") + row.published
                                   : row.text,
                               m_list->viewport());
        m_list->setItemWidget(item, view);
    }
    layOutRows();
}

// Each row's height is its view's, laid out for the list's width.
void UserProjectsWindow::layOutRows()
{
    // Kept at 1 or more, so that a card is never laid out for a zero width.
    const int width = std::max(1, m_list->viewport()->width());
    // Stops at the shorter of the two, so neither the list nor m_rows is read past its end.
    for (int row = 0; row < m_list->count() && row < int(m_rows.size()); ++row) {
        QListWidgetItem *item = m_list->item(row);
        QWidget *view = m_list->itemWidget(item);
        const bool card = m_rows[std::size_t(row)].isRecord() && m_hooks.cards;
        // A heading takes a fixed 44 pixels, while a card reports the height it needs at this
        // width.
        const int height = card ? m_hooks.cards->layOutCard(view, width) : kHeadingHeight;
        item->setSizeHint(QSize(width, height));
    }
}

void UserProjectsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The size hints are plain numbers stored in the items and do not follow the window, so they
    // are worked out again for the new width.
    layOutRows();
}

void UserProjectsWindow::setHighlighted(int row, bool highlighted)
{
    // Headings and rows drawn without the card hook have no highlight, and an index out of range
    // is ignored.
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[std::size_t(row)].isRecord()
        || !m_hooks.cards)
        return;
    if (QWidget *card = rowView(row)) {
        m_hooks.cards->setHighlighted(card, highlighted);
        // repaint() draws at once instead of waiting for the event loop, so the highlight is
        // visible before a question comes up.
        card->repaint();
    }
}

// Empties the list, then fills it in two steps: first the projects, then projects and invitations
// together. The second request is sent only after the first succeeded, so a failure of the first
// leaves the list empty, and a failure of the second leaves the projects on show.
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
            // A lost connection is tested first because it has its own message; other failures
            // name the support address.
            if (projects.status() == ServiceReply::Status::TransportError) {
                tellModal(kMyProjects, SignIn::connectionFailedMessage());
                return;
            }
            if (!projects.isSuccess()) {
                tellModal(kMyProjects,
                          SignIn::pleaseContact(QStringLiteral("Unable to get the projects list "
                                                               "at this time, please contact "),
                                                m_settings.supportAddress));
                return;
            }
            m_rows = SharingRules::projectRows(projects);
            showRows();
            m_service.call(ServiceOperation::getUnacceptedInvitations, values, this,
                           [this, projects](const ServiceReply &invitations) {
                               if (invitations.status() == ServiceReply::Status::TransportError) {
                                   tellModal(kGetInvites, SignIn::connectionFailedMessage());
                                   return;
                               }
                               if (!invitations.isSuccess()) {
                                   tellModal(kGetInvites,
                                             SignIn::pleaseContact(
                                                 QStringLiteral("Unable to get the invites list "
                                                                "at this time, please contact "),
                                                 m_settings.supportAddress));
                                   return;
                               }
                               // Built again from both replies rather than appended to. The
                               // projects reply was captured by value for this, since the outer
                               // callback has returned by now.
                               m_rows = SharingRules::projectRows(projects, &invitations);
                               showRows();
                           });
        });
}

void UserProjectsWindow::selectRow(int row)
{
    // A heading can be clicked like any other row but stands for nothing, so its selection is
    // taken back.
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[std::size_t(row)].isRecord()) {
        m_list->clearSelection();
        return;
    }
    // The version reply may arrive after the list does; until it reports an update, rows can be
    // chosen normally.
    if (m_appUpdatesAvailable) {
        m_list->clearSelection();
        ask(QStringLiteral("App Update"),
            localizedString(
                QStringLiteral("An update is available for the app. You must update before "
                               "proceeding.")),
            {localizedString(QStringLiteral("OK"))}, {});
        return;
    }
    // Marks the row before the question appears, so that the user sees which project it is about.
    setHighlighted(row, true);
    // The record is kept by value and its card by pointer: the list may be
    // rebuilt while the question is up.
    const SharingRules::ProjectRow record = m_rows[std::size_t(row)];
    const QPointer<QWidget> card = rowView(row);
    // Used by both questions below whatever the answer. The card pointer is null if the list was
    // rebuilt in the meantime, and then only the selection is cleared.
    const auto unhighlight = [this, card] {
        if (card && m_hooks.cards) {
            m_hooks.cards->setHighlighted(card, false);
            card->repaint();
        }
        // The list signals changes of selection only, so without this a second click on the same
        // row would do nothing.
        m_list->clearSelection();
    };
    if (record.kind == SharingRules::ProjectRow::Kind::Invitation) {
        ask(kAcceptInvitation,
            localizedString(
                QStringLiteral("Do you want to accept the invitation and download this project?")),
            {QStringLiteral("Yes"), QStringLiteral("Reject"), QStringLiteral("Cancel")},
            [this, record, unhighlight](int button) {
                unhighlight();
                // Buttons count from 1 in the order given: 1 accepts, 2 rejects, and Cancel sends
                // nothing.
                if (button == 1 || button == 2)
                    answerInvitation(record, button == 1);
            });
        return;
    }
    ask(QStringLiteral("Download Project"),
        localizedString(QStringLiteral("Are you sure you want to download this project?")),
        {QStringLiteral("Yes"), QStringLiteral("No")}, [this, record, unhighlight](int button) {
            // Any answer but Yes leaves the project alone and only takes the highlight away.
            if (button == 1)
                download(record);
            unhighlight();
        });
}

void UserProjectsWindow::download(const SharingRules::ProjectRow &row)
{
    // One download at a time, and none without a way to ask for the path.
    if (m_downloading || !m_hooks.choosePath)
        return;
    // The project's title becomes the file name, so Dusk is suggested as Dusk.qmkiv; characters
    // not allowed in file names are removed first.
    const QString suggested = TextHelpers::stringByStrippingIllegalFileNameCharacters(row.text)
                              + QStringLiteral(".qmkiv");
    // The indicator runs from the question where to save; a cancelled question stops it.
    m_spinner->startAnimation();
    const QPointer<UserProjectsWindow> alive(this);
    m_hooks.choosePath(suggested, [this, alive, story = row.storyUUID](const QString &path) {
        // The path may come back later, so both conditions are tested again. The guard has to be
        // tested first, because reading m_downloading needs a living window.
        if (!alive || m_downloading)
            return;
        if (path.isEmpty()) {
            m_spinner->stopAnimation();
            return;
        }
        // Set from here until the queued step after the end, which is what makes the checks above
        // refuse a second download.
        m_downloading = std::make_unique<ProjectDownload>(m_service, m_account, m_settings);
        connect(m_downloading.get(), &ProjectDownload::progressChanged, this,
                &UserProjectsWindow::tell);
        connect(m_downloading.get(), &ProjectDownload::finished, this,
                [this](const SyncOutcome &outcome) {
                    // Every end empties the text, stops the indicator and is told in an alert.
                    tell(QString());
                    m_spinner->stopAnimation();
                    emit busyChanged(false);
                    if (!outcome.message.isEmpty())
                        tellModal(outcome.title, outcome.message);
                    // The download object is still emitting finished here, so destroying it now
                    // would pull it away from under its own signal. The queued call releases it
                    // once control is back in the event loop, and is dropped if the window is gone
                    // by then.
                    QMetaObject::invokeMethod(
                        this,
                        [this, ok = outcome.ok] {
                            m_downloading.reset();
                            // A failed download changes nothing in the list, so it is read again
                            // only after success.
                            if (ok)
                                refreshProjects();
                        },
                        Qt::QueuedConnection);
                });
        // Sent before the start, so that busyChanged(true) precedes busyChanged(false) even if the
        // download ends at once.
        emit busyChanged(true);
        m_downloading->download(story, path, m_hooks.isShownInWindow);
    });
}

// Sends the answer to the service and acts only on its reply. The invitation is captured by value,
// because the caller's record lives in an alert callback that may be gone when the reply arrives.
void UserProjectsWindow::answerInvitation(const SharingRules::ProjectRow &invitation, bool accept)
{
    const QString title = accept ? kAcceptInvitation : kRejectInvitation;
    m_service.call(
        accept ? ServiceOperation::acceptInvitation : ServiceOperation::rejectInvitation,
        {{QStringLiteral("QMK4WritingPartnerID"), invitation.writingPartnerID},
         {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
         {QStringLiteral("QMKStoryUUID"), invitation.storyUUID}},
        this, [this, invitation, accept, title](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                tellModal(title, SignIn::connectionFailedMessage());
                return;
            }
            if (!reply.isSuccess()) {
                tellModal(title, SignIn::pleaseContact(
                                     accept ? QStringLiteral("Unable to accept the invitation at "
                                                             "this time, please contact ")
                                            : QStringLiteral("Unable to reject the invitation at "
                                                             "this time, please contact "),
                                     m_settings.supportAddress));
                return;
            }
            if (accept) {
                // The download waits for the alert to be answered, so the question where to save
                // does not compete with it. The rows stay as they are here; a successful download
                // reads them again.
                tellModal(title,
                          localizedString(QStringLiteral(
                              "The invitation has been accepted and the project will "
                              "now be downloaded.")),
                          [this, invitation] { download(invitation); });
                return;
            }
            // No new request is needed after a rejection: the row is taken out of m_rows locally,
            // and the list is redrawn only if one was found.
            tellModal(title, localizedString(QStringLiteral("The invitation has been rejected.")),
                      [this, invitation] {
                          // By its identity: the list may have been read again meanwhile.
                          if (SharingRules::removeInvitation(m_rows, invitation.storyUUID,
                                                             invitation.writingPartnerID))
                              showRows();
                      });
        });
}
