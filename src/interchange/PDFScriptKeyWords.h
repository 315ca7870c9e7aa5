#pragma once

#include <QString>
#include <QStringList>

// The key words by which the PDF classifiers recognise act headings, end-of-act
// lines, omitted scenes and continued lines: texts of the string table, taken
// once on the main thread so that the import worker reads a copy of its own.
struct PDFScriptKeyWords {
    // "TEASER", "TEASERACTONE", "ACTONE" ... "ACTTEN", in that order.
    QStringList actHeadings;
    // "ENDACT", "ENDOFACT", "ENDOFEPISODE", "ENDEPISODE", "ENDOFTEASER",
    // "ENDOFSHOW", "ENDTEASE", in that order.
    QStringList endLines;
    // "OMIT", "OMIT2" ... "OMIT6", in that order.
    QStringList omits;
    QString omitted;    // "OMITTED"
    QString continued;  // "Continued"

    // The texts of the application's string table (a key it lacks reads as
    // the key itself).
    static PDFScriptKeyWords fromStringTable();
};
