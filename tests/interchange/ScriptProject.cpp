/*
 * Turns a script model into a real project in a database, so that exports can read it back and
 * imports can write into it. The constructor inserts the records from the outside in: project
 * settings, beat sheet, board, acts and sections, and then the cards with their versions and
 * paragraphs. exportModel goes the other way and reads the board as a model again. The two layout
 * classes answer the import's questions about positions, one by plain arithmetic on page numbers
 * and one through the layout code of the board and the beat sheet.
 */
#include "ScriptProject.h"

#include "interchange/ProjectScriptSource.h"

#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/CharacterType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Inserts a record and hands it back. Records that take their UUID from the model or from a table
// pass false for generateID, so that UUID is kept. A failed insert marks the test as failed but
// does not stop it, and the change context is thrown away.
template<class T>
std::shared_ptr<T> inserted(Story &story, std::shared_ptr<T> record, bool generateID = true)
{
    ChangeContext none;
    EXPECT_TRUE(record->insertIntoDatabase(story, generateID, none));
    return record;
}

} // namespace

ScriptProject::ScriptProject(const ScriptExportModel &model, bool withCards)
{
    Story &project = story();
    project.setProjectType(model.projectType);
    project.setStoryFileType(model.storyFileType);
    project.setWritingStyle(model.writingStyle);
    project.setTitle(model.title);
    EXPECT_TRUE(project.quickSave());

    // Made even without cards; the characters further down refer to its UUID.
    auto type = std::make_shared<CharacterType>();
    type->setTitle(u"Main"_s);
    type->setSortOrder(1);
    inserted(project, type);

    beatSheet = std::make_shared<BeatSheet>();
    beatSheet->setStoryUUID(project.storyUUID());
    beatSheet->setPageCount(110);
    inserted(project, beatSheet);
    board = std::make_shared<Board>();
    // The beat sheet's UUID is read after its insert, which was asked to generate it. The same
    // order holds below for the board, the scene cards and the versions.
    board->setEntityUUID(beatSheet->beatSheetUUID());
    // PageColumnLayout places a page at a thousandth of the width, so a page is 4 units wide here
    // and page 3 lies at 12.
    board->setBoardWidth(4000);
    board->setBoardHeight(2000);
    inserted(project, board);

    QStringList acts;
    QStringList sections;
    for (const ExportBoardObject &object : model.objects) {
        // A later card on the same page replaces the column of an earlier one. A movie's cards
        // have no section, so their pages map to an empty string.
        sectionOfPage.insert(object.pageNumber, object.sectionUUID);
        // An act is inserted when its first card comes up. The UUID is added to the list before
        // the sort order is read from the list's size, so sort orders start at 1: act-1 gets 1 and
        // act-2 gets 2.
        if (!object.actUUID.isEmpty() && !acts.contains(object.actUUID)) {
            acts << object.actUUID;
            auto act = std::make_shared<Act>();
            act->setActUUID(object.actUUID);
            act->setTitle(object.actTitle);
            act->setSortOrder(acts.size());
            inserted(project, act, false);
        }
        if (!object.sectionUUID.isEmpty() && !sections.contains(object.sectionUUID)) {
            sections << object.sectionUUID;
            auto section = std::make_shared<BeatBoardSection>();
            section->setBeatBoardSectionUUID(object.sectionUUID);
            // Stays empty for a novel, whose cards have sections but no act.
            section->setActUUID(object.actUUID);
            section->setTitle(object.sectionTitle);
            section->setSortOrder(sections.size());
            inserted(project, section, false);
        }
    }
    if (!withCards)
        return;

    for (qsizetype i = 0; i < model.characterNames.size(); ++i) {
        auto character = std::make_shared<Character>();
        character->setStoryUUID(project.storyUUID());
        character->setCharacterName(model.characterNames[i]);
        character->setCharacterTypeUUID(type->characterTypeUUID());
        character->setSortOrder(i + 1);
        inserted(project, character);
    }
    for (qsizetype i = 0; i < model.locationTitles.size(); ++i) {
        auto location = std::make_shared<SceneLocation>();
        location->setStoryUUID(project.storyUUID());
        location->setTitle(model.locationTitles[i]);
        location->setSortOrder(i + 1);
        inserted(project, location);
    }
    for (qsizetype i = 0; i < model.objects.size(); ++i) {
        const ExportBoardObject &object = model.objects[i];
        auto entity = std::make_shared<BoardEntity>();
        entity->setBoardEntityUUID(object.boardEntityUUID);
        entity->setBoardUUID(board->boardUUID());
        entity->setEntityType(object.entityType);
        entity->setPageNumber(object.pageNumber);
        entity->setBeatBoardSectionUUID(object.sectionUUID);
        // Steps of a hundredth of the width keep the cards in model order from left to right: the
        // first lies at 0.01, the second at 0.02. The page number plays no part in it.
        entity->setPercentageLeft(float(i + 1) / 100);
        entity->setPercentageTop(0.1f);
        // exportModel asks for the entities that are on the board, so a card needs this flag to be
        // read back.
        entity->setOnBoardFlag(1);
        // Other cards get a board entity alone, with no record behind it.
        if (object.isSceneCard()) {
            auto card = std::make_shared<SceneCard>();
            card->setStoryUUID(project.storyUUID());
            card->setSceneHeading(object.scene.sceneHeading);
            card->setDescription(object.scene.description);
            inserted(project, card);
            entity->setEntityUUID(card->sceneCardUUID());
            // A scene without an active version gets no version record at all. One with a version
            // but no paragraphs gets the record, so the two stay distinct when read back.
            if (object.scene.hasActiveVersion) {
                auto version = std::make_shared<ScriptVersion>();
                version->setSceneCardUUID(card->sceneCardUUID());
                version->setActiveFlag(1);
                version->setTitle(u"First"_s);
                inserted(project, version);
                qint64 sortOrder = 0;
                for (const ExportParagraph &p : object.scene.paragraphs) {
                    auto paragraph = std::make_shared<ScriptVersionParagraph>();
                    paragraph->setScriptVersionUUID(version->scriptVersionUUID());
                    paragraph->setParagraphStyle(p.style);
                    paragraph->setParagraphText(p.text);
                    paragraph->setSortOrder(++sortOrder);
                    inserted(project, paragraph);
                }
            }
        }
        // Comes last, when the entity already points at its scene card, and keeps the UUID given
        // by the model.
        inserted(project, entity, false);
    }
}

