#pragma once

#include "interchange/InterchangeResult.h"

#include <QStringList>

class XMLParsedScript;

// The questions of a script import, asked of the user before anything is
// written. The project window answers them with its modal alerts (title
// "IMPORTFINALDRAFT", buttons "NO" (default) and "YES"); tests answer them.
class ImportQuestions
{
public:
    virtual ~ImportQuestions() = default;
    // True only when the user chose Yes; the key is "NOTIMPORTINGTHISSTORYFDX"
    // or "IMPORTINGDIFFERENTBOARD".
    virtual bool askYes(const QString &messageKey) = 0;

    // The answer of a modal alert with the buttons No (1) and Yes (2): only
    // the Yes button is yes, so closing the alert another way writes nothing.
    static bool isYesButton(int clickedButton) { return clickedButton == 2; }
};

namespace ImportReading {

// What the reader's final report means for the import: success when the
// script can be written into the project, otherwise the message the user sees
// ("UNABLETOREADTHEFILE", a refusal of the reader, or "MUSTHAVEPAGENUMBERS").
InterchangeResult outcome(const XMLParsedScript &script, qint64 code);

// The script's pages in order: the locked pages' numbers; for a script
// without locked pages whose scenes carry their page numbers (as the Final
// Draft export writes them), the pages 1 to the highest scene page. Empty when
// the script has neither, or claims more than 10,000 pages.
QStringList pages(const XMLParsedScript &script);

} // namespace ImportReading
