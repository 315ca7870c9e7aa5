#include "MasterData.h"

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "master/defaults/DefaultActsAndStyles.h"
#include "master/defaults/DefaultAnnotationTypes.h"
#include "master/defaults/DefaultBuilders.h"
#include "master/defaults/DefaultPickLists.h"
#include "master/defaults/DefaultSettingKeys.h"
#include "master/defaults/DefaultThemes.h"
#include "platform/PlatformResources.h"

#include <QFile>
#include <QUuid>

#include <vector>

namespace master_defaults {
namespace {

// Whether an existing row keeps its place (the upgrade) or collides (a new file).
enum class ExistingRows { Collide, Keep };

bool rowExists(MasterData &masterData, const TableInfo &table, const QString &uuid)
{
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table.name(), table.keyColumn()),
        {uuid}, masterData.database());
}

// insertRows, leaving out with ExistingRows::Keep the rows whose UUID is in the file.
template <class Record, class Rows, class SetColumns>
bool addRows(MasterData &masterData, const Rows &rows, SetColumns setColumns, ExistingRows existing)
{
    if (existing == ExistingRows::Collide)
        return insertRows<Record>(masterData, rows, setColumns);
    std::vector<typename Rows::value_type> missing;
    for (const auto &row : rows) {
        if (!rowExists(masterData, Record::staticTableInfo(), QString::fromLatin1(row.uuid)))
            missing.push_back(row);
    }
    return insertRows<Record>(masterData, missing, setColumns);
}

bool addActs(MasterData &masterData, std::span<const ActRow> acts, ExistingRows existing)
{
    return addRows<MasterAct>(
        masterData, acts,
        [](MasterAct &act, const ActRow &row) {
            act.setUUID(QString::fromLatin1(row.uuid));
            act.setTitle(title(row.titleKey));
            act.setSortOrder(row.sortOrder);
            act.setLockedFlag(row.lockedFlag);
        },
        existing);
}

QString fixedActUUID(const char *actKey)
{
    for (const ActRow &act : kMasterActs) {
        if (qstrcmp(act.titleKey, actKey) == 0)
            return QString::fromLatin1(act.uuid);
    }
    return QString();
}

// The act a board column stands in: the first live act titled with the text of
// actKey. An act the user renamed or deleted, or a file made in another language,
// has none; the column then names the act's fixed UUID.
QString actUUIDForKey(MasterData &masterData, const char *actKey)
{
    RecordList<MasterAct> acts;
    masterData.retainMasterActWithTitle(title(actKey), acts);
    const QString uuid = acts.empty() ? fixedActUUID(actKey) : acts.front()->uuid();
    records<MasterAct>(masterData).release(acts, false);
    return uuid;
}

QString sectionUUIDForKey(const StyleRow &style, const char *titleKey)
{
    for (const SectionRow &section : style.sections) {
        if (qstrcmp(section.titleKey, titleKey) == 0)
            return QString::fromLatin1(section.uuid);
    }
    return QString();
}

bool addSections(MasterData &masterData, const StyleRow &style, ExistingRows existing)
{
    const QString styleUUID = QString::fromLatin1(style.uuid);
    return addRows<MasterBeatSheetSection>(
        masterData, style.sections,
        [&styleUUID](MasterBeatSheetSection &section, const SectionRow &row) {
            section.setUUID(QString::fromLatin1(row.uuid));
            section.setMasterBeatSheetStyleUUID(styleUUID);
            section.setTitle(title(row.titleKey));
            section.setStartingPageNumber(row.startingPage);
            section.setEndingPageNumber(row.endingPage);
            section.setSortOrder(row.sortOrder);
        },
        existing);
}

bool addBoardSections(MasterData &masterData, const StyleRow &style, ExistingRows existing)
{
    const QString styleUUID = QString::fromLatin1(style.uuid);
    QHash<QString, QString> actUUIDs;      // each act looked up once per style
    return addRows<MasterBeatBoardSection>(
        masterData, style.boardSections,
        [&](MasterBeatBoardSection &section, const BoardSectionRow &row) {
            const QString actKey = QString::fromLatin1(row.actKey);
            if (!actUUIDs.contains(actKey))
                actUUIDs.insert(actKey, actUUIDForKey(masterData, row.actKey));
            section.setUUID(QString::fromLatin1(row.uuid));
            section.setMasterBeatSheetStyleUUID(styleUUID);
            section.setTitle(title(row.titleKey));
            section.setMasterActUUID(actUUIDs.value(actKey));
            section.setStartingPageNumber(row.startingPage);
            section.setEndingPageNumber(row.endingPage);
            section.setSortOrder(row.sortOrder);
            section.setStartOfMasterBeatSheetSectionUUID(
                row.startLink == StartLink::SameKey ? sectionUUIDForKey(style, row.titleKey)
                                                    : QString());
        },
        existing);
}

// A style row, then its sections, then its board sections. The acts must be in
// place: the board sections look them up by title.
bool addStyle(MasterData &masterData, const StyleRow &style, ExistingRows existing)
{
    const bool styleAdded = addRows<MasterBeatSheetStyle>(
        masterData, std::span<const StyleRow>(&style, 1),
        [](MasterBeatSheetStyle &record, const StyleRow &row) {
            record.setUUID(QString::fromLatin1(row.uuid));
            record.setTitle(title(row.titleKey));
            record.setDefaultPageCount(row.defaultPageCount);
            record.setLockedFlag(row.lockedFlag);
        },
        existing);
    return styleAdded && addSections(masterData, style, existing)
           && addBoardSections(masterData, style, existing);
}

bool addMasterActs(MasterData &masterData)
{
    return addActs(masterData, kMasterActs, ExistingRows::Collide);
}

