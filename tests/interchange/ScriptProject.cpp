#include "ScriptProject.h"

#include "interchange/ProjectScriptSource.h"

#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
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

    auto type = std::make_shared<CharacterType>();
    type->setTitle(u"Main"_s);
    type->setSortOrder(1);
    inserted(project, type);

    beatSheet = std::make_shared<BeatSheet>();
    beatSheet->setStoryUUID(project.storyUUID());
    beatSheet->setPageCount(110);
    inserted(project, beatSheet);
    board = std::make_shared<Board>();
    board->setEntityUUID(beatSheet->beatSheetUUID());
    board->setBoardWidth(4000);
    board->setBoardHeight(2000);
    inserted(project, board);

    QStringList acts;
    QStringList sections;
    for (const ExportBoardObject &object : model.objects) {
        sectionOfPage.insert(object.pageNumber, object.sectionUUID);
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
        entity->setPercentageLeft(float(i + 1) / 100);
        entity->setPercentageTop(0.1f);
        entity->setOnBoardFlag(1);
        if (object.isSceneCard()) {
            auto card = std::make_shared<SceneCard>();
            card->setStoryUUID(project.storyUUID());
            card->setSceneHeading(object.scene.sceneHeading);
            card->setDescription(object.scene.description);
            inserted(project, card);
            entity->setEntityUUID(card->sceneCardUUID());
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
        inserted(project, entity, false);
    }
}

ScriptExportModel ScriptProject::exportModel()
{
    RecordList<BoardEntity> placed;
    BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(story(), board->boardUUID(), placed);
    RecordList<BoardSequence> sequences;
    BoardSequence::retainOnBoardBoardSequencesForBoardUUIDIntoItems(story(), board->boardUUID(),
                                                                    sequences);
    return ProjectScriptSource::modelForBoard(story(), story(), placed, sequences);
}

QString PageColumnLayout::boardBeatAndPageNumberForPosition(qint64 x, qint64)
{
    const qint64 page = (x * 1000 + m_project.board->boardWidth() / 2) / m_project.board->boardWidth();
    const QString section = m_project.sectionOfPage.value(page);
    return section.isEmpty() ? QString() : section + u'|' + QString::number(page);
}

QByteArray contentWithoutCardIdentities(const QByteArray &fdx)
{
    QString text = QString::fromUtf8(fdx);
    const qsizetype start = text.indexOf(u"<Content"_s);
    const qsizetype end = text.indexOf(u"</Content>"_s);
    text = text.mid(start, end < 0 ? -1 : end - start);
    text.replace(QRegularExpression(u"BoardEntityUUID=\"[^\"]*\""_s), u"BoardEntityUUID=\"\""_s);
    return text.toUtf8();
}
