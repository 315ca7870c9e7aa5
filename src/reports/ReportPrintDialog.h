#pragma once

#include <memory>

class QWidget;
class ReportRun;

// Lays the run's report out and shows the print dialog for it on a printer of
// its own, whose page layout starts as the report's paper and whose file is
// the last one printed to; the user prints it or saves it as a PDF file. The loglines report waits for the dialog
// (modal for the application); the others show it modal for window and return
// at once, the dialog keeping the run until it closes. No dialog is shown when
// the report could not be laid out (a read failed, logged) or a card report's
// board holds no scene card (the window then shows "NOSCENES" /
// "NOSCENESTOPRINT").
enum class ReportDialogResult { Shown, NoScenes, Failed };
ReportDialogResult showReportPrintDialog(QWidget *window, std::unique_ptr<ReportRun> run);
