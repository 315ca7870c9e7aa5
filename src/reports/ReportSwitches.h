#pragma once

#include "reports/ReportContext.h"

#include <QString>

#include <optional>

class MasterData;

// The switches of the Reports menu: whether the beat sheet reports print the
// beats' notes and which lists the card reports print. Each is a master
// setting, "Y" for on; any other value, or none, is off.
enum class ReportSwitch {
#define QM_REPORT_SWITCH(name, key) name,
#include "reports/reportSwitches.def"
};

namespace ReportSwitches {

QString settingKey(ReportSwitch reportSwitch);

// Whether the switch is on; off also when its setting cannot be read.
bool isOn(MasterData &master, ReportSwitch reportSwitch);

// The user chose the switch's menu item, which showed shownOn: stores the
// opposite ("N" for an item shown on, "Y" otherwise), adding the setting's row
// when the file has none. Answers the state the item shows from now on, or no
// value when nothing could be stored (logged): the check mark then stays.
std::optional<bool> flip(MasterData &master, ReportSwitch reportSwitch, bool shownOn);

// The options of a run from the switches, for the cards of boardUUID.
ReportOptions optionsFromSettings(MasterData &master, const QString &boardUUID);

} // namespace ReportSwitches