void ScriptProject::giveBeatSheetAStyle()
{
    Story &project = story();
    auto style = std::make_shared<BeatSheetStyle>();
    style->setTitle(u"Four acts"_s);
    style->setDefaultPageCount(110);
    inserted(project, style);
    // Page ranges follow one another without a gap, from 1 to 110. The rows of an act stand
    // together, and the order of the rows gives the sort order of acts and sections.
    const struct {
        const char *act;
        const char *section;
        qint64 start;
        qint64 end;
    } columns[] = {{"I", "A", 1, 11},     {"I", "B", 12, 24},    {"IIA", "C", 25, 39},
                   {"IIA", "D", 40, 54},  {"IIB", "E", 55, 69},  {"IIB", "F", 70, 84},
                   {"III", "G", 85, 110}};
    QStringList acts;
    qint64 sortOrder = 0;
    for (const auto &column : columns) {
        const QString actUUID = QString::fromLatin1(column.act);
        // Seven rows give four acts, since a row whose act is already listed adds none. The short
        // code serves as the act's UUID, so IIA becomes the act titled Act IIA.
        if (!acts.contains(actUUID)) {
            acts << actUUID;
            auto act = std::make_shared<Act>();
            act->setActUUID(actUUID);
            act->setTitle(u"Act "_s + actUUID);
            act->setSortOrder(acts.size());
            inserted(project, act, false);
        }
        ++sortOrder;
        // A column becomes two records with the same title and pages, a section of the style and a
        // section of the board. The first has to be inserted before the second can refer to its
        // UUID.
        auto beat = std::make_shared<BeatSheetSection>();
        beat->setBeatSheetStyleUUID(style->beatSheetStyleUUID());
        beat->setTitle(QString::fromLatin1(column.section));
        beat->setStartingPageNumber(column.start);
        beat->setEndingPageNumber(column.end);
        beat->setSortOrder(sortOrder);
        inserted(project, beat);
        auto section = std::make_shared<BeatBoardSection>();
        section->setBeatBoardSectionUUID(QString::fromLatin1(column.section));
        section->setBeatSheetStyleUUID(style->beatSheetStyleUUID());
        section->setActUUID(actUUID);
        section->setTitle(QString::fromLatin1(column.section));
        section->setStartingPageNumber(column.start);
        section->setEndingPageNumber(column.end);
        section->setSortOrder(sortOrder);
        section->setStartOfBeatSheetSectionUUID(beat->beatSheetSectionUUID());
        inserted(project, section, false);
    }
    ChangeContext none;
    beatSheet->setBeatSheetStyleUUID(style->beatSheetStyleUUID());
    // The constructor has already inserted the beat sheet, so it is saved here, after the records
    // of its new style exist.
    EXPECT_TRUE(beatSheet->save(none));
}

