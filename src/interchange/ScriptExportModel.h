#pragma once

#include "core/EntityType.h"
#include "core/ScriptStyle.h"

#include <QList>
#include <QString>
#include <QStringList>

// The script of one board as the exports read it: plain values, gathered from
// the project once (ProjectScriptSource) or built by hand in tests, so that the
// writers never touch the database and can never change the project.

// Project kind codes of a story row.
namespace ProjectTypeCode {
constexpr int Movie = 1;
constexpr int OneHourTV = 2;
constexpr int Novel = 3;
constexpr int HalfHourTV = 4;
inline bool isTV(int projectType) { return projectType == OneHourTV || projectType == HalfHourTV; }
} // namespace ProjectTypeCode

namespace StoryFileKind {
constexpr int SingleStory = 1;
constexpr int NovelByChapter = 4;
} // namespace StoryFileKind

constexpr int kSceneCardEntityType = int(entityCode(EntityType::SceneCard));

struct ExportParagraph {
    int style = 0;
    QString text;
};

// A scene card with its active script version's live paragraphs in SortOrder.
struct ExportScene {
    QString sceneHeading;
    QString description;
    bool hasActiveVersion = false;
    QList<ExportParagraph> paragraphs;

    bool hasScript() const { return hasActiveVersion && !paragraphs.isEmpty(); }
};

// One object on the board itself: a board entity (of any entity type) or a
// sequence. The section, act and chapter are resolved here: a section or act
// that finds no record gives empty texts.
struct ExportBoardObject {
    enum class Kind { Entity, Sequence };
    Kind kind = Kind::Entity;

    QString boardEntityUUID;
    int entityType = 0;
    qint64 pageNumber = 0;

    QString sectionUUID;         // beatBoardSectionUUID: a board section or a member story
    QString sectionTitle;        // the board section's title
    QString actUUID;             // the section's act; empty when it has none
    QString actTitle;
    QString chapterTitle;        // the member story named by sectionUUID

    ExportScene scene;           // entity type 7
    QList<ExportScene> sequenceScenes; // a sequence's scene cards in link order

    bool isSceneCard() const { return kind == Kind::Entity && entityType == kSceneCardEntityType; }
};

struct ScriptExportModel {
    int projectType = ProjectTypeCode::Movie;
    int storyFileType = StoryFileKind::SingleStory;
    int writingStyle = 1;        // 1 screenplay, 2 manuscript
    QString title;

    QStringList characterNames;  // live characters in table order, duplicates kept
    QStringList locationTitles;  // live scene locations in table order

    // The board's placed entities and sequences in reading order.
    QList<ExportBoardObject> objects;
};
