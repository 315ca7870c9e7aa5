#include "MasterData.h"

#include "master/defaults/DefaultSettingKeys.h"

// Makes sure that every master setting key has a live row, adding a missing one
// with its default and fixed UUID. Rows that are there keep their values, also
// under another UUID. Runs at every opening, so a second run writes nothing.
//
// Returns false at the first key whose row could not be written (logged); the
// keys are checked in one savepoint, which then leaves the file as it was.
// One savepoint also takes the file's lock once for all the look-ups.
bool MasterData::verifySettingKeys()
{
    SavePoint verifying(m_database, "qm_verify_setting_keys");
    if (!verifying.isActive())
        return false;
    for (const master_defaults::SettingKeyRow &row : master_defaults::kMasterSettingKeys) {
        if (!verifyMasterSetting(QString::fromLatin1(row.key),
                                 QString::fromLatin1(row.defaultValue),
                                 QString::fromLatin1(row.uuid)))
            return false;
    }
    return verifying.release();
}
