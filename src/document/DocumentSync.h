#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Document;
class ProjectFile;
class ProjectSession;
class QToolBar;
class QWidget;
class Story;
class SyncCommands;

// The writing partners' side of one open project: the publish and download
// commands on the window (their questions, progress and reopening), the
// hourly check for partners' changes, and the signed-in user made the owner
// of a project that has no writer.
class DocumentSync final : public QObject
{
    Q_OBJECT

public:
    DocumentSync(Document &document, ProjectFile &file);
    ~DocumentSync() override;

    // The signed-in member's UUID; empty when no one is signed in.
    static QString memberUUID();

    // After a layout: the hourly check runs while the signed-in user shares
    // the story with partners.
    void startChecksWithPartners(Story &story);
    bool hasUpdateCheckTimer() const { return m_checkTimer.isActive(); }
    // Checks for partners' changes while someone is signed in.
    void checkForUpdates();
    // Whether a publish or download run goes on.
    bool isRunning() const;
    // The toolbar's upload and download items; checkNow checks at once.
    void attachToolbar(QToolBar *toolbar, bool checkNow);
    void writingPartnersCommand(QWidget *window);

    // A window of the project, its own or an episode's, follows the session's refusal of
    // edits while a run goes on: the window and its full views take no input (typing in a
    // full view is stored first, so that the run sends it), and the status line says why.
    static void followRefusedEdits(Document &document, ProjectSession &session);

private:
    void ensureOwnerWriter();

    Document &m_document;
    ProjectFile &m_file;
    std::unique_ptr<SyncCommands> m_commands;
    QTimer m_checkTimer;                // runs while partners' changes are checked for
};
