#pragma once

#include "interchange/ScriptExportModel.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small scripts of each kind of project, as the exports read them from a
// board: a movie, a one-hour and a half-hour TV episode, and a novel.
namespace ScriptFixtures {

ScriptExportModel movie();
ScriptExportModel oneHourEpisode();
ScriptExportModel halfHourEpisode();
ScriptExportModel novel();
// Scenes in forms the reader does not give back as they are.
ScriptExportModel edgeCases();

struct NamedFixture {
    const char *name;
    ScriptExportModel (*model)();
};
// The four kinds of project, and the edge cases after them when asked.
std::vector<NamedFixture> fixtures(bool withEdgeCases);
inline std::string fixtureName(const testing::TestParamInfo<NamedFixture> &info)
{
    return info.param.name;
}

// The golden file of that name in tests/interchange/golden. With the
// environment variable QM_UPDATE_GOLDEN set, compareWithGolden writes the
// actual bytes there instead (review them before committing).
QByteArray golden(const QString &name);
bool compareWithGolden(const QString &name, const QByteArray &actual);

} // namespace ScriptFixtures
