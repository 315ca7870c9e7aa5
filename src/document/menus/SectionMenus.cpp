/*
 * Builds the two pop-up menus from loops over the section codes 1 to 4, where each entry keeps its
 * code as data and its image name as a property. The returned menu has no parent, so the caller
 * owns it.
 */
#include "SectionMenus.h"

#include "platform/StringTable.h"

#include <QAction>
#include <QMenu>

namespace SectionMenus {

namespace {

void addEntry(QMenu &menu, int code, const QString &title, const char *image, QObject *context,
              const std::function<void(int)> &chosen)
{
    QAction *entry = menu.addAction(title);
    entry->setData(code);
    entry->setProperty("qmImage", QString::fromLatin1(image));
    // With context as the receiver, Qt drops the connection when context is destroyed. chosen is
    // called without a test, so it must hold a function.
    QObject::connect(entry, &QAction::triggered, context, [chosen, code] { chosen(code); });
}

} // namespace

std::unique_ptr<QMenu> showHidePopUp(const MenuRules::State &state, QObject *context,
                                     const std::function<void(int code)> &chosen)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("showHideSectionsSubMenu"));
    for (int code = 1; code <= 4; ++code) {
        // Codes count from 1 and the array from 0, so code 3 reads sectionShowing[2]. A field of 1
        // offers Hide and 0 offers Show.
        const qint64 field = state.sectionShowing[code - 1];
        if (field != 0 && field != 1)
            continue;                   // an odd value offers no entry
        const MenuRules::SectionKeys &keys = MenuRules::sectionKeys(code);
        addEntry(*menu, code,
                 localizedString(QString::fromLatin1(field == 1 ? keys.hideKey : keys.showKey)),
                 keys.hideImage, context, chosen);
    }
    return menu;
}

std::unique_ptr<QMenu> fullViewPopUp(bool sectionInFullView, QObject *context,
                                     const std::function<void(int code)> &chosen)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("fullViewSubMenu"));
    for (int code = 1; code <= 4; ++code) {
        const MenuRules::SectionKeys &keys = MenuRules::sectionKeys(code);
        addEntry(*menu, code, localizedString(QString::fromLatin1(keys.fullViewKey)),
                 keys.fullViewImage, context, chosen);
    }
    // Code 5 names no section, so it stays out of the loop and comes last.
    if (sectionInFullView)
        addEntry(*menu, 5, localizedString(QStringLiteral("RESTOREVIEW")), "tbRestore", context,
                 chosen);
    return menu;
}

} // namespace SectionMenus
