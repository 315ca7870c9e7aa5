#pragma once

// Test project contents for the full views' window tests.
namespace StoryWorldObjects {

// One object of each kind, none linked to a scene, a relationship of the
// first type, a set-up and a pay-off.
inline const char *const kOnePerKind = R"SQL(
INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, SortOrder, DeletedFlag)
  SELECT 'ch', StoryUUID, 'ANN', 90, 0 FROM tblStory LIMIT 1;
INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'lo', StoryUUID, 'HARBOUR', 90, 0 FROM tblStory LIMIT 1;
INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'th', StoryUUID, 'GUN', 90, 0 FROM tblStory LIMIT 1;
INSERT INTO tblRelationship (RelationshipUUID, StoryUUID, Title, RelationshipTypeUUID, SortOrder,
  DeletedFlag) SELECT 'rel', StoryUUID, 'RIVALS', COALESCE((SELECT RelationshipTypeUUID FROM
  tblRelationshipType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), ''), 90, 0
  FROM tblStory LIMIT 1;
INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'su', StoryUUID, 'THE GUN', 90, 0 FROM tblStory LIMIT 1;
INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'po', StoryUUID, 'THE SHOT', 90, 0 FROM tblStory LIMIT 1;
)SQL";

} // namespace StoryWorldObjects
