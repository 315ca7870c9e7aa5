#pragma once

#include "SessionProject.h"

#include "session/ComparableFollower.h"

#include <gtest/gtest.h>

// Whether the follower holds what the same follower built on the file opened
// afresh holds: its snapshot's lines against the fresh one's, the first line
// where they part said.
inline ::testing::AssertionResult holdsWhatTheFileHolds(const SessionProject &project,
                                                        const ComparableFollower &follower)
{
    SessionProject::Afresh fresh = project.afresh();
    const std::unique_ptr<QObject> built = follower.buildOn(*fresh.session);
    const auto *again = dynamic_cast<const ComparableFollower *>(built.get());
    if (!again)
        return ::testing::AssertionFailure() << "the follower was not built on the file opened afresh";
    const QStringList shown = follower.snapshot();
    const QStringList read = again->snapshot();
    if (shown == read)
        return ::testing::AssertionSuccess();
    for (qsizetype line = 0; line < std::max(shown.size(), read.size()); ++line) {
        const QString held = line < shown.size() ? shown.at(line) : QStringLiteral("(nothing)");
        const QString afresh = line < read.size() ? read.at(line) : QStringLiteral("(nothing)");
        if (held != afresh)
            return ::testing::AssertionFailure() << "line " << line << ": holds \"" << held.toStdString()
                                                 << "\", afresh \"" << afresh.toStdString() << "\"";
    }
    return ::testing::AssertionFailure();
}
