#pragma once

struct ReportContext;

// The story-world list reports: one row per live character, location, thing or
// relationship of the file, with its name in bold, its picture, its description
// and a rule. Characters are grouped under their types' headings. False when
// the records could not be read (logged).
namespace WorldReports {

bool charactersList(ReportContext &run);
bool locationsList(ReportContext &run);
bool thingsList(ReportContext &run);
bool relationshipsList(ReportContext &run);

// Every character under its type with all its profile fields, annotations and
// links.
bool characterBiographies(ReportContext &run);

// Every location, thing or relationship in full: title and picture, the
// fields with text under their labels, the annotation and link sections.
bool locationDetails(ReportContext &run);
bool thingDetails(ReportContext &run);
bool relationshipDetails(ReportContext &run);

} // namespace WorldReports
