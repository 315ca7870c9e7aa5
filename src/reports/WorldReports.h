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

} // namespace WorldReports
