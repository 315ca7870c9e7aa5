#pragma once

#include "views/cards/CardViewController.h"

#include <memory>

class QAbstractButton;
class QLabel;
class Story;

// The card of one member story of a story group (a series' episode or
// instalment, a chapter of a novel by chapter): "<number> - <title>" as a
// bold heading fitted to one line and the subtitle under it. The edit button
// (and a double click on its row) opens the story, or the chapter editor in
// a novel by chapter, through editWanted.
//
// A list creates it with createRow (kind StoryGroupStory) and configures it
// with a row whose record is the member Story; the context's shownStory is
// the story whose list shows the card.
class StoryGroupStoryViewController final : public CardViewController
{
    Q_OBJECT

public:
    explicit StoryGroupStoryViewController(QWidget *parent);

    // The designed point size of the subtitle.
    static constexpr qreal kSubtitleSize = 11;

    // Binds the member story (nullptr: nothing shown). Needs the context.
    void setStoryGroupStory(std::shared_ptr<Story> story);
    const std::shared_ptr<Story> &storyGroupStory() const { return m_story; }
    void edit();
    void themeChanged() override;

    QLabel *titleLabel() const { return m_lblStoryTitle; }
    QLabel *subtitleLabel() const { return m_lblDescription; }
    QAbstractButton *editButton() const { return m_cmdEdit; }

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void unbind() override;
    WidthRule widthRule() const override { return WidthRule::KeepZoomedHeight; }

private:
    void showTexts();

    QLabel *m_lblStoryTitle;
    QLabel *m_lblDescription;
    QAbstractButton *m_cmdEdit;
    std::shared_ptr<Story> m_story;
};
