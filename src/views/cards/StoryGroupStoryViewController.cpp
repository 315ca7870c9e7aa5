/*
 * Shows a member story as a heading and subtitle, and asks for its editor when the button is
 * pressed. Binding stores the story, observes it and fills the labels from the copy its follower
 * holds; each change fills them again and repeats the layout, as a new subtitle can change the
 * height. The context must be set first, because the session, the tool tips and the choice of
 * editor depend on it.
 */
#include "views/cards/StoryGroupStoryViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "viewmodels/cards/CardGeometry.h"
#include "viewmodels/cards/CardTexts.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

constexpr qreal kTitleSize = 13;

} // namespace

StoryGroupStoryViewController::StoryGroupStoryViewController(QWidget *parent)
    : CardViewController(parent, QSizeF(300, 58))
{
    m_lblStoryTitle = addLabel(QStringLiteral("lblStoryTitle"), designedFont(kTitleSize, true),
                               false);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                                designedFont(kSubtitleSize, false), true);
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"), QRectF(274, 4, 22, 22));
    m_cmdEdit->show();
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
}

// Refuses a row whose record is null or not a Story, leaving the current binding as it was.
bool StoryGroupStoryViewController::bindRow(const CardListRow &row)
{
    auto story = std::dynamic_pointer_cast<Story>(row.record);
    if (!story)
        return false;
    setStoryGroupStory(std::move(story));
    return true;
}

void StoryGroupStoryViewController::setStoryGroupStory(std::shared_ptr<Story> story)
{
    m_story = std::move(story);
    if (!m_story)
        return;
    observeTheme();
    // The card draws the story its follower holds, read again on each change.
    observers().observeRecord(context().session, m_story, [this] {
        // Texts go first, since the layout measures the subtitle to find the card's height.
        showTexts();
        configureForWidth(int(originalSize().width()));
    });
    // The wording depends on the story whose list shows the card, not on the member story. An
    // empty view key leaves both tool tips unset.
    if (context().showToolTips && context().shownStory) {
        const CardTexts::ToolTipKeys keys = CardTexts::storyToolTipKeys(
            context().shownStory->storyFileType(), context().shownStory->projectType());
        if (!keys.view.isEmpty()) {
            view()->setToolTip(localizedString(keys.view));
            m_cmdEdit->setToolTip(localizedString(keys.edit));
        }
    }
    showTexts();
    themeChanged();
}

// Uses m_story just for its uuid, so a story must be bound and observed before this runs. If the
// follower holds no record for it, both labels become empty.
void StoryGroupStoryViewController::showTexts()
{
    const auto shown = observers().follower()->heldRecord<Story>(m_story->uuid());
    m_lblStoryTitle->setText(shown ? CardTexts::storyHeading(shown->storyNumber(), shown->title())
                                   : QString());
    m_lblDescription->setText(shown ? shown->subtitle() : QString());
}

// Fonts are set before anything is measured. At a width of 300 the title runs from 6 to 268, which
// leaves 6 points before the button at 274; the subtitle starts at 32, below the title's bottom at
// 28. Any fraction in the height is dropped.
int StoryGroupStoryViewController::layOutUnzoomed(int width)
{
    m_lblStoryTitle->setFont(designedFont(kTitleSize, true));
    m_lblDescription->setFont(designedFont(kSubtitleSize, false));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    BaseView::setFrame(m_lblStoryTitle, QRectF(6, 6, width - 38, 22));
    const float textWidth = CardGeometry::storyCardSubtitleWidth(width);
    const float subtitle = textHeight(m_lblDescription, textWidth);
    BaseView::setFrame(m_lblDescription, QRectF(5, 32, textWidth, subtitle));
    setFittedTitle(m_lblStoryTitle, m_lblStoryTitle->text(), nullptr);
    return int(CardGeometry::storyCardHeight(subtitle));
}

// The button has a tool tip of its own, so it is cleared along with the view's.
void StoryGroupStoryViewController::unbind()
{
    m_story.reset();
    m_lblStoryTitle->clear();
    m_lblDescription->clear();
    view()->setToolTip(QString());
    m_cmdEdit->setToolTip(QString());
}

void StoryGroupStoryViewController::edit()
{
    if (!m_story)
        return;
    // The file type is read from the story that owns the list; without one, the plain story editor
    // is requested.
    const bool chapter = context().shownStory && context().shownStory->storyFileType() == 4;
    emit editWanted(chapter ? Target::Chapter : Target::Story, m_story->uuid(), QString());
}

void StoryGroupStoryViewController::themeChanged()
{
    applyThemeKind(2, m_lblStoryTitle, false);
}
