#pragma once

#include "platform/MenuAnswers.h"

#include <QPageLayout>
#include <QString>

#include <functional>

enum class ReportKind;
class MasterData;
class SectionHost;

// The Print menu's reports for one project window: each item lays its report
// out from the project on show and shows the print dialog for it, where the
// user prints it or saves it as a PDF file. The card reports print the board
// on show; its options are the Print menu's switches (master settings).
class ReportCommands
{
public:
    using BoardUUID = std::function<QString()>;

    // Registers the menu answers with the host; master may be nullptr (no
    // switches read: every option off).
    ReportCommands(SectionHost &host, MasterData *master, BoardUUID shownBoard);
    ~ReportCommands();
    ReportCommands(const ReportCommands &) = delete;
    ReportCommands &operator=(const ReportCommands &) = delete;

    // Prints the report: ends the edit in progress first, so that what was
    // typed is read; a card report of a board without scene cards tells the
    // user instead.
    void print(ReportKind kind);

    // The document's print settings: the default printer's paper, portrait.
    static QPageLayout documentPageLayout();

private:
    SectionHost &m_host;
    MasterData *m_master;
    BoardUUID m_shownBoard;
    MenuAnswers m_menuAnswers;
};
