#include "HostedLists.h"

#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/ThemeColorListView.h"

namespace HostedLists {

PreferenceListView *preferenceList(int listType, const PreferenceListScope &scope,
                                   QWidget *parent)
{
    return new PreferenceListView(new PreferenceListModel(scope, listType), parent);
}

PreferenceListView *colorCodeList(ProjectSession &session, MasterData &master, QWidget *parent)
{
    constexpr int kSceneColorCodes = 33;
    auto *view = preferenceList(kSceneColorCodes, PreferenceListScope::ofProject(session, master),
                                parent);
    view->setReadOnly(true);
    return view;
}

ThemeColorListView *themeColorList(MasterData &master, const QString &themeUUID,
                                   QWidget *parent)
{
    auto *model = new ThemeColorListModel(master);
    model->setTheme(themeUUID);
    return new ThemeColorListView(model, parent);
}

} // namespace HostedLists
