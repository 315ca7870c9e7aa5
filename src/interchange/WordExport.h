#pragma once

#include "interchange/InterchangeResult.h"
#include "interchange/ParagraphStyles.h"
#include "interchange/ScriptExportModel.h"

#include <QByteArray>
#include <QList>
#include <optional>

// One paragraph of the word-processor document: its text (without the line
// break), and the paragraph style and font it carries, each optional.
struct StyledLine {
    QString text;
    std::optional<ParagraphStyle> style;
    QString font;                // empty: no font attribute
};

namespace WordExport {

// The lines of the document: act, chapter or section headings as the kind of
// project asks, then each scene card's script lines (trailing empty lines left
// out) or its heading alone. styles gets the builder of the project's kind.
QList<StyledLine> documentLines(const ScriptExportModel &model, ScriptParagraphStyles &styles);

// The lines as a Word 2003 XML document (WordprocessingML) in UTF-8: one w:p
// per line with its indents, spacing and alignment, and a 12-point run in the
// line's font.
QByteArray wordMLBytes(const QList<StyledLine> &lines);

// The paragraphs of a script as written to a file: trailing empty paragraphs
// are left out when there are at least two, so that a script of empty lines
// only writes none and a single empty line is kept. The project keeps them all.
QList<ExportParagraph> trimmedParagraphs(const QList<ExportParagraph> &paragraphs);

// Writes the document (through a temporary file); a failure answers
// "EXPORTTOWORDFAILED", success "EXPORTTOWORDSUCCESSFUL".
InterchangeResult exportToWordFile(const ScriptExportModel &model, const QString &path);

} // namespace WordExport

namespace TextExport {

// The plain-text script: UTF-8 without byte-order mark, LF line ends.
QByteArray textBytes(const ScriptExportModel &model);

// Writes the file (through a temporary file); the keys are
// "SCRIPTEXPORTEDSUCCESSFULLY" and "EXPORTTOTEXTFAILED".
InterchangeResult exportToTextFile(const ScriptExportModel &model, const QString &path);

} // namespace TextExport
