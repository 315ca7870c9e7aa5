#pragma once

#include "interchange/InterchangeResult.h"
#include "interchange/ScriptExportModel.h"

#include <QByteArray>

// The Final Draft XML (.fdx) file of a board's script: the paragraphs of the
// scene cards in reading order with act markers in TV projects, the act
// markers' element settings, and the smart-type lists.
namespace FinalDraftWriter {

QByteArray documentBytes(const ScriptExportModel &model);

// Writes the file at path (through a temporary file). The message key is
// "EXPORTFINALDRAFTSUCCESSFUL" or "EXPORTFINALDRAFTFAILED".
InterchangeResult exportStoryToFinalDraftFile(const ScriptExportModel &model, const QString &path);

} // namespace FinalDraftWriter
