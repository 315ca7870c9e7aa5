/*
 * Keeps the main split views in step with the story's section settings, in both directions. For a
 * placement the story's flags, zoom and shares go into a DividerRules::Sections, DividerRules
 * works out positions, and the split views take them. For a drag the position is clamped, stored
 * in the story as shares, and the dividers are placed afresh. Section commands change the story
 * through SectionCommands and then ask for a relayout through a hook. m_placing and m_held stop
 * resizes and drags from starting a placement inside another one or while the layout is held.
 */
#include "document/SectionLayout.h"

#include "core/Story.h"
#include "document/MainSplitView.h"
#include "document/ViewController.h"
#include "document/menus/SectionMenus.h"
#include "viewmodels/common/SectionCommands.h"

#include <QMenu>

SectionLayout::SectionLayout(ViewController &content, Hooks hooks)
    : m_content(content), m_hooks(std::move(hooks))
{
    // The flag picks the command and the code is its argument: mnuVHideBeats runs
    // showHideSection(2), mnuVFullBeats runs fullViewSection(2). Restoring the normal view is code
    // 5 of the full-view command.
    const struct {
        MenuItem item;
        int code;
        bool fullView;
    } kSectionItems[] = {
        {MenuItem::mnuVHideTitle, 1, false}, {MenuItem::mnuVHideBeats, 2, false},
        {MenuItem::mnuVHideBlotbox, 3, false}, {MenuItem::mnuVHideNotes, 4, false},
        {MenuItem::mnuVFullTitle, 1, true}, {MenuItem::mnuVFullBeats, 2, true},
        {MenuItem::mnuVFullBoard, 3, true}, {MenuItem::mnuVFullNotes, 4, true},
        {MenuItem::mnuVRestore, 5, true},
    };
    const MenuAnswers::Validate withSession = [this] { return m_hooks.session() != nullptr; };
    for (const auto &row : kSectionItems) {
        // The row is captured by value because the table is a local of this constructor and is
        // gone when the item is chosen.
        m_answers.add(row.item, withSession, [this, row](QAction *) {
            if (row.fullView)
                fullViewSection(row.code);
            else
                showHideSection(row.code);
        });
    }
    // The toolbar's show/hide and full-view items pop these entries up; its
    // holding-area item shows the holding area.
    m_answers.add(ToolbarItem::tbShowHide, {},
                  [this](QAction *item) { m_hooks.popUp(showHidePopUp(), item); });
    m_answers.add(ToolbarItem::tbFullView, {},
                  [this](QAction *item) { m_hooks.popUp(fullViewPopUp(), item); });
    m_answers.add(ToolbarItem::tbBlotbox, {}, [this](QAction *) { showHideSection(3); });
}

// A section counts as shown when its stored value is exactly 1. Without a story the defaults of
// Sections come back, so callers test for a story first.
DividerRules::Sections SectionLayout::dividerSections() const
{
    DividerRules::Sections s;
    if (Story *story = m_hooks.story()) {
        s.title = story->titleSectionShowing() == 1;
        s.beats = story->beatSectionShowing() == 1;
        s.holdingArea = story->blotboxSectionShowing() == 1;
        s.notes = story->generalNotesSectionShowing() == 1;
        s.fullView = int(story->sectionInFullView());
        s.zoom = story->zoomPercentage();
        s.loglineShare = story->loglineSplitterPercentage();
        s.notesShare = story->generalNotesSplitterPercentage();
    }
    return s;
}

void SectionLayout::placeDividers()
{
    if (!m_hooks.story())
        return;
    // Moving a divider resizes the panes inside it; while this is set, contentResized() and
    // dividerMoved() return at once instead of starting a nested placement.
    m_placing = true;
    const DividerRules::Sections s = dividerSections();
    // Outer split views first: each placement changes the size of the next.
    using DividerRules::Split;
    for (Split split : {Split::Logline, Split::Notes, Split::Beats, Split::Board}) {
        // The extents are read again in every pass: once the logline divider has moved, the notes
        // split has another height, and a position worked out from the old one would be off.
        const DividerRules::Extents extents{m_content.splLogline()->extent(),
                                            m_content.splNotes()->extent(),
                                            m_content.splBeats()->extent(),
                                            m_content.splBoard()->extent()};
        const DividerRules::Placement placement = DividerRules::placement(s, extents);
        const std::optional<double> position = split == Split::Logline ? placement.logline
                                               : split == Split::Notes ? placement.notes
                                               : split == Split::Beats ? placement.beats
                                                                       : placement.board;
        // A split without a position stays where it is.
        if (position)
            m_content.splitView(split)->setPosition(*position);
    }
    // The strip comes last because it is measured from the holding area, whose size is settled by
    // the passes above.
    m_content.placeHoldingAreaStrip(s.zoom);
    m_placing = false;
}

