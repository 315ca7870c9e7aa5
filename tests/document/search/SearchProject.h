#pragma once

#include "DocumentFixture.h"

#include <QString>

#include <functional>

class Document;
class ProjectSession;
class SearchWindow;
class Story;

// The keys of a new single-story project with its beat sheet and board, for
// the fixtures' SQL.
struct ProjectKeys {
    QString story;
    QString beatSheet;
    QString section;
    QString board;
    QString characterType;
};

// A project window on a new single-story project to which sql (given the
// project's keys) added its rows before it opened.
class SearchProject
{
public:
    SearchProject(const QString &name, const std::function<QString(const ProjectKeys &)> &sql);

    DocumentFixture fixture;
    QString path;
    ProjectKeys keys;
    Document *document = nullptr;

    Story &project() const;
    ProjectSession &session() const;
    // A search window opened through Edit > Find/Replace.
    SearchWindow *openWindow() const;
    // One column of the file, read by a connection of its own.
    QString value(const QString &sql) const { return fileValue(path, sql); }
};

// A row of every kind that holds "amber" in every searched field, and in one
// annotation of each family: a hit for every field code but those of the
// scene dates (59, 60) and the attachment title (86). Besides: a second
// character (sort order 2, written first) with "amber" in its description
// and wants, a scene card "amber waiting" in the holding area of the board,
// one "amber elsewhere" on another board, and a logline "amber foreign" of
// another story.
QString everyFieldSql(const ProjectKeys &keys);
