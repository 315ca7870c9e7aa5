#pragma once

#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"

#include <QString>

// A small project for the card list tests: the two character types of the
// small master file, ordered "-2" before "-1", and the helpers that write
// objects without undo, as a project holds them before an edit.
struct CardListProject : SessionProject {
    QString firstType = QStringLiteral("tblMasterCharacterType-2");
    QString secondType = QStringLiteral("tblMasterCharacterType-1");

    CardListProject()
    {
        setTypeOrder(firstType, 1);
        setTypeOrder(secondType, 2);
    }

    void setTypeOrder(const QString &uuid, qint64 sortOrder)
    {
        Retained<CharacterType> type = records<CharacterType>(story()).retainForUUID(uuid);
        if (!type)
            return;
        type->setSortOrder(sortOrder);
        ChangeContext none;
        type->save(none);
    }

    QString character(const QString &name, const QString &type, qint64 sortOrder)
    {
        Character character;
        character.setCharacterName(name);
        character.setCharacterTypeUUID(type);
        character.setSortOrder(sortOrder);
        ChangeContext none;
        return character.insertIntoDatabase(story(), true, none) ? character.uuid() : QString();
    }

    QString location(const QString &title, qint64 sortOrder)
    {
        SceneLocation location;
        location.setTitle(title);
        location.setSortOrder(sortOrder);
        ChangeContext none;
        return location.insertIntoDatabase(story(), true, none) ? location.uuid() : QString();
    }
};
