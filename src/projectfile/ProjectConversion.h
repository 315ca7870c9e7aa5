#pragma once

#include "projectfile/ProjectFileCreator.h"

#include <QString>

#include <functional>

class Database;
class QObject;

// Turns a project file of the previous major version (the old file: a SQLite
// database of the old tables Screenplay, Logline, Beat, Character, SceneCard
// and the rest) into a new project file of the project type.
//
// The new file is made as a new project is made (schema, main story row,
// master lists, story settings) and then filled from the old file, table by
// table, through the record classes; the scene cards are placed on a board of
// the converted beat sheet. Everything happens in the creation's one
// transaction on a file under a temporary name, which is renamed into place
// only when the whole conversion succeeded: a conversion that fails leaves
// nothing new behind. The old file is opened read-only and never changed. A
// file already at the new path is kept, and the conversion refused, unless the
// caller asks for it to be replaced.
class ProjectConversion
{
public:
    struct Request {
        QString oldPath;
        QString path;               // the new file; see newPathForOldPath()
        QString masterDataPath;     // the master data file whose lists seed the new file
        qint64 projectType = 1;     // 1 movie, 2 one-hour TV, 3 novel, 4 half-hour TV
        bool replaceExisting = false;
        // Runs on the converting thread once the new file's tables exist;
        // tests plant faults with it.
        std::function<void(Database &database)> schemaCreated;
    };

    using Progress = ProjectFileCreator::Progress;
    using Result = ProjectFileCreator::Result;
    using ProgressHandler = ProjectFileCreator::ProgressHandler;
    using FinishedHandler = ProjectFileCreator::FinishedHandler;

    // Converts on the calling thread, with connections of its own to the old,
    // the new and the master data file. The progress steps are the creation's
    // and then one per converted group of tables (string-table keys
    // "CONVERTING..."). Every failure is reported in the result with a message
    // for the user; SQLite's texts go to the log.
    static Result convert(const Request &request, const ProgressHandler &progress = {});

    // Runs convert() on the thread pool; the progress steps and the result are
    // posted to the main thread as ProjectFileCreator::createInBackground does.
    static bool convertInBackground(const Request &request, QObject *receiver,
                                    ProgressHandler progress, FinishedHandler finished);

    // Whether a dropped file is an old project file (extension "qmksf" in any
    // case), and the new file proposed for it: the same path with the
    // extension "qmkiv".
    static bool isOldProjectPath(const QString &path);
    static QString newPathForOldPath(const QString &oldPath);

    // Where a converted scene card lies on the converted board, as fractions of
    // the board's width and height, from the old card's fractions. A card at
    // 0 moves 5 points in; no card starts less than its 250-point width and an
    // 8-point margin from the right edge. On a board without width (height)
    // the old fraction is kept.
    struct CardPlace {
        float left = 0;
        float top = 0;
    };
    static CardPlace cardPlaceOnConvertedBoard(qint64 boardWidth, qint64 boardHeight,
                                               double oldHorizontal, double oldVertical);
};