void SectionLayout::contentResized()
{
    if (!m_placing && !m_held)
        placeDividers();
}

void SectionLayout::dividerMoved(DividerRules::Split split, double position)
{
    Story *story = m_hooks.story();
    if (!story || m_content.isLoading() || m_placing || m_held)
        return;
    const DividerRules::Sections s = dividerSections();
    MainSplitView *moved = m_content.splitView(split);
    // The limits take both the divider's present position and the one asked for; what is used from
    // here on is the clamped value.
    const double allowed =
        DividerRules::dragLimits(split, s, moved->extent(), moved->position(), position)
            .clamp(position);
    // Shares are stored in the normal view alone, so a drag while a section fills the window
    // leaves the remembered ones as they were.
    if (s.fullView == DividerRules::None) {
        using DividerRules::Split;
        // Both shares are stored whichever divider moved: the dragged one from its clamped
        // position, the other from where it stands now.
        const double logline = split == Split::Logline ? allowed : m_content.splLogline()->position();
        const double notes = split == Split::Notes ? allowed : m_content.splNotes()->position();
        story->setLoglineSplitterPercentage(
            DividerRules::shareOf(logline, m_content.splLogline()->extent()));
        story->setGeneralNotesSplitterPercentage(
            DividerRules::shareOf(notes, m_content.splNotes()->extent()));
        m_hooks.saveStory();
    }
    // This also runs when no share was stored, which puts the divider back where the story's
    // settings place it.
    placeDividers();
}

void SectionLayout::showHideSection(int code)
{
    ProjectSession *session = m_hooks.session();
    Story *story = m_hooks.story();
    // Ending the edit is tested last, so it is not ended when there is no session or story; if it
    // refuses to end, the section stays as it is.
    if (!session || !story || !m_hooks.resignFocus())
        return;
    if (SectionCommands::waitsForNormalView(*story, code)) {
        m_hooks.message(QStringLiteral("SHOWHIDERESTOREFIRSTTITLE"),
                        QStringLiteral("SHOWHIDERESTOREFIRST"));
        return;
    }
    relayoutAfter(SectionCommands::showHideSection(*session, *story, code));
}

void SectionLayout::fullViewSection(int code)
{
    ProjectSession *session = m_hooks.session();
    Story *story = m_hooks.story();
    if (session && story && m_hooks.resignFocus())
        relayoutAfter(SectionCommands::fullViewSection(*session, *story, code));
}

void SectionLayout::relayoutAfter(EditOutcome outcome)
{
    // The same value stored again writes nothing, yet the window is laid out
    // again as asked.
    if (outcome == EditOutcome::Changed || outcome == EditOutcome::Unchanged)
        m_hooks.relayout();
}

// The value is set on the story directly and not through SectionCommands. While a section fills
// the window nothing is revealed, and a code outside 1 to 4 is ignored.
void SectionLayout::revealSection(int code)
{
    Story *story = m_hooks.story();
    if (!story || story->sectionInFullView() > 0)
        return;
    switch (code) {
    case 1: story->setTitleSectionShowing(1); break;
    case 2: story->setBeatSectionShowing(1); break;
    case 3: story->setBlotboxSectionShowing(1); break;
    case 4: story->setGeneralNotesSectionShowing(1); break;
    default: return;
    }
    if (!story->isDirty())
        return;                         // shown already
    m_hooks.saveStory();
    m_hooks.relayout();
}

std::unique_ptr<QMenu> SectionLayout::showHidePopUp()
{
    return SectionMenus::showHidePopUp(m_hooks.menuState(), this,
                                       [this](int code) { showHideSection(code); });
}

// Without a story the menu is built as for the normal view.
std::unique_ptr<QMenu> SectionLayout::fullViewPopUp()
{
    Story *story = m_hooks.story();
    return SectionMenus::fullViewPopUp(story && story->sectionInFullView() != 0, this,
                                       [this](int code) { fullViewSection(code); });
}
