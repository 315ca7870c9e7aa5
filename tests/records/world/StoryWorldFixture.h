#pragma once

#include "ProjectFixture.h"

#include <QMap>
#include <QSet>
#include <QString>

// A project holding every kind of row that refers to a story-world object or a
// scene card: for a character, a location, a thing and a relationship each
// their notes, attachment links, facts, tracking entries, board entities on
// two boards, set-up and pay-off links, relationship memberships with
// conflicts and scene links; scene cards with board entities (one with a card
// attached, each in a sequence), links, notes, attachment links and a script.
// Rows of a second character, and rows deleted earlier, must survive every
// cascade.
struct StoryWorldFixture : ProjectFixture {
    StoryWorldFixture();

    QString character, otherCharacter, location, thing, relationship, otherRelationship;
    QString sceneCard, otherSceneCard, deletedSceneCard;
    // The thing's membership in relationship, with one conflict.
    QString member;
    QString boardA = QStringLiteral("board-a"), boardB = QStringLiteral("board-b");
    // The board entity of the character attached to sceneCard's board entity on board A.
    QString attachedBoardEntity;

    // "table:key" of the live rows each cascade must delete, by the object's key.
    QMap<QString, QSet<QString>> cascadeOf;

private:
    void addAnnotationsAndLinks(const QString &uuid, qint64 entityType);
    void note(const QString &owner, const QString &table, const QString &key);
};
