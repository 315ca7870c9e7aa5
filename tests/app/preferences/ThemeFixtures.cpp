/*
 * Replaces a store's themes with retitled copies of its current one: the copies are written first,
 * the first is made current, and the others are deleted last, so the store keeps a current theme
 * throughout.
 */
#include "ThemeFixtures.h"

#include "core/ChangeContext.h"
#include "master/MasterData.h"
#include "master/MasterTheme.h"

QStringList keepOnlyThemes(MasterData &store, const QStringList &titles)
{
    const QString source = store.currentThemeUUID();
    QStringList kept;
    for (const QString &title : titles) {
        const QString copy = store.addThemeCopiedFromMasterThemeUUID(source);
        auto theme = records<MasterTheme>(store).getForUUID(copy);
        if (copy.isEmpty() || !theme)
            return {};
        theme->setTitle(title);
        ChangeContext none;
        if (!theme->save(none))
            return {};
        kept << copy;
    }
    if (kept.isEmpty() || !store.saveMasterSettingValue(kept.first(), QStringLiteral("QMKCurrentMasterTheme")))
        return {};
    RecordList<MasterTheme> all;
    if (!records<MasterTheme>(store).retainAll(all))
        return {};
    // The UUIDs are collected and the records released before deleting, so no theme is removed
    // while the list is being walked.
    QStringList gone;
    for (const auto &theme : all) {
        if (!kept.contains(theme->masterThemeUUID()))
            gone << theme->masterThemeUUID();
    }
    all.release();
    for (const QString &uuid : gone) {
        if (!store.deleteMasterTheme(uuid))
            return {};
    }
    return kept;
}
