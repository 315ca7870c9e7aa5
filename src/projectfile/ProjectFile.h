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

    // Opens the project file at path: upgrades an older file to the current
    // schema, loads the main story and gives it the story settings it lacks,
    // all in one transaction. A missing file, a file that is not a project
    // file or is of a newer version, and a failed upgrade are refused with
    // nullptr and a message for the user; the file is then left as it was.
    static std::unique_ptr<ProjectFile> open(const QString &path, QString *errorMessage = nullptr);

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
    QString openProject();

    Database m_database;
    std::shared_ptr<Story> m_story;
};
