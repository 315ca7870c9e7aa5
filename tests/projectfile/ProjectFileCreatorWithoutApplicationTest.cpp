// A program with no application object: nothing could bring a background
// creation's result back to it.

#include "platform/StringTable.h"
#include "projectfile/ProjectFileCreator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <optional>

TEST(ProjectFileCreatorWithoutApplication, RefusesToStartAndSaysWhy)
{
    // The premise of the test: with an application object in the program the refusal would not be
    // due.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QTemporaryDir folder;
    ProjectFileCreator::Request request;
    request.path = folder.filePath(QStringLiteral("New.qmkiv"));
    request.masterDataPath = folder.filePath(QStringLiteral("master.qmkma"));

    std::optional<ProjectFileCreator::Result> result;
    // No event is processed in this test, so the callback must have run by the time the call
    // returns.
    EXPECT_FALSE(ProjectFileCreator::createInBackground(
        request, nullptr, {}, [&result](const ProjectFileCreator::Result &done) { result = done; }));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->message.contains(
        localizedString(QStringLiteral("PROJECT_CREATION_NEEDS_APPLICATION"))))
        << qPrintable(result->message);
    // Lets the pool run dry before looking for the file; a creation started in spite of the
    // refusal could otherwise go unnoticed.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFileInfo::exists(request.path));
}
