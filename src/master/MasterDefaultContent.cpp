#include "MasterData.h"

bool MasterData::createDefaultRecords()
{
    return true;
}
