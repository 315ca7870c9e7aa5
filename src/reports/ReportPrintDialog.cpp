#include "ReportPrintDialog.h"

#include "reports/ReportRun.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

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
    }
    QPrinter &printer() { return m_printer; }
    void print() { m_run->print(m_printer); }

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
    const bool applicationModal = run->usesApplicationModalDialog();
    auto *job = new PrintJob(std::move(run), nullptr);
    // The dialog edits the job's printer, and the job goes with the dialog.
    auto *dialog = new QPrintDialog(&job->printer(), window);
    job->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (applicationModal) {
        if (dialog->exec() == QDialog::Accepted)
            job->print();
        return ReportDialogResult::Shown;
    }
    QObject::connect(dialog, &QDialog::accepted, job, [job] { job->print(); });
    dialog->open();
    return ReportDialogResult::Shown;
}
