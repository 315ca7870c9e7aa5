#include "ReportPrintDialog.h"

#include "reports/ReportRun.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The file the last report was printed to, for the application's run: the
// dialog offers it again rather than a new file named after the document.
QString &lastOutputFile()
{
    static QString path;
    return path;
}

// What a dialog shown with open() keeps until it closes.
class PrintJob final : public QObject
{
public:
    PrintJob(std::unique_ptr<ReportRun> run, QObject *parent)
        : QObject(parent), m_run(std::move(run)), m_printer(QPrinter::HighResolution)
    {
        m_printer.setPageLayout(m_run->pageLayout());
        m_printer.setFullPage(true);
        m_printer.setDocName(QStringLiteral("Quillmark"));
        if (!lastOutputFile().isEmpty())
            m_printer.setOutputFileName(lastOutputFile());
    }
    QPrinter &printer() { return m_printer; }
    void print()
    {
        if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty())
            lastOutputFile() = m_printer.outputFileName();
        m_run->print(m_printer);
    }

private:
    std::unique_ptr<ReportRun> m_run;
    QPrinter m_printer;
};

} // namespace

ReportDialogResult showReportPrintDialog(QWidget *window, std::unique_ptr<ReportRun> run)
{
    if (!run)
        return ReportDialogResult::Failed;
    if (!run->build())
        return run->noScenes() ? ReportDialogResult::NoScenes : ReportDialogResult::Failed;
    if (run->usesApplicationModalDialog()) {
        // exec() returns once the dialog has closed: the job outlives it here,
        // and the dialog goes only after the job has printed.
        PrintJob job(std::move(run), nullptr);
        QPointer<QPrintDialog> dialog = new QPrintDialog(&job.printer(), window);
        dialog->setWindowModality(Qt::ApplicationModal);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        delete dialog.data();
        if (accepted)
            job.print();
        return ReportDialogResult::Shown;
    }
    auto *job = new PrintJob(std::move(run), nullptr);
    // The dialog edits the job's printer, and the job goes with the dialog.
    auto *dialog = new QPrintDialog(&job->printer(), window);
    job->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, job, [job] { job->print(); });
    dialog->open();
    return ReportDialogResult::Shown;
}
