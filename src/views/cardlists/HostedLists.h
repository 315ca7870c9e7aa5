#pragma once

#include "viewmodels/cardlists/PreferenceListScope.h"
#include "viewmodels/cardlists/WriterListModel.h"

#include <QString>

class MasterData;
class PreferenceListView;
class SearchResultsView;
class ProjectSession;
class Story;
class ThemeColorListView;
class WriterListView;
class QWidget;

// What a window calls to host one of the lists of the preference, style,
// theme, writing-partner and search windows: each function builds the list's
// model and its view for a list type and a scope, the view owning the model
// and parented to parent.
namespace HostedLists {

// The pick list of the list type (1 to 40) of the master file or a project.
// A list type without a list gives an empty list that adds nothing.
PreferenceListView *preferenceList(int listType, const PreferenceListScope &scope,
                                   QWidget *parent);

// The project's scene colour codes in sort order, only to look at and to
// drag onto a scene card's colour slot.
PreferenceListView *colorCodeList(ProjectSession &session, MasterData &master, QWidget *parent);

// The colours of the master theme for the theme manager; a theme picked
// later is shown with the model's setTheme.
ThemeColorListView *themeColorList(MasterData &master, const QString &themeUUID,
                                   QWidget *parent);

// The writing partners of the project: the owner's list with its two
// sections, or a partner's list of every accepted writer.
WriterListView *writerList(Story &project, Story &shownStory, WriterListModel::List list,
                           QWidget *parent);

// The search window's result list, empty until its model is given hits.
SearchResultsView *searchResultsList(ProjectSession &session, Story &shownStory, QWidget *parent);

} // namespace HostedLists
