#pragma once

#include "core/Database.h"

#include <QString>

#include <memory>

class Story;

// An open project file: its connection and the project object built on it.
class ProjectFile
{
public:
    ~ProjectFile();
    ProjectFile(const ProjectFile &) = delete;
    ProjectFile &operator=(const ProjectFile &) = delete;

    // Opens the project file at path. In one transaction, which waits for a
    // lock another program holds: checks the file's structure, upgrades an
    // older file to the current schema, checks that its tables are all
    // there, loads the main story and gives it the story settings it lacks,
    // stopping at the first step that fails. A file that cannot be opened is
    // refused with nullptr and a message for the user telling why (missing,
    // not a file, locked, damaged, not a project file, of a newer version,
    // read-only and in need of an upgrade...), and is left byte for byte as it
    // was.
    //
    // A file that this program may not write, or whose folder it may not
    // write in (SQLite keeps its journal there), is opened read-only when it
    // needs no upgrade: isReadOnly() then tells so, with readOnlyNotice() for
    // the user, and every write fails and is logged.
    static std::unique_ptr<ProjectFile> open(const QString &path, QString *errorMessage = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    // The text that tells the user the project cannot be changed; empty for a
    // writable one.
    QString readOnlyNotice() const;

    QString path() const { return m_database.path(); }
    Database &database() { return m_database; }
    // The project object; it keeps the records' caches and statements.
    Story &story() const { return *m_story; }
    const std::shared_ptr<Story> &storyPointer() const { return m_story; }

    // Empties the record caches, finalises every statement of the project
    // object and of its cached member stories, and closes the connection;
    // records still held then have no database. False (logged) when the
    // connection could not be closed. Closing a closed file does nothing.
    bool close();

private:
    ProjectFile() = default;
    QString openFile(const QString &path);
    QString openProject();

    Database m_database;
    std::shared_ptr<Story> m_story;
    bool m_readOnly = false;
};
