/*
 * Saves an on/off setting in two steps: the key's row is ensured first, and the value is written
 * only if that succeeded.
 */
#include "SwitchSettings.h"

#include "master/MasterData.h"

namespace SwitchSettings {

std::optional<bool> store(MasterData &master, const QString &key, const QString &onValue,
                          const QString &offValue, bool on)
{
    if (!master.verifyMasterSetting(key, offValue, QString())
        || !master.saveMasterSettingValue(on ? onValue : offValue, key))
        return std::nullopt;
    return on;
}

} // namespace SwitchSettings
