/*
 * Turns a project row into a card by filling a new Story and binding it to a
 * CharacterViewController, whose view is returned as a plain QWidget. Layout finds the controller
 * again among that widget's direct children, while highlighting needs only the view.
 */
#include "UserProjectCards.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "views/cards/CharacterViewController.h"

namespace {

CharacterViewController *controllerOf(QWidget *card)
{
    return card ? card->findChild<CharacterViewController *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

QWidget *UserProjectCards::createCard(const SharingRules::ProjectRow &row, QWidget *parent)
{
    auto story = std::make_shared<Story>();
    story->setTitle(row.text);
    story->setPublishedUTCDateTime(row.published);
    story->setStoryFileType(row.storyFileType);
    story->setProjectType(row.projectType);
    story->setStoryUUID(row.storyUUID);
    // An invitation gets -1 and every other kind 0.
    story->setLastDataSharingBatchIDDownloaded(
        row.kind == SharingRules::ProjectRow::Kind::Invitation ? -1 : 0);
    auto *card = new CharacterViewController(parent);
    card->setStory(std::move(story));
    card->setCanEdit(false);
    card->view()->setBackgroundColor(Qt::white);
    return card->view();
}

int UserProjectCards::layOutCard(QWidget *card, int width)
{
    CharacterViewController *controller = controllerOf(card);
    // A null card, or a widget without such a controller, has height 0.
    if (!controller)
        return 0;
    controller->configureForWidth(width);
    // Read only after the controller has been configured for the width.
    return card->height();
}

void UserProjectCards::setHighlighted(QWidget *card, bool highlighted)
{
    // A null card or another kind of widget is ignored.
    if (auto *view = qobject_cast<CustomView *>(card))
        view->setBackgroundColor(highlighted ? QColor(0, 0, 255, 255) : QColor(Qt::white));
}
