#include "MasterData.h"

bool MasterData::verifySettingKeys()
{
    return true;
}
