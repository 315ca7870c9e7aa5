/*
 * Checks the plain records an import gathers: their defaults, their change marks, the ids given to
 * new entries and the tagged, scrambled texts made from them. The tests work on values in memory
 * and share no state.
 */
#include "interchange/ImportRecords.h"

#include "core/TextScrambler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

TEST(ImportRecords, DefaultsAndCopy)
{
    EXPECT_EQ(ScriptImportScene().includedFlag, 1);
    XMLScriptParagraph paragraph;
    paragraph.text = u"x"_s;
    paragraph.boardEntityUUID = u"e"_s;
    const XMLScriptParagraph copy = paragraph.copy();
    EXPECT_EQ(copy.text, u"x"_s);
    EXPECT_TRUE(copy.boardEntityUUID.isEmpty());
}

TEST(ImportRecords, ElementSettersMarkOnlyChanges)
{
    ScriptImportScriptElement element;
    element.setLeftIndent(0);
    // Qt compares an empty string and a null one as equal, so this marks nothing whichever of the
    // two the field starts with.
    element.setElementType(u""_s);
    EXPECT_FALSE(element.isDirty());
    element.setLeftIndent(1.5f);
    EXPECT_TRUE(element.isDirty());
    EXPECT_TRUE(element.leftIndentIsDirty());
    EXPECT_FALSE(element.rightIndentIsDirty());

    ScriptImportScriptElement other;
    other.setRightIndent(std::nanf(""));      // not comparable: a change
    EXPECT_TRUE(other.rightIndentIsDirty());
}

TEST(ImportRecords, HolderSeedsDefaultsOnlyWithoutGivenElements)
{
    // Five elements come with the default constructor alone; passing lists, even empty ones,
    // leaves the elements as given.
    EXPECT_EQ(PDFParsedScript().elements.size(), 5);
    const PDFParsedScript given({ScriptImportScene()}, {}, {}, 12, {u"3"_s});
    EXPECT_TRUE(given.elements.isEmpty());
    EXPECT_EQ(given.pageCount, 12);
    EXPECT_EQ(given.scenes.size(), 1);
    EXPECT_EQ(given.endOfActPages, QStringList{u"3"_s});
}

// New ids follow the last entry's id, which need not be the count.
TEST(ImportRecords, NextIdsFollowTheLastEntry)
{
    PDFParsedScript results({}, {}, {}, 0, {});
    EXPECT_EQ(results.nextSceneID(), 1);
    EXPECT_EQ(results.nextScriptPartID(), 1);
    ScriptImportScene scene;
    scene.sceneID = 41;
    results.scenes.append(scene);
    ScriptImportScriptPart part;
    part.scriptPartID = 7;
    results.scriptParts.append(part);
    // The single entry has id 41, so the next is 42, where counting the entries would give 2.
    EXPECT_EQ(results.nextSceneID(), 42);
    EXPECT_EQ(results.nextScriptPartID(), 8);
}

TEST(ImportRecords, TaggedTextsScrambleTheirBodies)
{
    const PDFElement element{3, 180, 432, 1};
    EXPECT_EQ(element.taggedBody(),
              u"<ELEMENTTYPE>3</ELEMENTTYPE><LEFTINDENT>180.000000</LEFTINDENT>"
              "<MAXRIGHTPOSITION>432.000000</MAXRIGHTPOSITION><SPACEBEFORE>1</SPACEBEFORE>"_s);
    const QString wrapped = element.encryptedPDFElement();
    ASSERT_TRUE(wrapped.startsWith(u"<PDFELEMENT>"_s) && wrapped.endsWith(u"</PDFELEMENT>"_s));
    // Cuts off the 12 characters of the opening tag and the 13 of the closing one, 25 together;
    // the check above makes sure that both are there first.
    EXPECT_EQ(TextScrambler::stringWithDecryption(wrapped.mid(12, wrapped.size() - 25)),
              element.taggedBody());

    ScriptImportScene scene;
    scene.sceneID = 2;
    scene.slug = u"S"_s;
    const QString text = scene.encryptedScriptImportScene();
    // The same cut with tags of 19 and 20 characters, 39 together.
    EXPECT_TRUE(TextScrambler::stringWithDecryption(text.mid(19, text.size() - 39))
                    .startsWith(u"<SCENEID>2</SCENEID><SCENENUMBER></SCENENUMBER>"_s));
}

} // namespace
