/*
 * Drives the launch steps as a chain of callbacks that ends in m_finished with the open store or
 * in m_quit. start() goes straight to openAt() when a file is found, and otherwise through the
 * alert and chooseFolder(). A failed open can lead back to chooseFolder(), so the loop lasts until
 * a file opens or the user gives up.
 */
#include "MasterFileSetup.h"

#include "app/MasterFileLocation.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"

#include <QTimer>

MasterFileSetup::MasterFileSetup(MasterFileLocation &location, FolderChooser &chooser,
                                 MasterSetupPrompts &prompts, QObject *parent)
    : QObject(parent), m_location(location), m_chooser(chooser), m_prompts(prompts),
      m_startFolder(location.defaultFolder())
{
}

MasterFileSetup::~MasterFileSetup() = default;

void MasterFileSetup::start(Finished finished, Quit quit)
{
    m_finished = std::move(finished);
    m_quit = std::move(quit);
    const QString found = m_location.locate();
    if (!found.isEmpty()) {
        openAt(found, false);
        return;
    }
    m_prompts.showSetUpAlert([this] { chooseFolder(); });
}

void MasterFileSetup::chooseFolder()
{
    m_chooser.chooseFolder(m_startFolder, [this](const QString &folder) {
        if (folder.isEmpty()) {
            if (m_quit)
                m_quit();
            return;
        }
        const QString path = m_location.useFolder(folder);
        m_prompts.showProgress();
        // With this object as the timer's context, the call is dropped if the object is deleted
        // during the wait.
        QTimer::singleShot(m_creationDelay, this, [this, path] { openAt(path, true); });
    });
}

void MasterFileSetup::openAt(const QString &path, bool chosen)
{
    QString reason;
    std::unique_ptr<MasterData> store = MasterFileLocation::open(path, &reason);
    // Closed before the outcome is handled, so a failure prompt does not appear beside the
    // progress window.
    if (chosen)
        m_prompts.closeProgress();
    if (!store) {
        failed(path, reason);
        return;
    }
    if (m_finished)
        m_finished(std::move(store), chosen);
}

void MasterFileSetup::failed(const QString &path, const QString &reason)
{
    // The path goes in as an argument, not as the format, so a percent sign in it is harmless.
    logLine("Error: %s", qUtf8Printable(QStringLiteral("%1: %2").arg(path, reason)));
    m_prompts.showOpenFailure(path, reason, [this](bool chooseAnother) {
        if (chooseAnother) {
            chooseFolder();
            return;
        }
        if (m_quit)
            m_quit();
    });
}
