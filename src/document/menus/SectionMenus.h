#pragma once

#include "document/menus/MenuRules.h"

#include <functional>
#include <memory>

class QMenu;
class QObject;

// The toolbar's pop-up menus of the window's sections, built anew at each
// request; an entry's data is its section code (1 title, 2 beats, 3 board,
// 4 notes; 5 the normal view) and chosen runs with it while context lives.
namespace SectionMenus {

// Hide or Show for each section whose showing field in state is 0 or 1.
std::unique_ptr<QMenu> showHidePopUp(const MenuRules::State &state, QObject *context,
                                     const std::function<void(int code)> &chosen);
// Each section's full view, and Restore View while one fills the window.
std::unique_ptr<QMenu> fullViewPopUp(bool sectionInFullView, QObject *context,
                                     const std::function<void(int code)> &chosen);

} // namespace SectionMenus
