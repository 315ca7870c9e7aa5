#pragma once

#include "../core/ProjectFixture.h"

#include "interchange/FinalDraftImport.h"
#include "interchange/ScriptExportModel.h"

#include "core/RecordAccessor.h"

#include <QMap>

class BeatSheet;
class Board;
class BoardEntity;
class BoardSequence;

// A project file holding the script of a model on one board: the story's kind
// codes, a beat sheet, a board, the acts and sections of the model's cards,
// the characters and locations, and per card its board entity, scene card,
// active version and paragraphs. Cards lie left to right in model order.
// Without cards only the board, its columns and the kind codes are made: a
// new project to import into.
struct ScriptProject {
    ProjectFixture fixture;
    std::shared_ptr<BeatSheet> beatSheet;
    std::shared_ptr<Board> board;
    QMap<qint64, QString> sectionOfPage;   // the column of each card's page

    explicit ScriptProject(const ScriptExportModel &model, bool withCards = true);
    Story &story() { return *fixture.story; }

    // Gives the beat sheet a style of four acts on a scale of 110 pages, with
    // board sections A 1-11 and B 12-24 (act I), C 25-39 and D 40-54 (IIA),
    // E 55-69 and F 70-84 (IIB) and G 85-110 (III).
    void giveBeatSheetAStyle();

    // The board's script as the exports read it.
    ScriptExportModel exportModel();
};

// The board layout of a ScriptProject: page p lies at p / 1000 of the width,
// in the column that sectionOfPage gives it, every act at 0.1 of the height.
class PageColumnLayout : public ImportBoardLayout
{
public:
    explicit PageColumnLayout(ScriptProject &project) : m_project(project) {}
    bool pageCountChangedAnswers = true;
    int pageCountChanges = 0;

    bool pageCountChanged(BeatSheet &, ChangeContext &) override
    {
        ++pageCountChanges;
        return pageCountChangedAnswers;
    }
    float leftPercentageForPageNumber(qint64 page) override { return float(page) / 1000; }
    float topPercentageForAct(const QString &) override { return 0.1f; }
    QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y) override;

private:
    ScriptProject &m_project;
};

// The board layout the project window gives the import, over a ScriptProject
// whose beat sheet has a style: left edges of style pages, tops of acts, and
// the section and page under a point of the board laid out for the beat
// sheet, configured; a new page count configures the beat sheet and lays the
// board out again.
class BeatSheetBoardLayout : public ImportBoardLayout
{
public:
    explicit BeatSheetBoardLayout(ScriptProject &project);
    ~BeatSheetBoardLayout() override;

    bool pageCountChanged(BeatSheet &beatSheet, ChangeContext &context) override;
    float leftPercentageForPageNumber(qint64 page) override;
    float topPercentageForAct(const QString &actUUID) override;
    QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y) override;

private:
    bool layOut();

    Board &m_board;
    BeatSheet &m_beatSheet;
};

// The Content element of an .fdx file, with the board-entity UUIDs blanked:
// what a round trip through another project must keep.
QByteArray contentWithoutCardIdentities(const QByteArray &fdx);
