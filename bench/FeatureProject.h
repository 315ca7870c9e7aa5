#pragma once

#include <QString>
#include <QTemporaryDir>

// A project of the size of a two-hour movie, written through the project's
// own record code: a movie series of one story group with 4 member stories,
// 3 boards, 300 scene cards with their character links and board cards (each
// board's cards stand side by side in the member stories' columns),
// script versions holding 5,000 paragraphs in all, 60 story-world objects with
// relationships, 40 set-ups and 40 pay-offs with their links, 1,000 facts,
// notes and tracking entries, and 20 attachments of 100 kB.
//
// Deterministic: every key and every text follows from the seed, so two files
// written with one seed hold the same rows. False when a write failed.
namespace FeatureProject {

struct Counts {
    int sceneCards = 300;
    int paragraphs = 5000;
    int worldObjects = 60;
    int setups = 40;
    int annotations = 1000;
    int attachments = 20;
    int attachmentBytes = 100 * 1024;
    int memberStories = 4;
    int boards = 3;
};

bool write(const QString &path, unsigned seed, const Counts &counts = {});

// The project written once with the benchmarks' seed into a temporary folder,
// which goes with it; a message on stderr when it could not be written.
class TemporaryFile
{
public:
    TemporaryFile();
    const QString &path() const { return m_path; }
    // Another file in the same folder.
    QString besideIt(const QString &name) const { return m_dir.filePath(name); }
    bool written() const { return m_written; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_written = false;
};

} // namespace FeatureProject
