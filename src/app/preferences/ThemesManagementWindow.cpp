/*
 * Shows the themes in a combo box with the colour list of one of them below, and lets them be
 * renamed, copied and deleted. The box is filled from m_themes in order, so a combo row is also an
 * index into m_themes. refreshThemeSelections reads and sorts the records, then configure fills
 * the box, picks a row and passes its UUID to showColours. The combo box calls back on a pick or a
 * typed title, while the two buttons ask first and act in the answer. Rename, add and delete end
 * by reading the records again instead of patching the list.
 */
#include "ThemesManagementWindow.h"

#include "app/preferences/PreferenceMenus.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/ThemeColorListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives one text for each key in the same order, so the captions stay in the order their keys were
// listed.
QStringList localized(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << localizedString(key);
    return texts;
}

} // namespace

ThemesManagementWindow::ThemesManagementWindow(MasterData &master, PreferenceMenus &menus,
                                               QWidget *parent)
    : QDialog(parent), m_master(master), m_menus(menus), m_alert(PreferenceAlerts::modalOver(this))
{
    setObjectName(QStringLiteral("themesManagementWindow"));
    setWindowTitle(localizedString(QStringLiteral("MANAGETHEMES")));
    setWindowModality(Qt::ApplicationModal);
    resize(460, 620);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_lblTheme = new QLabel(localizedString(QStringLiteral("THEMELABEL")), this);
    m_lblTheme->setObjectName(QStringLiteral("lblTheme"));
    m_cmbThemes = new ZYLComboBox(this);
    m_cmbThemes->setObjectName(QStringLiteral("cmbThemes"));
    m_cmbThemes->setDelegate(this);
    m_cmbThemes->numberOfItemsToShow = 5;
    m_cmbThemes->setCanAddNewItems(true);
    m_cmbThemes->setMinimumSize(200, 20);
    m_cmbThemes->configure();
    m_cmdAdd = new QPushButton(localizedString(QStringLiteral("ADDTHEMEBUTTON")), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdDelete = new QPushButton(localizedString(QStringLiteral("DELETETHEMEBUTTON")), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { addTheme(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { deleteTheme(); });
    top->addWidget(m_lblTheme);
    top->addWidget(m_cmbThemes, 1);
    top->addWidget(m_cmdAdd);
    top->addWidget(m_cmdDelete);
    layout->addLayout(top);
    m_vList = new QWidget(this);
    m_vList->setObjectName(QStringLiteral("vList"));
    auto *host = new QVBoxLayout(m_vList);
    host->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_vList, 1);
    // Has to come last: it fills the combo box, shows or hides the Delete button and puts the
    // colour list into the layout of m_vList, so all three must exist.
    refreshThemeSelections();
}

ThemesManagementWindow::~ThemesManagementWindow() = default;

void ThemesManagementWindow::refreshThemeSelections()
{
    m_cmbThemes->clearItems();
    m_themes.release();
    // A failed read is only logged and the refresh goes on with what the list holds. With an empty
    // list configure selects -1 and hides Delete.
    if (!records<MasterTheme>(m_master).retainAll(m_themes))
        logLine("Error: %s", "the themes could not be read");
    // Sorting comes before configure, which takes the titles in list order and so fixes which row
    // stands for which theme.
    MasterOrdering::sortByTitle(m_themes);
    configure();
}

// Linear search that returns -1 when no theme has the UUID. Callers test for a negative result
// before casting to std::size_t, where -1 would become a huge index.
int ThemesManagementWindow::indexOf(const QString &themeUUID) const
{
    for (std::size_t i = 0; i < m_themes.size(); ++i) {
        if (m_themes[i]->masterThemeUUID() == themeUUID)
            return int(i);
    }
    return -1;
}

void ThemesManagementWindow::configure()
{
    QStringList titles;
    for (const std::shared_ptr<MasterTheme> &theme : m_themes)
        titles << theme->title();
    m_cmbThemes->setItems(titles);
    // The current theme, else the first by title.
    int index = indexOf(m_master.currentThemeUUID());
    // With three themes and a current UUID that matches none, indexOf gives -1 and row 0 is taken.
    // With no themes the index stays -1 and showColours gets an empty string.
    if (index < 0 && !m_themes.empty())
        index = 0;
    m_cmbThemes->setSelectedIndex(index);
    showColours(index >= 0 ? m_themes[std::size_t(index)]->masterThemeUUID() : QString());
    // The same limit is checked again in the answer of deleteTheme, which does nothing with fewer
    // than two themes.
    m_cmdDelete->setVisible(m_themes.size() > 1);
}

void ThemesManagementWindow::showColours(const QString &themeUUID)
{
    // Recorded even when empty, because a rename finds its theme through this UUID. An empty one
    // then matches no theme unless a record's own UUID is empty.
    m_shownTheme = themeUUID;
    if (themeUUID.isEmpty())
        return;
    // The list view is built once, for the first theme shown. Later themes only set its model to
    // another UUID, so the layout never gets a second view.
    if (m_colourList) {
        m_colourList->model()->setTheme(themeUUID);
        return;
    }
    m_colourList = HostedLists::themeColorList(m_master, themeUUID, m_vList);
    m_colourList->setObjectName(QStringLiteral("itemsList"));
    m_vList->layout()->addWidget(m_colourList);
}

void ThemesManagementWindow::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (index < 0 || std::size_t(index) >= m_themes.size())
        return;
    const QString uuid = m_themes[std::size_t(index)]->masterThemeUUID();
    showColours(uuid);
    m_menus.chooseTheme(uuid);
}

void ThemesManagementWindow::zylComboBoxNewItemEntered(ZYLComboBox *, const QString &title)
{
    // The theme to rename is found through the UUID shown, not through the box's selected row,
    // since the typed text need not belong to any row.
    const int shown = indexOf(m_shownTheme);
    if (shown < 0 || title.isEmpty())
        return;
    // A reference into m_themes, valid only until the list is released. That is why
    // refreshThemeSelections comes at the very end.
    const std::shared_ptr<MasterTheme> &theme = m_themes[std::size_t(shown)];
    for (const std::shared_ptr<MasterTheme> &other : m_themes) {
        // The comparison is exact, so "Draft" and "draft" count as different titles. The theme
        // itself is skipped, so entering its own title again is no duplicate.
        if (other != theme && other->title() == title) {
            ask(QStringLiteral("messageOnly"), QStringLiteral("CHANGETHEME"),
                QStringLiteral("DUPLICATETHEME"), {QStringLiteral("OK")}, {});
            // Puts the box back on the theme shown after the refused title.
            m_cmbThemes->setSelectedIndex(shown);
            return;
        }
    }
    theme->setTitle(title);                 // bound as it stands: quotes and all
    ChangeContext none;
    if (!theme->save(none))
        logLine("Error: %s", "the theme could not be renamed");
    m_menus.refreshThemesMenu();
    refreshThemeSelections();
}

void ThemesManagementWindow::addTheme()
{
    ask(QStringLiteral("addTheme"), QStringLiteral("ADDTHEME"), QStringLiteral("THEMEADDNEWTHEME"),
        {QStringLiteral("YES"), QStringLiteral("NO")}, [this](int button) {
            // The row is read when the answer arrives, not when the question is asked, and is
            // checked against the list as it is then.
            const int selected = m_cmbThemes->selectedIndex();
            if (button != 1 || selected < 0 || std::size_t(selected) >= m_themes.size())
                return;
            const QString copy = m_master.addThemeCopiedFromMasterThemeUUID(
                m_themes[std::size_t(selected)]->masterThemeUUID());
            if (copy.isEmpty())
                return;                     // nothing stored (logged)
            // Choosing comes before the refresh, because configure selects whatever theme the
            // master reports as current.
            m_menus.chooseTheme(copy);
            refreshThemeSelections();
        });
}

void ThemesManagementWindow::deleteTheme()
{
    ask(QStringLiteral("deleteTheme"), QStringLiteral("DELETETHEMETITLE"),
        QStringLiteral("DELETETHEME"), {QStringLiteral("YES"), QStringLiteral("NO")},
        [this](int button) {
            const int selected = m_cmbThemes->selectedIndex();
            // Nothing selected, or the last theme: nothing to delete.
            if (button != 1 || selected < 0 || std::size_t(selected) >= m_themes.size()
                || m_themes.size() < 2)
                return;
            const QString deleted = m_themes[std::size_t(selected)]->masterThemeUUID();
            // The row above takes over, or row 1 when the first is deleted: deleting row 3 gives
            // 2, deleting row 0 gives 1. The check for at least two themes guarantees that row 1
            // exists.
            const std::size_t neighbour = selected == 0 ? 1 : std::size_t(selected) - 1;
            // Stored before the deletion, so the setting already names a remaining theme when the
            // record goes.
            m_master.saveMasterSettingValue(m_themes[neighbour]->masterThemeUUID(),
                                            QStringLiteral("QMKCurrentMasterTheme"));
            // Both UUIDs have been taken from the list by now; after the release its entries can
            // no longer be used.
            m_themes.release();
            if (!m_master.deleteMasterTheme(deleted))
                logLine("Error: %s", "the theme could not be deleted");
            m_menus.chooseTheme(m_master.currentThemeUUID());
            refreshThemeSelections();
        });
}

void ThemesManagementWindow::ask(const QString &name, const QString &titleKey,
                                 const QString &messageKey, const QStringList &captionKeys,
                                 std::function<void(int)> answered)
{
    // Without a presenter no question appears and answered never runs, so adding and deleting then
    // do nothing.
    if (!m_alert)
        return;
    // The callback is captured by value, so it is still there if the answer comes after ask has
    // returned. It may be empty, as for the duplicate title message, hence the test inside.
    m_alert(name, localizedString(titleKey), localizedString(messageKey), localized(captionKeys),
            [answered](int button) {
                if (answered)
                    answered(button);
            });
}
