/*
 * Works out a toolbar as plain data, without touching a widget. toolbarFor() appends items from
 * left to right, with the structure item chosen by story file type and the sync items by
 * membership and publishing state. Names, titles and menu items come from the ToolbarItems table
 * through itemOf(), and menuItemFor() looks up the same table by name.
 */
#include "ToolbarRules.h"

namespace ToolbarRules {

namespace {

Item itemOf(ToolbarItem item, const QString &label = {})
{
    // An empty label means the row's own title key; the sync items pass one of their own where the
    // wording depends on the project's state.
    const ToolbarItems::Info &row = ToolbarItems::info(item);
    return {item, QString::fromLatin1(row.name), {},
            label.isEmpty() ? QString::fromLatin1(row.titleKey) : label,
            QString::fromLatin1(row.overflowTitle), row.menuItem};
}

// The item that names the project's structure, by story file type; none for
// another type.
std::optional<Item> structureItem(qint64 storyFileType, qint64 projectType)
{
    std::optional<Item> item;
    switch (storyFileType) {
    case 1:
        return itemOf(ToolbarItem::BeatsToolbarButton);
    case 2:
        item = itemOf(ToolbarItem::TVSeriesToolbarButton);
        item->image = QStringLiteral("tbTVSeries");
        return item;
    case 3:
        item = itemOf(ToolbarItem::MovieSeriesToolbarButton);
        // A one-hour TV project (2) with story file type 3 gets an empty image, which leaves the
        // item its own picture.
        item->image = projectType == 3   ? QStringLiteral("tbNovelSeries")
                      : projectType == 1 ? QStringLiteral("tbMovieSeries")
                                         : QString();
        return item;
    case 4:
        item = itemOf(ToolbarItem::BookToolbarButton);
        item->image = QStringLiteral("tbBookByChapter");
        return item;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<MenuItem> menuItemFor(const QString &identifier)
{
    const std::optional<ToolbarItem> item = ToolbarItems::forName(identifier);
    return item ? ToolbarItems::info(*item).menuItem : std::nullopt;
}

Toolbar toolbarFor(const Input &in)
{
    using T = ToolbarItem;
    Toolbar bar;
    // Returns the position of the item just added. Items are only appended, so a remembered
    // position stays right.
    auto add = [&bar](ToolbarItem item, const QString &label = {}) {
        bar.items.push_back(itemOf(item, label));
        return int(bar.items.size()) - 1;
    };
    add(T::tbLogLines);
    if (const std::optional<Item> structure = structureItem(in.storyFileType, in.projectType))
        bar.items.push_back(*structure);
    if (in.storyFileType == 1 || in.storyFileType == 4)
        add(T::tbBoardAddSceneCard);
    for (ToolbarItem item : {T::tbCharacterAdd, T::tbLocationAdd, T::tbThingAdd,
                             T::tbRelationshipAdd, T::tbSetupAdd, T::tbPayoffAdd, T::tbNoteAdd,
                             T::tbAttachmentAdd})
        add(item);
    add(T::NSToolbarFlexibleSpaceItem);
    add(T::tbShowHide);
    add(T::tbFullView);

    // A published project gives a signed-in user who is not a writer neither sync item, and both
    // positions stay -1.
    if (!in.memberUUID.isEmpty() && in.showsMainStory) {
        if (!in.published) {
            add(T::NSToolbarFlexibleSpaceItem);
            // For an unpublished single story 15 items stand before this one, so the position is
            // 15; a TV series has no scene card item, which makes it 14.
            bar.uploadIndex = add(T::tbUploadChanges, QStringLiteral("Publish"));
            bar.showsWritingPartners = bar.checksSharing = true;
        } else if (in.userIsWriter) {
            add(T::NSToolbarFlexibleSpaceItem);
            bar.downloadIndex = add(T::tbDownloadChanges);
            bar.uploadIndex = add(T::tbUploadChanges, QStringLiteral("Changes"));
            bar.showsWritingPartners = bar.checksSharing = true;
        }
    }
    add(T::NSToolbarFlexibleSpaceItem);
    add(T::tbBlotbox);
    add(T::tbTrash);
    return bar;
}

} // namespace ToolbarRules
