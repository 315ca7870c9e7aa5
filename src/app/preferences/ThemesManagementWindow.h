#pragma once

#include "app/preferences/PreferenceAlerts.h"
#include "controls/ZYLComboBox.h"
#include "core/RecordAccessor.h"
#include "master/MasterTheme.h"

#include <QDialog>

#include <functional>

class MasterData;
class PreferenceMenus;
class QLabel;
class QPushButton;
class ThemeColorListView;

// The theme manager: the themes by title in a combo box, the current one
// selected; choosing one makes it current, typing a new title renames the
// theme shown, Add copies it and Delete removes it (its neighbour becomes
// current first). Below them the theme's colour list. Every change is written
// to the master file at once, not undone, and the Themes submenu follows;
// choosing, adding and deleting post Notice::ThemeChanged, so every open
// window recolours. Titles are kept exactly as typed. The colour list is the
// hosted theme colour list, each pick stored at once.
class ThemesManagementWindow final : public QDialog, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    ThemesManagementWindow(MasterData &master, PreferenceMenus &menus, QWidget *parent = nullptr);
    ~ThemesManagementWindow() override;

    void setAlertPresenter(PreferenceAlerts::Presenter alert) { m_alert = std::move(alert); }

    // Reads the live themes again, sorted by title ignoring case, and shows
    // the current one.
    void refreshThemeSelections();
    const RecordList<MasterTheme> &themes() const { return m_themes; }
    // The theme whose colours the list shows: the current theme.
    QString shownThemeUUID() const { return m_shownTheme; }

    ZYLComboBox *comboBox() const { return m_cmbThemes; }
    QPushButton *addButton() const { return m_cmdAdd; }
    QPushButton *deleteButton() const { return m_cmdDelete; }
    QWidget *listHost() const { return m_vList; }
    ThemeColorListView *colourList() const { return m_colourList; }

    // The questions of the two buttons, carried out on Yes (button 1).
    void addTheme();
    void deleteTheme();

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &title) override;

private:
    void configure();
    void showColours(const QString &themeUUID);
    int indexOf(const QString &themeUUID) const;
    void ask(const QString &name, const QString &titleKey, const QString &messageKey,
             const QStringList &captionKeys, std::function<void(int)> answered);

    MasterData &m_master;
    PreferenceMenus &m_menus;
    PreferenceAlerts::Presenter m_alert;
    RecordList<MasterTheme> m_themes;
    QString m_shownTheme;
    QLabel *m_lblTheme = nullptr;
    ZYLComboBox *m_cmbThemes = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    QWidget *m_vList = nullptr;
    ThemeColorListView *m_colourList = nullptr;
};
