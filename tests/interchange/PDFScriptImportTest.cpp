#include "ScreenplayPdf.h"

#include "interchange/PDFParsedScriptOperation.h"
#include "interchange/PDFScriptDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PDFScriptImport, Probe)
{
    QTemporaryDir dir;
    ScreenplayPdf pdf(true, true);
    pdf.heading(u"1"_s, u"INT. BARN - DAY"_s);
    pdf.action({u"A cow chews."_s, u"It looks up."_s});
    pdf.dialogue(u"JOHN"_s, {u"Hello there."_s, u"(beat)"_s, u"Go on."_s});
    pdf.dual(u"JOHN"_s, {u"I go."_s}, u"MARY"_s, {u"Stay."_s});
    pdf.watermark(u"DRAFT"_s);
    pdf.transition(u"CUT TO:"_s);
    pdf.continuedPage(u"1"_s);
    pdf.action({u"More."_s});
    const QString path = dir.filePath(u"probe.pdf"_s);
    ASSERT_TRUE(pdf.write(path));
    PDFScriptDocument document;
    QString message;
    ASSERT_EQ(document.open(path, {}, &message), 0) << message.toStdString();
    QFile::copy(path, u"/tmp/x/probe.pdf"_s);
    for (int p = 0; p < document.pageCount(); ++p)
        for (const PDFImportLine &line : document.pageLines(p))
            printf("%d '%s' %.2f %.2f %.2f %d\n", p, qPrintable(line.text), line.x, line.y,
                   line.lastCMA, line.skewed);
}
