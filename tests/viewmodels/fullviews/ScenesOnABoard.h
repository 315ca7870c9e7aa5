#pragma once

#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

// A project with a board holding two scene cards side by side, an attachment
// type of scene cards and a character; written without undo, as a project holds them before an edit.
struct ScenesOnABoard : SessionProject {
    ScenesOnABoard()
    {
        ChangeContext none;
        Board boardRecord;
        boardRecord.setTitle(QStringLiteral("Act One"));
        boardRecord.insertIntoDatabase(story(), true, none);
        board = boardRecord.uuid();
        for (const char *heading : {"INT. HALL", "EXT. YARD"}) {
            SceneCard card;
            card.setSceneHeading(QString::fromLatin1(heading));
            card.insertIntoDatabase(story(), true, none);
            cards << card.uuid();
            BoardEntity entity;
            entity.setBoardUUID(board);
            entity.setEntityType(BoardEntity::kSceneCardType);
            entity.setEntityUUID(card.uuid());
            entity.setOnBoardFlag(1);
            entity.setPercentageLeft(0.1 + 0.4 * double(placements.size()));
            entity.setPageNumber(3);
            entity.insertIntoDatabase(story(), true, none);
            placements << entity.uuid();
        }
        // Pictures dropped on a scene are stored under its attachment type.
        EntityAttachmentType photos;
        photos.setStoryUUID(story().uuid());
        photos.setEntityType(7);
        photos.setTitle(QStringLiteral("Photos"));
        photos.setSortOrder(1);
        photos.insertIntoDatabase(story(), true, none);
        Character ben;
        ben.setCharacterName(QStringLiteral("Ben"));
        ben.insertIntoDatabase(story(), true, none);
        character = ben.uuid();
    }

    bool undo() { return session->undo(*window); }
    bool redo() { return session->redo(*window); }

    // A small picture's bytes, as a drop stores them.
    static QByteArray picture(Qt::GlobalColor colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QString board, character;
    QStringList cards, placements;
};
