#include "ToolbarRules.h"

namespace ToolbarRules {

namespace {

// The toolbar items that give a menu item's command, and that item.
const struct {
    const char *identifier;
    MenuItem item;
} kMenuItems[] = {
    {"tbBoardAddSceneCard", MenuItem::mnuSSAddScene},
    {"tbCharacterAdd", MenuItem::mnuSCharacters},
    {"tbLocationAdd", MenuItem::mnuSLAddLocation},
    {"tbThingAdd", MenuItem::mnuSTAddThing},
    {"tbRelationshipAdd", MenuItem::mnuSRelationships},
    {"tbSetupAdd", MenuItem::mnuSSAddSetup},
    {"tbPayoffAdd", MenuItem::mnuSPAddPayoff},
    {"tbNoteAdd", MenuItem::mnuSNotes},
    {"tbAttachmentAdd", MenuItem::mnuSAttachments},
};

// The item that names the project's structure, by story file type.
Item structureItem(qint64 storyFileType, qint64 projectType)
{
    switch (storyFileType) {
    case 1:
        return {QStringLiteral("BeatsToolbarButton"), {}, {}, {}, {}};
    case 2:
        return {QStringLiteral("TVSeriesToolbarButton"), QStringLiteral("tbTVSeries"), {}, {}, {}};
    case 3:
        return {QStringLiteral("MovieSeriesToolbarButton"),
                projectType == 3 ? QStringLiteral("tbNovelSeries")
                                 : projectType == 1 ? QStringLiteral("tbMovieSeries") : QString(),
                {}, {}, {}};
    case 4:
        return {QStringLiteral("BookToolbarButton"), QStringLiteral("tbBookByChapter"), {}, {}, {}};
    default:
        return {};
    }
}

} // namespace

std::optional<MenuItem> menuItemFor(const QString &identifier)
{
    for (const auto &entry : kMenuItems) {
        if (identifier == QLatin1String(entry.identifier))
            return entry.item;
    }
    return std::nullopt;
}

Toolbar toolbarFor(const Input &in)
{
    Toolbar bar;
    auto add = [&bar](const QString &identifier, const QString &label = {},
                      const QString &overflow = {}) {
        bar.items.push_back({identifier, {}, label, overflow, menuItemFor(identifier)});
        return int(bar.items.size()) - 1;
    };
    add(QStringLiteral("tbLogLines"));
    const Item structure = structureItem(in.storyFileType, in.projectType);
    if (!structure.identifier.isEmpty())
        bar.items.push_back(structure);
    if (in.storyFileType == 1 || in.storyFileType == 4)
        add(QStringLiteral("tbBoardAddSceneCard"));
    for (const char *id : {"tbCharacterAdd", "tbLocationAdd", "tbThingAdd", "tbRelationshipAdd"})
        add(QString::fromLatin1(id));
    add(QStringLiteral("tbSetupAdd"), {}, QStringLiteral("Add Set-up"));
    add(QStringLiteral("tbPayoffAdd"), {}, QStringLiteral("Add Pay-off"));
    add(QStringLiteral("tbNoteAdd"), {}, QStringLiteral("Add Note"));
    add(QStringLiteral("tbAttachmentAdd"), {}, QStringLiteral("Add Attachment"));
    add(kFlexibleSpace);
    add(QStringLiteral("tbShowHide"), {}, QStringLiteral("Show/Hide"));
    add(QStringLiteral("tbFullView"), {}, QStringLiteral("Full View"));

    if (!in.memberUUID.isEmpty() && in.showsMainStory) {
        if (!in.published) {
            add(kFlexibleSpace);
            bar.uploadIndex = add(QStringLiteral("tbUploadChanges"), QStringLiteral("Publish"));
            bar.showsWritingPartners = bar.checksSharing = true;
        } else if (in.userIsWriter) {
            add(kFlexibleSpace);
            bar.downloadIndex = add(QStringLiteral("tbDownloadChanges"));
            bar.uploadIndex = add(QStringLiteral("tbUploadChanges"), QStringLiteral("Changes"));
            bar.showsWritingPartners = bar.checksSharing = true;
        }
    }
    add(kFlexibleSpace);
    add(QStringLiteral("tbBlotbox"));
    add(QStringLiteral("tbTrash"));
    return bar;
}

} // namespace ToolbarRules
