/*
 * Fills the header record from the report's settings and the given texts, then reserves room for
 * header and foot in info. The logline is measured first, because the reserved header height
 * includes it.
 */
#include "PageHeader.h"

#include "reports/ReportFonts.h"
#include "reports/TextMeasurer.h"

#include <QFile>

void setUpPageHeader(ReportDocument &document, const TextMeasurer &measurer, ReportInfo &info,
                     const PageHeaderTexts &texts)
{
    ReportHeader header;
    header.projectTitle = texts.projectTitle;
    header.reportTitle = info.reportTitle;
    header.genre = texts.genre;
    header.dateText = texts.dateText;
    static_cast<ReportMargins &>(header) = info;
    header.textAlignment = info.textAlignment;
    const QString logo = QStringLiteral(":/images/Icon-128.png");
    if (QFile::exists(logo))
        header.logo.load(logo);

    info.reportFooterHeight = 20;
    if (info.includeLoglineInHeader) {
        // With no current logline the text is empty but still set, so the header draws its second
        // rule.
        const QString logline = texts.currentLogline.value_or(QString());
        const float width = document.pageWidth() - float(info.leftMargin)
                            - float(info.rightMargin);
        header.loglineHeight = measurer.heightForText(logline, width, ReportFonts::system(10),
                                                      info.textAlignment) + 10.0f;
        header.logline = logline;
    }
    // The fraction is dropped: a logline 23.5 points tall makes 33.5, and 97.5 becomes 97.
    info.reportHeaderHeight = qint64(header.loglineHeight + 64.0f);
    document.setHeader(std::move(header));
}
