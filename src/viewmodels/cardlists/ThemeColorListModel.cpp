/*
 * Joins a fixed table of divider and colour rows to the settings of one theme. setTheme fills
 * m_bound, which runs parallel to rowTable(), with the setting each colour row's key names, and
 * the read methods look no further than that vector. pickColor writes through the bound setting,
 * or creates one and binds it.
 */
#include "ThemeColorListModel.h"

#include "core/ChangeContext.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QUuid>

const std::vector<ThemeColorListModel::Row> &ThemeColorListModel::rowTable()
{
    // Built once, on first use. A row number here is also the position in m_bound, so the two must
    // keep the same length and order.
    static const std::vector<Row> rows{
#define QM_THEME_DIVIDER(titleKey) {true, titleKey, ""},
#define QM_THEME_COLOR(titleKey, settingKey) {false, titleKey, settingKey},
#include "viewmodels/cardlists/themeColorRows.def"
    };
    return rows;
}

// m_bound gets its full length here and is not resized later; its null pointers mean that every
// row starts unbound.
ThemeColorListModel::ThemeColorListModel(MasterData &master, QObject *parent)
    : QAbstractListModel(parent), m_master(master), m_bound(rowTable().size())
{
}

ThemeColorListModel::~ThemeColorListModel() = default;

bool ThemeColorListModel::setTheme(const QString &themeUUID)
{
    beginResetModel();
    m_themeUUID = themeUUID;
    RecordList<MasterThemeSetting> settings;
    // An empty UUID skips the query and counts as read: no key is found, all rows end up unbound
    // and the result is true.
    const bool read = themeUUID.isEmpty() ||
                      m_master.retainMasterThemeSettingsForMasterThemeUUID(themeUUID, settings);
    // The first live setting of each key binds its row.
    QHash<QString, std::shared_ptr<MasterThemeSetting>> byKey;
    if (read) {
        for (const std::shared_ptr<MasterThemeSetting> &setting : settings) {
            if (!byKey.contains(setting->settingKey()))
                byKey.insert(setting->settingKey(), setting);
        }
    }
    const std::vector<Row> &rows = rowTable();
    // A key the theme lacks yields a null pointer, so each slot is overwritten and no binding of
    // the previous theme survives.
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_bound[i] = rows[i].isDivider ? nullptr : byKey.value(QLatin1String(rows[i].settingKey));
    std::swap(m_settings, settings);
    endResetModel();
    return read;
}

int ThemeColorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rowTable().size());
}

QVariant ThemeColorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return localizedString(QLatin1String(rowTable()[std::size_t(index.row())].titleKey));
}

bool ThemeColorListModel::isDivider(int row) const
{
    return row >= 0 && row < rowCount() && rowTable()[std::size_t(row)].isDivider;
}

QString ThemeColorListModel::settingKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return QLatin1String(rowTable()[std::size_t(row)].settingKey);
}

bool ThemeColorListModel::isBound(int row) const
{
    return row >= 0 && row < rowCount() && m_bound[std::size_t(row)];
}

QString ThemeColorListModel::colorAt(int row) const
{
    return isBound(row) ? m_bound[std::size_t(row)]->settingValue() : QString();
}

bool ThemeColorListModel::pickColor(int row, const QString &colorText)
{
    if (row < 0 || row >= rowCount() || isDivider(row))
        return false;
    bool stored = false;
    ChangeContext none;
    if (std::shared_ptr<MasterThemeSetting> setting = m_bound[std::size_t(row)]) {
        setting->setSettingValue(colorText);
        stored = setting->save(none);
    } else if (!m_themeUUID.isEmpty()) {
        auto created = std::make_shared<MasterThemeSetting>();
        created->setUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        created->setMasterThemeUUID(m_themeUUID);
        created->setSettingKey(settingKey(row));
        created->setSettingValue(colorText);
        // The insert comes first and a failure skips the cache. The row is bound only when both
        // worked, so the next pick of this row updates the same setting instead of inserting a
        // second one for the key.
        stored = created->insertIntoDatabase(m_master, false, none) &&
                 records<MasterThemeSetting>(m_master).addToCache(created, m_settings);
        if (stored)
            m_bound[std::size_t(row)] = created;
    }
    if (stored)
        emit dataChanged(index(row), index(row));
    NotificationCenter::shared().post(Notice::ThemeChanged);
    return stored;
}
