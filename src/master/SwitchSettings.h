#pragma once

#include <QString>

#include <optional>

class MasterData;

// Master settings that a menu's check item switches on and off.
namespace SwitchSettings {

// The item was chosen to show on: adds the key's row (holding offValue) when
// the file has none, then stores onValue or offValue. Answers the state
// stored, or no value when nothing could be stored (logged), so that a check
// mark shows only what the file holds.
std::optional<bool> store(MasterData &master, const QString &key, const QString &onValue,
                          const QString &offValue, bool on);

} // namespace SwitchSettings
