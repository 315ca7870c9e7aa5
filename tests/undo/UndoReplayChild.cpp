// A helper program for the undo tests: replays one undo text into a project
// file and can stop part way, so that the test kills it there.
//
//   qm_undo_replay_child <project file> <undo text file> <rows>
//
// With rows > 0 it writes "stopped" to standard output when the replay
// changes its rows-th row, before that row is written, and waits there until
// it is killed. With rows 0 it replays the whole text and exits with 0 when
// the replay changed something.

#include "RecordingViewEffects.h"

#include "core/Story.h"
#include "projectfile/ProjectFile.h"
#include "undo/UndoReplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

namespace {

struct Stop {
    long rows = 0;
    long seen = 0;
};

void rowChanged(void *context, int, const char *, const char *, sqlite3_int64)
{
    auto *stop = static_cast<Stop *>(context);
    if (++stop->seen != stop->rows)
        return;
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    for (;;)
        pause();
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QFile textFile(QString::fromLocal8Bit(argv[2]));
    if (!textFile.open(QIODevice::ReadOnly))
        return 3;
    const QString text = QString::fromUtf8(textFile.readAll());
    std::unique_ptr<ProjectFile> file = ProjectFile::open(QString::fromLocal8Bit(argv[1]));
    if (!file)
        return 4;
    Stop stop{std::atol(argv[3]), 0};
    sqlite3_update_hook(file->database().handle(), &rowChanged, &stop);
    RecordingViewEffects view;
    UndoReplay replay(file->story(), file->story(), view);
    const bool changed = !replay.processDataChange(text, UndoReplay::Source::Undo).isEmpty();
    file->close();
    return changed ? 0 : 1;
}
