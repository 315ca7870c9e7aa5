/*
 * Runs a report for a test, either laid out with the fake measurer for exact positions or written
 * to a PDF with the default one, and keeps the run in lastRun.
 */
#include "ReportFixture.h"

#include "FakeTextMeasurer.h"

QPageLayout ReportFixture::letter()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(72, 72, 72, 72));
}

const ReportDocument &ReportFixture::layOut(ReportKind kind, const ReportOptions &options,
                                            const QPageLayout &layout)
{
    // Replaces the previous run, so a document reference from an earlier call must not be used
    // after this.
    lastRun = std::make_unique<ReportRun>(*story, *story, kind, layout, options,
                                          std::make_unique<FakeTextMeasurer>());
    EXPECT_TRUE(lastRun->build() || lastRun->noScenes());
    return lastRun->document();
}

QString ReportFixture::writePdf(ReportKind kind, const QString &name, const QPageLayout &layout,
                                const ReportOptions &options)
{
    lastRun = std::make_unique<ReportRun>(*story, *story, kind, layout, options);
    // A failed expectation does not stop the function; the path is returned even when no file was
    // written.
    EXPECT_TRUE(lastRun->build());
    const QString path = folder.path(name);
    EXPECT_TRUE(lastRun->writePdf(path));
    return path;
}

QStringList contentTexts(const ReportDocument &document)
{
    QStringList texts;
    for (const ReportItem &item : document.items()) {
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            texts << item.text;
    }
    return texts;
}
