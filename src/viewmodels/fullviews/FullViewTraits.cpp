#include "viewmodels/fullviews/FullViewTraits.h"

const FullViewTraits &FullViewTraits::thing()
{
    static const FullViewTraits traits{
        3, FullViewKind::Thing, "%1 - Things - %2", "QMKLastThingTabSectionSelected",
        "THINGTITLECHANGE", "THINGCHANGES", "CHANGETHINGTITLE", "THINGTITLEEXISTS",
        "CHANGETHINGNAMEFINDREPLACE", "THINGTITLE", "BLANKTHINGNAME", "BLANKTHINGNAMEWITHDELETE",
        "IBTHINGNAME",
        {{{"txtDescription", "IBTHINGDESCRIPTION", "IBTHINGSDESCRIPTION"},
          {"txtPurpose", "IBTHINGPURPOSE", "IBTHINGSPURPOSE"},
          {"txtSignificantFeatures", "IBTHINGSIGNIFICANTFEATURES", "IBTHINGSSIGNIFICANTFEATURES"},
          {"txtHistory", "IBTHINGHISTORY", "IBTHINGSHISTORY"}}},
        31, "detailthing72x72", 5, 33, 4};
    return traits;
}

const FullViewTraits &FullViewTraits::sceneLocation()
{
    static const FullViewTraits traits{
        2, FullViewKind::SceneLocation, "%1 - Locations - %2", "QMKLastLocationTabSectionSelected",
        "LOCATIONNAMECHANGE", "LOCATIONCHANGES", "CHANGELOCATIONNAME", "LOCATIONNAMEEXISTS",
        "CHANGELOCATIONNAMEFINDREPLACE", "LOCATIONNAME", "BLANKLOCATIONNAME",
        "BLANKLOCATIONNAMEWITHDELETE", "IBLOCATIONNAME",
        {{{"txtDescription", "IBLOCATIONDESCRIPTION", "IBLOCATIONSDESCRIPTION"},
          {"txtPhysicalLocation", "IBLOCATIONPHYSICALLOCATION", "IBLOCATIONSPHYSICALLOCATION"},
          {"txtSignificantFeatures", "IBLOCATIONSIGNIFICANTFEATURES",
           "IBLOCATIONSSIGNIFICANTFEATURES"},
          {"txtHistory", "IBLOCATIONHISTORY", "IBLOCATIONSHISTORY"}}},
        30, "detaillocation72x72", 4, 22, 3};
    return traits;
}
