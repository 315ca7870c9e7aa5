/*
 * Shows the alerts and the progress window of the first run, handing each answer back through the
 * callback it was given. The alerts keep no state here, while the progress view and its window are
 * held in two members that showProgress() fills and closeProgress() empties. Showing begins by
 * closing, and so does destruction, so at most one progress window is held at a time.
 */
#include "SetupAlerts.h"

#include "controls/AlertViewController.h"
#include "controls/ProgressViewController.h"
#include "platform/StringTable.h"

namespace {

// The whole text is also what localizedString() is asked for, so a change of wording here changes
// the key too.
const QString kSetUpMessage = QStringLiteral(
    "You will now be asked to select the location for your Quillmark! Master Data file.\n\n"
    "This file contains many things that you can configure and that are copied into each new "
    "project.\n\nThis file and all of your project files must be on your local hard drive.\n\n"
    "If your Desktop and Documents folders are on iCloud,\ndo not select them as a location for "
    "this file.\n\nDO NOT SELECT ANY LOCATION THAT IS ON ICLOUD!\n\nIf you do, you will have "
    "problems.");

} // namespace

SetupAlerts::SetupAlerts() = default;

SetupAlerts::~SetupAlerts()
{
    closeProgress();
}

void SetupAlerts::showSetUpAlert(std::function<void()> done)
{
    auto *alert = new AlertViewController(
        QStringLiteral("messageOnly"), localizedString(QStringLiteral("Set Up")),
        localizedString(kSetUpMessage), localizedString(QStringLiteral("Ok")), QString(),
        QString(), 1, 0);
    alert->presentModally([done = std::move(done)](int) { done(); });
}

void SetupAlerts::showOpenFailure(const QString &path, const QString &reason,
                                  std::function<void(bool)> answered)
{
    // The two-argument arg() fills both places in one pass, so a percent sign and digit inside the
    // path is not taken for a place to fill.
    const QString message = localizedString(QStringLiteral("MASTER_FILE_OPEN_FAILED"))
                                .arg(path, reason.isEmpty()
                                               ? localizedString(QStringLiteral("MASTER_FILE_NOT_OPENED"))
                                               : reason);
    auto *alert = new AlertViewController(
        QStringLiteral("masterFileNotOpened"),
        localizedString(QStringLiteral("MASTER_FILE_OPEN_FAILED_TITLE")), message,
        localizedString(QStringLiteral("QUIT")),
        localizedString(QStringLiteral("CHOOSE_ANOTHER_LOCATION")), QString(), 2, 0);
    // Button 2 answers true, to choose another location; whatever else comes back answers false.
    alert->presentModally([answered = std::move(answered)](int button) { answered(button == 2); });
}

void SetupAlerts::showProgress()
{
    closeProgress();
    m_progress = new ProgressViewController(
        QStringLiteral("messageOnly"), localizedString(QStringLiteral("Configure Master Preferences")),
        localizedString(QStringLiteral(
            "Configuring Master Preferences.\nThis process could take several minutes.")));
    m_progressWindow.reset(new ProgressWindowController);
    m_progressWindow->showProgressView(m_progress);
    m_progress->startProgress();
}

// May be called at any time, also twice: both pointers are tested, then emptied. The view stops
// its progress before its window closes.
void SetupAlerts::closeProgress()
{
    if (m_progress)
        m_progress->stopProgress();
    if (m_progressWindow)
        m_progressWindow->close();
    m_progress = nullptr;
    m_progressWindow.reset();
}
