#include "HostedLists.h"

#include "views/cardlists/PreferenceListView.h"

namespace HostedLists {

PreferenceListView *preferenceList(int listType, const PreferenceListScope &scope,
                                   QWidget *parent)
{
    return new PreferenceListView(new PreferenceListModel(scope, listType), parent);
}

} // namespace HostedLists