ScriptExportModel ScriptProject::exportModel()
{
    RecordList<BoardEntity> placed;
    BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(story(), board->boardUUID(), placed);
    // The constructor makes no sequences, so this list holds only what a test has added to the
    // board.
    RecordList<BoardSequence> sequences;
    BoardSequence::retainOnBoardBoardSequencesForBoardUUIDIntoItems(story(), board->boardUUID(),
                                                                    sequences);
    return ProjectScriptSource::modelForBoard(story(), story(), placed, sequences);
}

QString PageColumnLayout::boardBeatAndPageNumberForPosition(qint64 x, qint64)
{
    // The reverse of leftPercentageForPageNumber. Adding half the width before the division rounds
    // to the nearest page: on a board 4000 wide, x 13 gives 15000 / 4000, page 3, and x 14 gives
    // 16000 / 4000, page 4.
    const qint64 page = (x * 1000 + m_project.board->boardWidth() / 2) / m_project.board->boardWidth();
    const QString section = m_project.sectionOfPage.value(page);
    // The answer has the form section|page, such as section-act-1|3. It is empty when no card lies
    // on that page or the card has no section.
    return section.isEmpty() ? QString() : section + u'|' + QString::number(page);
}

// Keeps references to the project's board and beat sheet, so the project has to outlive the
// layout.
BeatSheetBoardLayout::BeatSheetBoardLayout(ScriptProject &project)
    : m_board(*project.board), m_beatSheet(*project.beatSheet)
{
    EXPECT_TRUE(layOut());
}

// The board and the beat sheet belong to the project and live on, so what layOut put into them is
// taken out again.
BeatSheetBoardLayout::~BeatSheetBoardLayout()
{
    m_board.acts.clear();
    m_board.beatBoardSections.clear();
    m_beatSheet.cleanHouse();
}

// The beat sheet has to be configured first, because the board takes its acts and sections from
// it. If that fails the board is left as it was.
bool BeatSheetBoardLayout::layOut()
{
    if (!m_beatSheet.configureBeatSheet())
        return false;
    m_board.acts = m_beatSheet.acts();
    // The data lists get one blank entry per act and per section, so that both lists of a pair
    // have the same length before the layout is calculated.
    m_board.actsData.assign(m_board.acts.size(), {});
    m_board.beatBoardSections.assign(m_beatSheet.beatBoardSections().begin(),
                                     m_beatSheet.beatBoardSections().end());
    m_board.beatBoardSectionsData.assign(m_board.beatBoardSections.size(), {});
    m_board.calculateLayoutForBeatSheet(qsizetype(m_board.acts.size()));
    return true;
}

bool BeatSheetBoardLayout::pageCountChanged(BeatSheet &beatSheet, ChangeContext &)
{
    EXPECT_EQ(&beatSheet, &m_beatSheet);
    // The caller gets the result of the new layout, so a beat sheet that cannot be configured is
    // reported as a failure.
    return layOut();
}

float BeatSheetBoardLayout::leftPercentageForPageNumber(qint64 page)
{
    return m_board.leftPercentageForPageNumber(page, m_beatSheet.acts(), m_board.beatBoardSections);
}

float BeatSheetBoardLayout::topPercentageForAct(const QString &actUUID)
{
    return m_board.topPercentageForAct(actUUID, m_beatSheet.acts());
}

QString BeatSheetBoardLayout::boardBeatAndPageNumberForPosition(qint64 x, qint64 y)
{
    return m_board.boardBeatAndPageNumberForPositionInNormalLayout(x, y);
}

QByteArray contentWithoutCardIdentities(const QByteArray &fdx)
{
    QString text = QString::fromUtf8(fdx);
    const qsizetype start = text.indexOf(u"<Content"_s);
    const qsizetype end = text.indexOf(u"</Content>"_s);
    // The closing tag is not part of the result. If it is absent, a length of -1 takes everything
    // up to the end.
    text = text.mid(start, end < 0 ? -1 : end - start);
    // Empties the values but leaves the attributes, so a card that lost its mark still shows as a
    // difference. The pattern stops at the next quote and therefore never runs into another
    // attribute.
    text.replace(QRegularExpression(u"BoardEntityUUID=\"[^\"]*\""_s), u"BoardEntityUUID=\"\""_s);
    return text.toUtf8();
}
