/*
 * Supplies the fixed description of each story-world kind's full view: title format, setting key,
 * undo and alert keys, and the widgets and text keys of its four fields. Each function builds its
 * description on the first call and returns the same object from then on. Presenters and followers
 * keep a reference rather than a copy, which holds because these statics live until the program
 * ends.
 */
#include "viewmodels/fullviews/FullViewTraits.h"

#include "records/project/ProjectSettings.h"

const FullViewTraits &FullViewTraits::thing()
{
    // The values are matched to members by position alone. Many neighbours are plain strings, so
    // two swapped entries still compile and show up only as a wrong text or undo name. In the
    // title format, %1 receives the story title and %2 the object's name. The field rows number
    // four because kFieldCount is 5 and the name has its own entries.
    static const FullViewTraits traits{
        3, FullViewKind::Thing, "%1 - Things - %2", &ProjectSettings::QMKLastThingTabSectionSelected,
        "THINGTITLECHANGE", "THINGCHANGES", "CHANGETHINGTITLE", "THINGTITLEEXISTS",
        "CHANGETHINGNAMEFINDREPLACE", "THINGTITLE", "BLANKTHINGNAME", "BLANKTHINGNAMEWITHDELETE",
        "IBTHINGNAME",
        {{{"txtDescription", "IBTHINGDESCRIPTION", "IBTHINGSDESCRIPTION", "cmdAdviceDescription",
           "IBADVICETHINGDESCRIPTION"},
          {"txtPurpose", "IBTHINGPURPOSE", "IBTHINGSPURPOSE", "cmdAdvicePurpose",
           "IBADVICETHINGPURPOSE"},
          {"txtSignificantFeatures", "IBTHINGSIGNIFICANTFEATURES", "IBTHINGSSIGNIFICANTFEATURES",
           "cmdAdviceFeatures", "IBADVICETHINGFEATURES"},
          {"txtHistory", "IBTHINGHISTORY", "IBTHINGSHISTORY", "cmdAdviceHistory",
           "IBADVICETHINGHISTORY"}}},
        31, "detailthing72x72", 5, 33, 2};
    return traits;
}

const FullViewTraits &FullViewTraits::sceneLocation()
{
    // A text widget and its advice button do not always share a name: txtPhysicalLocation goes
    // with cmdAdviceLocation, and txtSignificantFeatures with cmdAdviceFeatures. Search for both
    // when renaming a field.
    static const FullViewTraits traits{
        2, FullViewKind::SceneLocation, "%1 - Locations - %2", &ProjectSettings::QMKLastLocationTabSectionSelected,
        "LOCATIONNAMECHANGE", "LOCATIONCHANGES", "CHANGELOCATIONNAME", "LOCATIONNAMEEXISTS",
        "CHANGELOCATIONNAMEFINDREPLACE", "LOCATIONNAME", "BLANKLOCATIONNAME",
        "BLANKLOCATIONNAMEWITHDELETE", "IBLOCATIONNAME",
        {{{"txtDescription", "IBLOCATIONDESCRIPTION", "IBLOCATIONSDESCRIPTION",
           "cmdAdviceDescription", "IBADVICELOCATIONDESCRIPTION"},
          {"txtPhysicalLocation", "IBLOCATIONPHYSICALLOCATION", "IBLOCATIONSPHYSICALLOCATION",
           "cmdAdviceLocation", "IBADVICELOCATIONLOCATION"},
          {"txtSignificantFeatures", "IBLOCATIONSIGNIFICANTFEATURES",
           "IBLOCATIONSSIGNIFICANTFEATURES", "cmdAdviceFeatures", "IBADVICELOCATIONFEATURES"},
          {"txtHistory", "IBLOCATIONHISTORY", "IBLOCATIONSHISTORY", "cmdAdviceHistory",
           "IBADVICELOCATIONHISTORY"}}},
        30, "detaillocation72x72", 4, 22, 1};
    return traits;
}

// The fourth row joins txtNeedsFixing to an advice button and keys named after SIXTHINGS, so a
// search for one name misses the other half.
const FullViewTraits &FullViewTraits::character()
{
    // The four fields are the description, wants, needs and the needs-fixing
    // text on show; gender, age, number and type are the character view's own.
    static const FullViewTraits traits{
        1, FullViewKind::Character, "%1 - Characters - %2", &ProjectSettings::QMKLastCharacterTabSectionSelected,
        "CHARACTERNAMECHANGE", "CHARACTERCHANGES", "CHANGECHARACTERNAME", "CHARACTERNAMEEXISTS",
        "CHANGECHARACTERNAMEFINDREPLACE", "CHARACTERNAME", "BLANKCHARACTERNAME",
        "BLANKCHARACTERNAMEWITHDELETE", "IBCHARACTERNAME",
        {{{"txtDescription", "IBCHARACTERDESCRIPTION", "IBCHARACTERSDESCRIPTION",
           "cmdAdviceDescription", "IBADVICECHARACTERDESCRIPTION"},
          {"txtWants", "IBCHARACTERWANTS", "IBCHARACTERSWANTS", "cmdAdviceWants",
           "IBADVICECHARACTERWANTS"},
          {"txtNeeds", "IBCHARACTERNEEDS", "IBCHARACTERSNEEDS", "cmdAdviceNeeds",
           "IBADVICECHARACTERNEEDS"},
          {"txtNeedsFixing", "IBCHARACTERNEEDSFIXING", "IBCHARACTERSSIXTHINGS", "cmdAdviceSixThings",
           "IBADVICECHARACTERSIXTHINGS"}}},
        29, "detailcharacter72x72", 3, 4, 1};
    return traits;
}

// The unused rows keep the field array at four entries, the same count that commitFields() demands
// of its texts. They leave out the advice button and its key, which take their members' defaults.
// The row also ends with one value more than the other three kinds give, so a member added to the
// end of the traits must be placed after it here.
const FullViewTraits &FullViewTraits::relationship()
{
    // Only the first field, the description, is shown; the relationship's
    // strip has no relationships tab.
    static const FullViewTraits traits{
        4, FullViewKind::Relationship, "%1 - Relationships - %2",
        &ProjectSettings::QMKLastRelationshipTabSectionSelected, "RELATIONSHIPNAMECHANGE", "RELATIONSHIPCHANGES",
        "CHANGERELATIONSHIPNAME", "RELATIONSHIPNAMEEXISTS", "CHANGERELATIONSHIPNAMEFINDREPLACE",
        "RELATIONSHIPNAME", "BLANKRELATIONSHIPNAME", "BLANKRELATIONSHIPNAMEWITHDELETE",
        "IBRELATIONSHIPTITLE",
        {{{"txtDescription", "IBRELATIONSHIPDESCRIPTION", "IBRELATIONSHIPSDESCRIPTION"},
          {"txtUnused1", "", ""},
          {"txtUnused2", "", ""},
          {"txtUnused3", "", ""}}},
        32, "detailrelationship72x72", 6, 44, 1, 2};
    return traits;
}
