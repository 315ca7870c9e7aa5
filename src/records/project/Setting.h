#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

#include <span>

class MasterSetting;

// Which stories a story setting is given to.
enum class SettingScope { EveryStory, MainStory };

// A story setting key with the value its row starts with.
struct StorySettingDefault {
    const char *key;
    const char *defaultValue;
    SettingScope scope;
};

// A row of tblSetting: one key and text value of one story (the main story or
// a member story of a story group).
//
// The story operations on settings (lookup, verification and save by key) are
// members of Story, defined beside this class.
class Setting final : public CopyableRecord<SettingRecord>
{
public:
    // Takes the master row's key as this row's key, and its setting key and
    // value; the story and DeletedFlag stay as they are.
    void copyFromMasterSetting(const MasterSetting &master);

    // The record's save. A published project's change log gets the change only
    // when logChanges is true; the undo and data-sharing texts follow the
    // context either way. On failure the record stays dirty and false returns.
    bool save(ChangeContext &context, bool logChanges);

    // Every story setting in the order the verification checks them: the keys
    // of every story, the main story's own keys among them.
    static std::span<const StorySettingDefault> storySettingDefaults();

protected:
    bool rowChangesAreLogged() const override;
    const char *saveErrorFormat() const override { return "Error saving Setting: %s"; }

private:
    bool m_saveIsLogged = true;     // inserts and deletes are logged as every record's are
};
