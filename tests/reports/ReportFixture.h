#pragma once

#include "ProjectFixture.h"

#include "core/ChangeContext.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRun.h"

#include "PdfPages.h"
#include "ReportTexts.h"

#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A project file for report tests: the fixture's main story, with rows added
// through the record classes.
struct ReportFixture : ProjectFixture {
    // Inserts a new row of T after set has given it its values; its key.
    template <class T, class Set>
    QString add(Set set)
    {
        T record;
        set(record);
        ChangeContext none;
        EXPECT_TRUE(record.insertIntoDatabase(*story, true, none));
        return record.uuid();
    }

    // US Letter in portrait, with margins that the reports must not use.
    static QPageLayout letter();

    // The report laid out with the fake measurer (it must build, or find no scene
    // cards); the run is kept in lastRun.
    const ReportDocument &layOut(ReportKind kind, const ReportOptions &options = {},
                                 const QPageLayout &layout = letter());
    // The report laid out with the real measurer and written to a PDF file; its path.
    QString writePdf(ReportKind kind, const QString &name,
                     const QPageLayout &layout = letter(), const ReportOptions &options = {});

    std::unique_ptr<ReportRun> lastRun;
};

// The texts of the report's content (not of the page headers) in the order
// laid out, empty ones left out.
QStringList contentTexts(const ReportDocument &document);
