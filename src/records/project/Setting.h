#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>
#include <span>

class MasterSetting;
class Story;

// Which stories a story setting is given to.
enum class SettingScope { EveryStory, MainStory };

// A story setting key with the value its row starts with.
struct StorySettingDefault {
    const char *key;
    const char *defaultValue;
    SettingScope scope;
};

// A row of tblSetting: one key and text value of one story (the main story or
// a member story of a story group), with the story operations on settings:
// look-up, verification and save by key, through the given story's Setting
// cache; every value is bound.
class Setting final : public CopyableRecord<SettingRecord>
{
public:
    // Retains the story's live settings into items; whether the query ran to its end.
    static bool retainSettingsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                    RecordList<Setting> &items);
    // The first live row of the key and story in storage order, not left
    // retained: the cached object when another holder has it, else a loaded
    // one that is no longer cached. nullptr when there is none, and when the
    // rows cannot be read (*ok then false, logged).
    static std::shared_ptr<Setting> getSettingForStoryUUID(Story &story, const QString &key,
                                                           const QString &storyUUID,
                                                           bool *ok = nullptr);
    // The value of the story's own row of the key; "" when there is none or it
    // cannot be read (*ok then false).
    static QString settingValueForKey(Story &story, const QString &key, bool *ok = nullptr);
    // Inserts a row with the default value, with rowUUID as its key or a new
    // one when rowUUID is empty, unless the story has a live row of the key.
    // False when the rows could not be read (nothing is inserted then) or the
    // insert failed.
    static bool verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                                const QString &defaultValue,
                                                                const QString &storyUUID,
                                                                const QString &rowUUID);
    // The same, with the insert's records in the context's texts.
    static bool verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                                const QString &defaultValue,
                                                                const QString &storyUUID,
                                                                const QString &rowUUID,
                                                                ChangeContext &context);
    // Sets and saves the value of the story's existing row of the key; no row
    // means nothing is written. False when the rows could not be read or the
    // save failed.
    static bool saveSettingValueForSettingKeyStoryUUID(Story &project, const QString &value,
                                                       const QString &key,
                                                       const QString &storyUUID,
                                                       ChangeContext &context, bool logChanges);
    // Gives story (the main story when mainStory, else a member story) a live
    // row of every story setting it lacks, through database, the project
    // object; existing values are kept. False when a look-up or an insert
    // failed; the other keys are still checked.
    static bool storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory);
    // The same, with the inserts' records in the context's texts (a member
    // story added by a command, whose undo must take its settings too).
    static bool storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory,
                                                    ChangeContext &context);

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
