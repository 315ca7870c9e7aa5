#pragma once

#include "core/RecordAccessor.h"

#include <QAbstractListModel>

#include <vector>

class MasterData;
class MasterThemeSetting;

// The colours of one master theme for editing, widget-free: sixteen divider
// rows naming parts of the window and kinds of card, and under them 131
// colour rows, each bound to one theme setting by its key. A pick is stored
// at once in its one setting row and every window re-applies the theme
// (Notice::ThemeChanged); there is no undo. Building the list stores
// nothing and tells nobody.
class ThemeColorListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Row {
        bool isDivider = false;
        const char *titleKey = "";
        const char *settingKey = "";    // colour rows
    };
    // The 147 rows in order.
    static const std::vector<Row> &rowTable();

    explicit ThemeColorListModel(MasterData &master, QObject *parent = nullptr);
    ~ThemeColorListModel() override;

    // Shows the theme ("" none: every colour row unbound). False, with every
    // row unbound, when its settings could not be read (logged).
    bool setTheme(const QString &themeUUID);
    QString themeUUID() const { return m_themeUUID; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the row's localised title.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool isDivider(int row) const;
    QString settingKey(int row) const;
    // Whether a setting of the theme stands behind the colour row.
    bool isBound(int row) const;
    // The stored colour text of the row, "" when unbound.
    QString colorAt(int row) const;

    // Stores the colour text in the row's setting; a theme that lacks the
    // key gets its setting now, so the pick shows. Then tells every window.
    // False when the row is no colour row or the write failed (logged); the
    // windows are told all the same.
    bool pickColor(int row, const QString &colorText);

private:
    MasterData &m_master;
    QString m_themeUUID;
    RecordList<MasterThemeSetting> m_settings;
    std::vector<std::shared_ptr<MasterThemeSetting>> m_bound;   // per row, none unbound
};
