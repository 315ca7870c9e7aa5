#pragma once

// The project of the board benchmarks: one board of a four-act beat sheet
// holding 300 scene cards (260 on the board, the rest in the holding area),
// 20 sequences, 30 labels and 20 filter entities, written once per run
// through the record code into a temporary file.

#include <QString>

namespace BoardBenchProject {

inline constexpr int kSceneCards = 300;
inline constexpr int kOnBoard = 260;        // the rest wait in the holding area
inline constexpr int kSequences = 20;
inline constexpr int kLabels = 30;
inline constexpr int kFilters = 20;
inline constexpr int kActs = 4;
inline constexpr int kSectionsPerAct = 2;
inline constexpr int kPagesPerSection = 10;
inline constexpr qint64 kBoardWidth = 2000;
inline constexpr qint64 kBoardHeight = 880;

QString boardUUID();
QString beatSheetUUID();
// The key of row i of a kind ("e0000000" board entities, "5e000000" board
// sections, ...).
QString key(const char *kind, int i);
// The project file, made on first use.
QString path();

} // namespace BoardBenchProject
