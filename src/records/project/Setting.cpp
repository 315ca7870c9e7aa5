/*
 * Looks up, creates and changes the key and value rows of a story. getSettingForStoryUUID is the
 * look-up behind both ways of writing: verification inserts a row only where none is live, and
 * saving changes only a row that is there. A story's settings therefore have to be verified before
 * values are saved to it. The table of defaults drives the verification of a whole story.
 */
#include "Setting.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterSetting.h"

#include <QSet>

namespace {

using enum SettingScope;

// Each entry of projectSettings.def becomes one element here, with its key turned into text. The
// typed accessors are generated from the same list, so an entry added there gets its accessor and
// its default row together.
const StorySettingDefault kStorySettingDefaults[] = {
#define QM_PROJECT_SETTING(key, type, defaultValue, scope) {#key, defaultValue, scope},
#include "records/project/projectSettings.def"
};

} // namespace

void Setting::copyFromMasterSetting(const MasterSetting &master)
{
    copySameNamedColumns(master);
}

bool Setting::save(ChangeContext &context, bool logChanges)
{
    // The choice is passed through a member because rowChangesAreLogged, the override that reports
    // it, takes no argument.
    m_saveIsLogged = logChanges;
    const bool saved = SettingRecord::save(context);
    // Set back after a failed save too, or later inserts and deletes of this object would go
    // unlogged.
    m_saveIsLogged = true;
    return saved;
}

bool Setting::rowChangesAreLogged() const
{
    // logChanges can only hold logging back: when the base class answers false, a true here does
    // not switch it on.
    return m_saveIsLogged && SettingRecord::rowChangesAreLogged();
}

std::span<const StorySettingDefault> Setting::storySettingDefaults()
{
    return kStorySettingDefaults;
}

bool Setting::retainSettingsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                  RecordList<Setting> &items)
{
    return RecordQueries::retainWhere(story, items, Col::StoryUUID, storyUUID);
}

std::shared_ptr<Setting> Setting::getSettingForStoryUUID(Story &story, const QString &key,
                                                         const QString &storyUUID, bool *ok)
{
    return RecordQueries::firstLiveWhere<Setting>(story, {Col::SettingKey, Col::StoryUUID},
                                                  {key, storyUUID}, ok);
}

QString Setting::settingValueForKey(Story &story, const QString &key, bool *ok)
{
    const std::shared_ptr<Setting> setting =
        getSettingForStoryUUID(story, key, story.storyUUID(), ok);
    // An empty text can be a stored value, an absent row or a failed read; a caller that must know
    // about the failure passes ok.
    return setting ? setting->settingValue() : QString();
}

bool Setting::verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                              const QString &defaultValue,
                                                              const QString &storyUUID,
                                                              const QString &rowUUID)
{
    // With an empty context of its own, the insert leaves its texts to nobody.
    ChangeContext none;
    return verifySettingExistsDefaultValueForStoryWithUUID(project, key, defaultValue, storyUUID,
                                                           rowUUID, none);
}

bool Setting::verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                              const QString &defaultValue,
                                                              const QString &storyUUID,
                                                              const QString &rowUUID,
                                                              ChangeContext &context)
{
    bool read = false;
    if (getSettingForStoryUUID(project, key, storyUUID, &read))
        return true;                    // an existing value is never overwritten
    if (!read)
        return false;                   // a row that could not be read may exist
    Setting setting;
    setting.setStoryUUID(storyUUID);
    setting.setSettingKey(key);
    setting.setSettingValue(defaultValue);
    // The second argument of the insert below asks for a new key, so it is true exactly when none
    // was set here.
    if (!rowUUID.isEmpty())
        setting.setSettingUUID(rowUUID);
    return setting.insertIntoDatabase(project, rowUUID.isEmpty(), context);
}

bool Setting::saveSettingValueForSettingKeyStoryUUID(Story &project, const QString &value,
                                                     const QString &key, const QString &storyUUID,
                                                     ChangeContext &context, bool logChanges)
{
    bool read = false;
    const std::shared_ptr<Setting> setting = getSettingForStoryUUID(project, key, storyUUID, &read);
    // The read flag is the answer: true when the story has no such row, false when the look-up
    // failed.
    if (!setting)
        return read;                    // no row: nothing to write
    setting->setSettingValue(value);
    return setting->save(context, logChanges);
}

bool Setting::storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory)
{
    ChangeContext none;
    return storyDatabaseVerifySettingsForStory(database, story, mainStory, none);
}

bool Setting::storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory,
                                                  ChangeContext &context)
{
    const QString storyUUID = story.storyUUID();
    // The story's live keys in one read, so that only the missing ones are
    // looked for again and written.
    QSet<QString> present;
    // If this read breaks off, present may hold only some of the keys. It is then ignored, and
    // every key in scope goes through its own look-up, which either finds the row or reports the
    // failure.
    const bool read = RecordQueries::forEachRow(
        database,
        RecordQueries::queryText<Setting>("SELECT %1 FROM %t WHERE %2 = ? AND DeletedFlag = 0",
                                          Col::SettingKey, Col::StoryUUID),
        {storyUUID}, [&present](const Statement &row) { present.insert(row.columnText(0)); });
    for (const StorySettingDefault &setting : kStorySettingDefaults) {
        // The main story gets the entries of both scopes, a member story only those marked
        // EveryStory.
        if (setting.scope == MainStory && !mainStory)
            continue;
        if (read && present.contains(QLatin1String(setting.key)))
            continue;                   // an existing value is never overwritten
        // Stops at the first key that fails (logged): its caller rolls the
        // rows back, and SQLite may already have dropped the transaction.
        if (!verifySettingExistsDefaultValueForStoryWithUUID(
                database, QString::fromLatin1(setting.key),
                QString::fromLatin1(setting.defaultValue), storyUUID, QString(), context))
            return false;
    }
    return true;
}
