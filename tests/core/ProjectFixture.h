#pragma once

#include "TestSupport.h"

#include "core/Database.h"
#include "core/Story.h"

#include <memory>

// A new project file in a temporary folder: schema created and upgraded, and
// a main story row inserted.
struct ProjectFixture {
    TempFolder folder;
    Database database;
    std::shared_ptr<Story> story;

    explicit ProjectFixture(bool withMainStory = true);
    QString path() const { return folder.path(QStringLiteral("test.qmkiv")); }

    // Gives the main story a publishing date, so that changes are logged.
    void publish();
    int count(const QString &sql);
};
