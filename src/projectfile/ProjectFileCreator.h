#pragma once

#include <QString>

#include <functional>
#include <span>

class Database;
class MasterData;
class QObject;
class Story;

// The codes of one kind of new project and the file name proposed for it.
struct NewProjectKind {
    qint64 storyFileType;       // 1 single story, 2 TV series, 3 movie or novel series,
                                // 4 novel by chapter
    qint64 projectType;         // 1 movie, 2 one-hour TV, 3 novel, 4 half-hour TV
    const char *defaultFileName;
};

// Makes a new project file: the schema at the current version, the main story
// row, the copies of the master lists and the story settings, then the
// caller's own further steps.
//
// The file is built under a temporary name beside the chosen one, in one
// transaction, and renamed into place only when it is complete: it appears
// whole or not at all, and a file already at the chosen path stays untouched
// until the new one replaces it. The rename is followed by a sync of the
// folder, so that the new file survives a power loss once it is reported. A
// creation stopped part way leaves its temporary file; the next creation of
// the same path removes it. Every failure is reported in the result, with
// the cause for the user (a locked, damaged or unreadable master file, a
// full disk); SQLite's own texts go to the log.
class ProjectFileCreator
{
public:
    struct Request {
        QString path;               // the new file; a file there is replaced on success
                                    // unless replaceExisting is false
        bool replaceExisting = true;    // false: a file at path is kept and the creation fails
        QString masterDataPath;     // the master data file whose lists are copied
        qint64 storyFileType = 1;
        qint64 projectType = 1;
        QString title;              // empty: the file name without its extension
        // The caller's further steps on the new project (owner row, first
        // logline, first story group or beat sheet), run last on the creating
        // thread, inside the same transaction; false fails the creation.
        std::function<bool(Story &project, MasterData &masterData)> completeProject;
        // Runs on the creating thread once the tables exist; tests plant
        // faults with it.
        std::function<void(Database &database)> schemaCreated;
    };

    // A step to show on the please-wait panel: the string-table key of its
    // label and, for the copies of the master lists, their step number from 1
    // to ProjectSeeding::kStepCount (0 for a step that moves no bar).
    struct Progress {
        QString labelKey;
        int copyStep = 0;
    };

    struct Result {
        bool ok = false;
        QString path;
        QString message;            // for the user, when !ok
    };

    using ProgressHandler = std::function<void(const Progress &progress)>;
    using FinishedHandler = std::function<void(const Result &result)>;

    // Creates the file on the calling thread, which uses the master data file
    // through a store of its own.
    static Result create(const Request &request, const ProgressHandler &progress = {});

    // Runs create() on a worker thread. The progress steps, in order, and then
    // the result are posted to the main thread, where the handlers run; none
    // runs once receiver, an object of the main thread, is destroyed.
    //
    // Without an application object nothing could be posted: then nothing is
    // started, finished runs at once with the failure, and false is returned.
    static bool createInBackground(const Request &request, QObject *receiver,
                                   ProgressHandler progress, FinishedHandler finished);

    // Runs work through the application's background runner as
    // createInBackground() runs create(): the progress steps it reports and
    // then its result are posted to the main thread, to receiver while it
    // lives. Shared by the other ways of making a project file.
    using Work = std::function<Result(const ProgressHandler &progress)>;
    static bool runInBackground(Work work, QObject *receiver, ProgressHandler progress,
                                FinishedHandler finished);

    // The nine kinds of new project, and the file name proposed for a pair of
    // codes ("" for a pair that is none of them).
    static std::span<const NewProjectKind> newProjectKinds();
    static QString defaultFileName(qint64 storyFileType, qint64 projectType);
};
