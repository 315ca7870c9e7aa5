/*
 * Turns the menu's switches into stored settings and back into the options of a report run. Every
 * access goes through settingKey, so reading, flipping and collecting agree on the key. The
 * options are a snapshot: a switch flipped later does not change a run that already has them.
 */
#include "ReportSwitches.h"

#include "master/MasterData.h"
#include "master/SwitchSettings.h"

namespace ReportSwitches {

QString settingKey(ReportSwitch reportSwitch)
{
    switch (reportSwitch) {
// The enumerators come from the same list, so an entry added there gets its value and its case
// together.
#define QM_REPORT_SWITCH(name, key)                                                             \
    case ReportSwitch::name:                                                                    \
        return QStringLiteral(key);
#include "reports/reportSwitches.def"
    }
    return QString();
}

bool isOn(MasterData &master, ReportSwitch reportSwitch)
{
    return master.masterSettingValueForKey(settingKey(reportSwitch)) == QLatin1String("Y");
}

std::optional<bool> flip(MasterData &master, ReportSwitch reportSwitch, bool shownOn)
{
    // The new value follows from what the item showed, not from the stored one: an item shown on
    // stores "N" even if the setting has changed meanwhile.
    return SwitchSettings::store(master, settingKey(reportSwitch), QStringLiteral("Y"),
                                 QStringLiteral("N"), !shownOn);
}

ReportOptions optionsFromSettings(MasterData &master, const QString &boardUUID)
{
    using enum ReportSwitch;
    // The switches of the three sections of each card report, in section order.
    const struct {
        // A pointer to member names the field to fill, so one loop serves all four card reports. A
        // new card report needs a row here.
        CardSections ReportOptions::*sections;
        ReportSwitch characters, things, relationships;
    } kCardReports[] = {
        {&ReportOptions::indexCard3x5Sections, IndexCard3x5Characters, IndexCard3x5Things,
         IndexCard3x5Relationships},
        {&ReportOptions::indexCard4x6Sections, IndexCard4x6Characters, IndexCard4x6Things,
         IndexCard4x6Relationships},
        {&ReportOptions::labelSheetSections, LabelSheet3x5Characters, LabelSheet3x5Things,
         LabelSheet3x5Relationships},
        {&ReportOptions::businessCardSections, BusinessCardCharacters, BusinessCardThings,
         BusinessCardRelationships},
    };
    ReportOptions options;
    options.boardUUID = boardUUID;
    options.beatSheetIncludeNotes = isOn(master, BeatSheetIncludeNotes);
    options.beatSheetsIncludeNotes = isOn(master, BeatSheetsIncludeNotes);
    for (const auto &report : kCardReports) {
        options.*report.sections = CardSections{isOn(master, report.characters),
                                                isOn(master, report.things),
                                                isOn(master, report.relationships)};
    }
    return options;
}

} // namespace ReportSwitches