bool addMasterBeatSheetStyles(MasterData &masterData)
{
    for (const StyleRow &style : kMasterBeatSheetStyles) {
        if (!addStyle(masterData, style, ExistingRows::Collide))
            return false;
    }
    return true;
}

QString colorText(const char *rgb)
{
    return QString::fromLatin1(rgb).replace(QLatin1Char(' '), QLatin1Char('|'))
           + QStringLiteral("|255");
}

struct ThemeSettingValue {
    QString uuid;
    QString key;
    QString value;
};

// The theme's 132 settings, from the key groups and their colours in this theme.
// Row UUIDs are name-based on the theme's UUID and the key: fixed, and distinct
// per theme and key.
std::vector<ThemeSettingValue> themeSettings(const ThemeRow &theme, int themeIndex)
{
    const QUuid themeUUID(QString::fromLatin1(theme.uuid));
    std::vector<ThemeSettingValue> settings;
    for (const ThemeKeyRow &group : kThemeKeyRows) {
        const ThemeColor &color = group.colors[themeIndex];
        for (const char *suffix : group.suffixes) {
            if (!suffix)
                continue;
            for (const char *kind : group.kinds) {
                const char *rgb = color.rgb;
                for (const KindColor &exception : color.exceptions) {
                    if (exception.kind && qstrcmp(exception.kind, kind) == 0)
                        rgb = exception.rgb;
                }
                const QString key = QStringLiteral("QMK") + QString::fromLatin1(kind)
                                    + QString::fromLatin1(suffix);
                settings.push_back(
                    {QUuid::createUuidV5(themeUUID, key).toString(QUuid::WithoutBraces), key,
                     colorText(rgb)});
            }
        }
    }
    return settings;
}

// The bytes of a background picture of the resources, a TIFF file; null (stored as
// NULL) when the resource is missing.
QByteArray backgroundImage(const char *name)
{
    registerPlatformResources();
    QFile file(QStringLiteral(":/images/themes/%1.tiff").arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Names the theme in the master setting QMKCurrentMasterTheme. A file without
// that setting names no current theme.
bool makeCurrentTheme(MasterData &masterData, const QString &themeUUID)
{
    const QString key = QString::fromLatin1(kCurrentMasterThemeKey);
    const auto setting = masterData.getMasterSettingForSettingKey(key);
    if (!setting)
        return true;
    setting->setSettingValue(themeUUID);
    return setting->quickSave();
}

bool addMasterTheme(MasterData &masterData, const ThemeRow &row, int themeIndex)
{
    MasterTheme theme;
    theme.setUUID(QString::fromLatin1(row.uuid));
    theme.setTitle(title(row.titleKey));
    theme.setBoardBackgroundStyle(row.backgroundStyle);
    theme.setNotesBackgroundStyle(row.backgroundStyle);
    ChangeContext context = ChangeContext::none();
    if (!theme.insertIntoDatabase(masterData, false, context))
        return false;
    if (!theme.saveBoardBackgroundImage(backgroundImage(row.image))
        || !theme.saveNotesBackgroundImage(backgroundImage(row.image)))
        return false;
    if (row.becomesCurrent && !makeCurrentTheme(masterData, theme.uuid()))
        return false;
    return insertRows<MasterThemeSetting>(
        masterData, themeSettings(row, themeIndex),
        [&theme](MasterThemeSetting &setting, const ThemeSettingValue &value) {
            setting.setUUID(value.uuid);
            setting.setMasterThemeUUID(theme.uuid());
            setting.setSettingKey(value.key);
            setting.setSettingValue(value.value);
        });
}

bool addMasterThemes(MasterData &masterData)
{
    for (int index = 0; index < int(std::size(kBuiltInThemes)); ++index) {
        if (!addMasterTheme(masterData, kBuiltInThemes[index], index))
            return false;
    }
    return true;
}

} // namespace

bool addMasterSitcomActsAndStyle(MasterData &masterData)
{
    return addActs(masterData, kSitcomActs, ExistingRows::Keep)
           && addStyle(masterData, kSitcomStyle, ExistingRows::Keep);
}

} // namespace master_defaults

// Fills a new master file: the acts before the beat-sheet styles, whose board
// sections look their acts up by title, and the themes last, after the setting
// keys are in place, so that the academy theme can make itself current.
//
// Assumes an open transaction: stops at the first failed insert and returns
// false, and the caller rolls the whole file back.
bool MasterData::createDefaultRecords()
{
    using namespace master_defaults;
    return addMasterActs(*this)
           && insertList<MasterAttachmentType>(*this, kMasterAttachmentTypes)
           && addMasterBeatSheetStyles(*this)
           && insertList<MasterBoardLabelType>(*this, kMasterBoardLabelTypes)
           && insertList<MasterCharacterType>(*this, kMasterCharacterTypes)
           && insertList<MasterColorCode>(*this, kMasterColorCodes)
           && insertList<MasterEntityAttachmentType>(*this, kMasterEntityAttachmentTypes)
           && insertList<MasterEntityFactTopic>(*this, kMasterEntityFactTopics)
           && insertList<MasterEntityNoteType>(*this, kMasterEntityNoteTypes)
           && insertList<MasterEntityTrackingType>(*this, kMasterEntityTrackingTypes)
           && insertList<MasterGenre>(*this, kMasterGenres)
           && insertList<MasterNoteType>(*this, kMasterNoteTypes)
           && insertList<MasterRelationshipMemberType>(*this, kMasterRelationshipMemberTypes)
           && insertList<MasterRelationshipType>(*this, kMasterRelationshipTypes)
           && insertList<MasterSequenceType>(*this, kMasterSequenceTypes)
           && addMasterThemes(*this);
}
