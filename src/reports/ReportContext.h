#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportInfo.h"

#include <QPageLayout>

class Story;
class TextMeasurer;

// Which lists a scene card's label or index card shows below its description.
struct CardSections {
    bool characters = false;
    bool things = false;
    bool relationships = false;
};

// What the user chose for a run besides the report: the menu's switches, read
// by the caller from the master settings, and a type filter.
struct ReportOptions {
    // "Y" of QMKBeatSheetIncludeNotes: the current beat sheet's report prints
    // each beat's notes.
    bool beatSheetIncludeNotes = false;
    // "Y" of QMKBeatSheetsIncludeNotes: the report of all beat sheets does.
    bool beatSheetsIncludeNotes = false;
    // The notes or attachments reports print only the entries of this type (a
    // note type's or attachment type's key); all types when empty.
    QString selectedTypeUUID;
    // The board whose scene cards the card reports print (the one shown).
    QString boardUUID;
    // The lists of the 3 x 5 labels (the "QMKSCAvery3x5Include..." master
    // settings) and of the business-card labels ("QMKSCBusinessInclude...").
    CardSections labelSheetSections;
    CardSections businessCardSections;
    // The lists of the index cards ("QMKSC3x5Include...", "QMKSC4x6Include...").
    CardSections indexCard3x5Sections;
    CardSections indexCard4x6Sections;
};

// The state of one report run, which every report's layout reads and writes:
// the project object, the story the report is about (the open member story,
// else the main story), the measurer and the document being laid out. Nothing
// of a run is kept in the project window or at file scope.
struct ReportContext {
    Story &project;
    Story &thisStory;
    const TextMeasurer &measurer;
    ReportDocument &document;
    const ReportOptions &options;

    // Gives the document the page header of the list reports for info's
    // settings and answers the content top of the first page.
    float startListReport(ReportInfo &info);
    // Sets the page count for content that ends at bottom.
    void finish(float bottom) { document.setPageCountForContentBottom(bottom); }
};
