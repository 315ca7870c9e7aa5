#include "viewmodels/editors/AttachmentFiles.h"
#include "viewmodels/editors/PopupPlacement.h"

#include <gtest/gtest.h>

namespace {

// Names the desktop would run rather than show are asked about first,
// whichever separators and case they were stored with.
TEST(AttachmentFiles, ExecutableNamesAreTold)
{
    struct Case {
        const char *name;
        bool executable;
    };
    const Case cases[] = {
        {"run.sh", true},
        {"C:\\Tools\\SETUP.EXE", true},
        {"folder/launch.desktop", true},
        {"installer.msi", true},
        {"script.PY", true},
        {"photo.jpg", false},
        {"notes.txt", false},
        {"archive", false},
        {"sh", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttachmentFiles::isExecutableName(QString::fromLatin1(c.name)), c.executable);
    }
}

// Nothing written out in this run can be read back.
TEST(AttachmentFiles, OnlyFilesOfThisRunAreKnown)
{
    AttachmentFiles::forgetExports();
    EXPECT_TRUE(AttachmentFiles::exportedPath(QStringLiteral("any")).isEmpty());
    EXPECT_TRUE(AttachmentFiles::decodedPicture(QByteArray("not a picture")).isNull());
}

// The attachment editor's resize keeps 354 x 318 times the zoom; the note
// editor's minimum does not follow the zoom.
TEST(AttachmentFiles, AttachmentEditorMinimumFollowsTheZoom)
{
    EXPECT_EQ(PopupPlacement::resizeMinimum(PopupPlacement::attachmentKind(), 1.5f),
              QSizeF(531, 477));
    EXPECT_EQ(PopupPlacement::resizeMinimum(PopupPlacement::attachmentKind(), 1.0f),
              QSizeF(354, 318));
    EXPECT_EQ(PopupPlacement::resizeMinimum(PopupPlacement::noteKind(), 1.5f), QSizeF(284, 197));
}

} // namespace
