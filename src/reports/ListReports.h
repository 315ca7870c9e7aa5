#pragma once

#include <QString>

#include <optional>

struct ReportContext;

// The list reports: each lays its report out into the run's document. False
// when the records could not be read (logged); the document is then not
// printed.
namespace ListReports {

// The story's loglines but the current one (which heads every page): current
// first, then by text ignoring case; an empty text prints "BLANK"; a rule
// after each.
bool loglines(ReportContext &run);

// The story's set-ups by sort order, each with the title of its live pay-off
// (else "NOPAYOFF"); and its pay-offs, each with the title of the first set-up
// by sort order that names it (else "NOSETUP").
bool setups(ReportContext &run);
bool payoffs(ReportContext &run);

// The partner lines of the two: the title of the set-up's live pay-off, else
// "NOPAYOFF"; the title of the first set-up by sort order that names the
// pay-off, else "NOSETUP". No value when the set-ups could not be read.
QString payoffLineForSetup(ReportContext &run, const QString &payoffUUID);
std::optional<QString> setupLineForPayoff(ReportContext &run, const QString &payoffUUID);

// The story's notes and attachments grouped by type, each in its type's colours
// on a box; only those of options.selectedTypeUUID when one is given, the
// title then naming the type.
bool notesByType(ReportContext &run);
bool attachmentsByType(ReportContext &run);

} // namespace ListReports
