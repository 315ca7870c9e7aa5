/*
 * Keeps the records behind a card list's rows retained for as long as the rows are shown.
 * CardListModel makes a fresh one for each reading, lets the build fill it beside the new rows,
 * swaps it in and then destroys the old one, so a normal release is simply the end of the struct.
 * The exception is a single object that was deleted while the list stays up: releaseDeleted finds
 * its list by class name through forList and gives back that record alone.
 */
#pragma once

#include "viewmodels/cardlists/SceneLinkLists.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <vector>

// The records one card list shows, one retained count each: given back
// together when the list is read again, cleared or destroyed.
struct CardListHeld {
    // No branch of forList reaches this record, nor type lists such as characterTypes: they stay
    // until the whole struct goes.
    Retained<BeatSheet> beatSheet;
    RecordList<Beat> beats;
    RecordList<CharacterType> characterTypes;
    RecordList<Character> characters;
    RecordList<SceneLocation> locations;
    RecordList<Thing> things;
    RecordList<RelationshipType> relationshipTypes;
    RecordList<Relationship> relationships;
    RecordList<Setup> setups;
    RecordList<Payoff> payoffs;
    RecordList<Story> stories;
    SetupPayoffLists::Held setupPayoff;
    RecordList<EntityNoteType> noteTypes;
    RecordList<EntityNote> notes;
    RecordList<EntityFactTopic> factTopics;
    RecordList<EntityFact> facts;
    RecordList<EntityTrackingType> trackingTypes;
    RecordList<EntityTracking> trackings;
    RecordList<EntityAttachmentType> attachmentTypes;
    RecordList<EntityAttachment> attachments;
    RecordList<ColorCode> colorCodes;
    SceneLinkLists sceneLinks;
    // A scene card's set-ups and pay-offs: the boards it lies on, its cards
    // there, their links and the set-ups and pay-offs the links name.
    RecordList<Board> boards;
    // These lists, like boards above, have no branch in forList either and are given back only
    // with the struct.
    std::vector<RecordList<BoardEntity>> boardCards;
    std::vector<RecordList<BoardEntitySetup>> cardSetups;
    std::vector<RecordList<BoardEntityPayoff>> cardPayoffs;
    std::vector<Retained<Setup>> linkedSetups;
    std::vector<Retained<Payoff>> linkedPayoffs;

    // Gives back, as deleted, the record of the class and key.
    void releaseDeleted(const QString &recordClass, const QString &uuid)
    {
        // Generic because each list holds another record class; it may keep uuid by reference
        // since it is used only within this call.
        const auto named = [&uuid](const auto &record) { return record->uuid() == uuid; };
        forList(recordClass, [&](auto &list) { list.releaseIf(named, true); });
    }

private:
    // Runs f on the one list that belongs to the class name. f is compiled for every branch, so it
    // has to be valid for each of these record classes. A name without a branch, such as
    // "CharacterType", runs nothing and reports nothing; a new kind of row whose object can be
    // deleted singly needs its own branch here.
    template <class F>
    void forList(const QString &recordClass, F f)
    {
        // The names must equal the rows' recordClass exactly, case included. "Payoff", for
        // example, fails five comparisons and then runs f on payoffs alone.
        if (recordClass == QLatin1String("Character"))
            f(characters);
        else if (recordClass == QLatin1String("SceneLocation"))
            f(locations);
        else if (recordClass == QLatin1String("Thing"))
            f(things);
        else if (recordClass == QLatin1String("Relationship"))
            f(relationships);
        else if (recordClass == QLatin1String("Setup"))
            f(setups);
        else if (recordClass == QLatin1String("Payoff"))
            f(payoffs);
        else if (recordClass == QLatin1String("Beat"))
            f(beats);
        else if (recordClass == QLatin1String("Story"))
            f(stories);
        else if (recordClass == QLatin1String("EntityNote"))
            f(notes);
        else if (recordClass == QLatin1String("EntityFact"))
            f(facts);
        else if (recordClass == QLatin1String("EntityTracking"))
            f(trackings);
        else if (recordClass == QLatin1String("EntityAttachment"))
            f(attachments);
        else if (recordClass == QLatin1String("ColorCode"))
            f(colorCodes);
    }
};
