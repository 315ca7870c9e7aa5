/*
 * Follows a card's script from typed text to paragraph rows in the project file and back. Text is
 * typed into the script's model, save() writes it as one undoable step, and the rows are then read
 * through the story or compared as a dump of the file's tables. Undo and redo run through the
 * session, not the script, so a test reloads the script before it looks at the text again.
 */
#include "SessionProject.h"
#include "TableDump.h"

#include "core/RecordQueries.h"
#include "platform/StringTable.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "session/ProjectSession.h"
#include "viewmodels/script/ScriptElements.h"
#include "viewmodels/script/SceneScript.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ScriptElements;

namespace {

const QString kCard = QStringLiteral("CARD-1");

struct StoredLine {
    int code;
    QString text;
    qint64 sortOrder;
};

// The card's live paragraphs in the file, in SortOrder order.
std::vector<StoredLine> storedScript(Story &story, const QString &card)
{
    std::vector<StoredLine> lines;
    const auto version = ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, card);
    // A card without an active version gives an empty list, the same as a version without
    // paragraphs.
    if (!version)
        return lines;
    // The text is held by the paragraph rows alone; the version's own XML field stays empty.
    EXPECT_EQ(version->xMLString(), QString());
    RecordList<ScriptVersionParagraph> paragraphs;
    EXPECT_TRUE(ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
        story, version->scriptVersionUUID(), paragraphs));
    for (const auto &paragraph : paragraphs)
        lines.push_back({int(paragraph->paragraphStyle()), paragraph->paragraphText(),
                         paragraph->sortOrder()});
    return lines;
}

// Sends one change per character, as keys would, so that Tab and upper-casing take effect; a whole
// line sent at once is treated as pasted. The end is asked for anew each time because a change
// need not add one character: a tab that picks an element adds none.
void type(SceneScript &script, const QString &text)
{
    for (const QChar c : text)
        script.model().applyChange(int(script.model().text().size()), 0, QString(c));
}

} // namespace

TEST(SceneScript, EachSaveIsOneStepThatUndoesWhole)
{
    SessionProject project;
    const QString empty = tableDump(project.path());
    SceneScript script(*project.session, ScriptModel::Writing::Screenplay);
    ASSERT_TRUE(script.load(kCard));
    EXPECT_TRUE(script.save());                     // nothing typed: nothing written
    EXPECT_FALSE(project.session->canUndo());
    EXPECT_EQ(tableDump(project.path()), empty);

    // The first line starts as a scene heading, Return makes an action line, Tab turns that empty
    // line into a character name, and the next Return gives dialogue.
    type(script, QStringLiteral("int. house\n\tbob\nHello."));
    // Set up after the typing, so that the count covers the save alone.
    QSignalSpy changed(project.session.get(), &ProjectSession::recordsChanged);
    ASSERT_TRUE(script.save());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).value<RecordChanges>().touches(ScriptVersionParagraph::kTableNumber));
    EXPECT_TRUE(project.session->undoMenuTitle().endsWith(localizedString(QStringLiteral("CHANGESCRIPT"))));
    const std::vector<StoredLine> lines = storedScript(project.story(), kCard);
    ASSERT_EQ(lines.size(), 3u);
    const int codes[] = {kSceneHeading, kCharacter, kDialogue};
    const char *texts[] = {"INT. HOUSE", "BOB", "Hello."};
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(lines[n].code, codes[n]);
        EXPECT_EQ(lines[n].text, QString::fromLatin1(texts[n]));
        EXPECT_EQ(lines[n].sortOrder, qint64(n + 1));
    }
    const QString typed = tableDump(project.path());

    project.session->undo(*project.window);
    // The save that wrote the paragraphs also made the version, so one undo takes both.
    EXPECT_FALSE(ScriptVersion::getActiveScriptVersionForSceneCardUUID(project.story(), kCard));
    EXPECT_FALSE(project.session->canUndo());
    project.session->redo(*project.window);
    EXPECT_EQ(tableDump(project.path()), typed);
}

TEST(SceneScript, RemovedLinesLeaveTheFileAtTheSave)
{
    SessionProject project;
    {
        SceneScript first(*project.session, ScriptModel::Writing::Screenplay);
        ASSERT_TRUE(first.load(kCard));
        type(first, QStringLiteral("INT\nwalks\nruns"));
        ASSERT_TRUE(first.save());
    }
    SceneScript script(*project.session, ScriptModel::Writing::Screenplay);
    ASSERT_TRUE(script.load(kCard));
    // Loading adds an empty line after the last stored one, hence the final line feed.
    EXPECT_EQ(script.model().text(), QStringLiteral("INT\nwalks\nruns\n"));
    // Backspace at the start of "runs" joins it to "walks".
    script.model().applyChange(9, 1, QString());
    // INT and its line feed take 0 to 3 and "walks" 4 to 8, so the character removed at 9 was the
    // line feed between the two lines.
    EXPECT_EQ(storedScript(project.story(), kCard).size(), 3u);     // nothing written yet
    const QString before = tableDump(project.path());
    ASSERT_TRUE(script.save());
    const std::vector<StoredLine> lines = storedScript(project.story(), kCard);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, QStringLiteral("walksruns"));
    EXPECT_EQ(lines[1].sortOrder, 2);

    project.session->undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before);
    ASSERT_TRUE(script.reload());
    EXPECT_EQ(script.model().text(), QStringLiteral("INT\nwalks\nruns\n"));
    EXPECT_FALSE(script.hasPendingChanges());
}

TEST(SceneScript, TrailingEmptyLinesAreNotStored)
{
    SessionProject project;
    SceneScript script(*project.session, ScriptModel::Writing::Prose);
    ASSERT_TRUE(script.load(kCard));
    // The two line feeds at the end make four lines, the last two of them empty.
    type(script, QStringLiteral("One\nTwo\n\n"));
    ASSERT_TRUE(script.save());
    const std::vector<StoredLine> lines = storedScript(project.story(), kCard);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].code, kProse);
    // Loading again and saving without typing writes nothing.
    ASSERT_TRUE(script.reload());
    const QString stored = tableDump(project.path());
    EXPECT_TRUE(script.save());
    EXPECT_EQ(tableDump(project.path()), stored);
}
