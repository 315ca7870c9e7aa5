#include "ReportFixture.h"

#include "FakeTextMeasurer.h"

#include <poppler-qt6.h>

QPageLayout ReportFixture::letter()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(72, 72, 72, 72));
}

const ReportDocument &ReportFixture::layOut(ReportKind kind, const ReportOptions &options,
                                            const QPageLayout &layout)
{
    lastRun = std::make_unique<ReportRun>(*story, *story, kind, layout, options,
                                          std::make_unique<FakeTextMeasurer>());
    EXPECT_TRUE(lastRun->build() || lastRun->noScenes());
    return lastRun->document();
}

QString ReportFixture::writePdf(ReportKind kind, const QString &name, const QPageLayout &layout)
{
    lastRun = std::make_unique<ReportRun>(*story, *story, kind, layout);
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

const PdfWord *PdfContents::find(const QString &text, int page) const
{
    for (const PdfWord &word : words) {
        if (word.text == text && (page < 0 || word.page == page))
            return &word;
    }
    return nullptr;
}

QString PdfContents::pageText(int page) const
{
    QStringList texts;
    for (const PdfWord &word : words) {
        if (word.page == page)
            texts << word.text;
    }
    return texts.join(u' ');
}

PdfContents readPdf(const QString &path)
{
    PdfContents contents;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return contents;
    contents.pageCount = document->numPages();
    for (int i = 0; i < contents.pageCount; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            continue;
        contents.pageSizes.push_back(page->pageSizeF());
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            contents.words.push_back(PdfWord{i, box->text(), box->boundingBox()});
    }
    return contents;
}
