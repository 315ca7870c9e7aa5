/*
 * Joins each list's model to the view that shows it: a function makes the model, hands it to the
 * view's constructor and returns the view. The colour codes take the general pick list through
 * preferenceList and lock it afterwards. Nothing is kept between calls, so two calls give two
 * independent lists.
 */
#include "HostedLists.h"

#include "views/cardlists/PreferenceListView.h"

#include "core/Story.h"
#include "session/ProjectSession.h"
#include "views/cardlists/SearchResultsView.h"
#include "views/cardlists/ThemeColorListView.h"
#include "views/cardlists/WriterListView.h"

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
    // Read-only stops adding, renaming, deleting, recolouring and dropping in the view, while rows
    // can still be dragged out of it.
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

WriterListView *writerList(Story &project, Story &shownStory, WriterListModel::List list,
                           QWidget *parent)
{
    return new WriterListView(new WriterListModel(project, list), shownStory, parent);
}

SearchResultsView *searchResultsList(ProjectSession &session, Story &shownStory, QWidget *parent)
{
    // The context carries bare addresses, so the project, the story and the session must outlive
    // whatever keeps it.
    CardRowContext context;
    context.project = &session.project();
    context.shownStory = &shownStory;
    context.session = &session;
    return new SearchResultsView(new SearchResultsModel(session, shownStory.uuid()), context,
                                 parent);
}

} // namespace HostedLists
