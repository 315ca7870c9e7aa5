#include "ReportSwitches.h"

#include "master/MasterData.h"
#include "master/SwitchSettings.h"

namespace ReportSwitches {

QString settingKey(ReportSwitch reportSwitch)
{
    switch (reportSwitch) {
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
    return SwitchSettings::store(master, settingKey(reportSwitch), QStringLiteral("Y"),
                                 QStringLiteral("N"), !shownOn);
}

ReportOptions optionsFromSettings(MasterData &master, const QString &boardUUID)
{
    auto sections = [&](ReportSwitch characters, ReportSwitch things,
                        ReportSwitch relationships) {
        return CardSections{isOn(master, characters), isOn(master, things),
                            isOn(master, relationships)};
    };
    ReportOptions options;
    options.boardUUID = boardUUID;
    options.beatSheetIncludeNotes = isOn(master, ReportSwitch::BeatSheetIncludeNotes);
    options.beatSheetsIncludeNotes = isOn(master, ReportSwitch::BeatSheetsIncludeNotes);
    options.indexCard3x5Sections = sections(ReportSwitch::IndexCard3x5Characters,
                                            ReportSwitch::IndexCard3x5Things,
                                            ReportSwitch::IndexCard3x5Relationships);
    options.indexCard4x6Sections = sections(ReportSwitch::IndexCard4x6Characters,
                                            ReportSwitch::IndexCard4x6Things,
                                            ReportSwitch::IndexCard4x6Relationships);
    options.labelSheetSections = sections(ReportSwitch::LabelSheet3x5Characters,
                                          ReportSwitch::LabelSheet3x5Things,
                                          ReportSwitch::LabelSheet3x5Relationships);
    options.businessCardSections = sections(ReportSwitch::BusinessCardCharacters,
                                            ReportSwitch::BusinessCardThings,
                                            ReportSwitch::BusinessCardRelationships);
    return options;
}

} // namespace ReportSwitches
