/*
 * Takes the user from a search hit to the place where its text is shown. The hit's field code is
 * looked up in a table of ranges. Full-view fields open their own window and select the text there
 * at once. For the other places the full views are closed, a hidden section is revealed if needed,
 * and the selection waits until the please-wait queue is idle. Every step tolerates a missing
 * section, window or object by selecting nothing.
 */
#include "document/SearchHitReveal.h"

#include "core/Story.h"
#include "document/BoardWindowCommands.h"
#include "document/Document.h"
#include "document/SectionLayout.h"
#include "document/DocumentController.h"
#include "records/SearchResultObject.h"
#include "viewmodels/common/SearchTextSelection.h"
#include "viewmodels/notes/NotesBoardLayout.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/notes/GeneralNotesSection.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>

namespace SearchHitReveal {

namespace {

enum class Place { Nowhere, Logline, FullView, Board, NotesBoard };

// A run of field codes shown in the same place; both ends belong to it.
struct CodeRange {
    int first;
    int last;
    Place place;
    FullViewKind kind;          // for Place::FullView
};

// Where each field code is shown. Codes not listed (the relationship members'
// 46 and 47, a scene's location 56, and any unknown code) are shown nowhere.
constexpr CodeRange kCodeRanges[] = {
    {1, 1, Place::Logline, {}},
    {2, 2, Place::FullView, FullViewKind::Beat},
    {4, 17, Place::FullView, FullViewKind::Character},
    {18, 19, Place::Board, {}},
    {20, 21, Place::FullView, FullViewKind::Character},
    {22, 28, Place::FullView, FullViewKind::SceneLocation},
    {29, 30, Place::Board, {}},
    {31, 32, Place::FullView, FullViewKind::SceneLocation},
    {33, 39, Place::FullView, FullViewKind::Thing},
    {40, 41, Place::Board, {}},
    {42, 43, Place::FullView, FullViewKind::Thing},
    {44, 45, Place::FullView, FullViewKind::Relationship},
    {48, 49, Place::FullView, FullViewKind::Relationship},
    {50, 51, Place::Board, {}},
    {52, 53, Place::FullView, FullViewKind::Relationship},
    {54, 55, Place::FullView, FullViewKind::SceneCard},
    {57, 66, Place::FullView, FullViewKind::SceneCard},
    {68, 73, Place::FullView, FullViewKind::Setup},
    {74, 75, Place::Board, {}},
    {76, 76, Place::FullView, FullViewKind::Setup},
    {77, 82, Place::FullView, FullViewKind::Payoff},
    {83, 84, Place::Board, {}},
    {85, 85, Place::FullView, FullViewKind::Payoff},
    {86, 89, Place::NotesBoard, {}},
};

// Returns the row by value, so a code without a row can be answered with a Nowhere row too. Code
// 56 shows this: it is above the row 54 to 55 and below the row 57 to 66, so no row matches.
CodeRange placeOf(int searchField)
{
    // The first match wins. The rows do not overlap, so their order does not matter now, but an
    // overlapping row added later would be hidden by an earlier one.
    const auto found = std::find_if(std::begin(kCodeRanges), std::end(kCodeRanges),
                                    [searchField](const CodeRange &range) {
                                        return searchField >= range.first
                                               && searchField <= range.last;
                                    });
    return found == std::end(kCodeRanges) ? CodeRange{0, 0, Place::Nowhere, {}} : *found;
}

// Runs step once the window's please-wait work (a rebuild after a section
// was shown) is done; at once when none waits. Nothing runs when the window
// goes first.
void whenLaidOut(Document &document, std::function<void()> step)
{
    // A running work counts as busy as well as a waiting one, so the step never runs in the middle
    // of a rebuild.
    if (document.pleaseWait().queue().isIdle()) {
        step();
        return;
    }
    // The zero timer returns to the event loop, so the slide and the queued work can go on between
    // two checks. The document is the timer's context: when it is destroyed the call is dropped,
    // which keeps the captured reference valid.
    QTimer::singleShot(0, &document, [&document, step = std::move(step)]() mutable {
        whenLaidOut(document, std::move(step));
    });
}

// Closes the full-view windows before the project window shows the hit;
// one that refuses (a name left blank) stays open.
void closeFullViews(FullViewWindows &views)
{
    // SceneCard is absent from this list because its window has a type of its own and is closed
    // separately below.
    for (const FullViewKind kind :
         {FullViewKind::Beat, FullViewKind::Character, FullViewKind::SceneLocation,
          FullViewKind::Thing, FullViewKind::Relationship, FullViewKind::Setup,
          FullViewKind::Payoff}) {
        if (FullViewWindow *window = views.window(kind))
            window->closeWhenAllowed();
    }
    if (SceneFullViewWindow *scene = views.sceneWindow())
        scene->close();
}

// Opens the kind's full view on the hit's object, then lets it select the
// text. An object that is no longer listed (deleted since the search) is not
// shown in its place: the view shows another object, and selects nothing.
void showInFullView(Document &document, FullViewKind kind, const SearchResultObject &hit,
                    const QString &text)
{
    FullViewWindows *views = document.sections().fullViews;
    if (!views || !hit.mainObject)
        return;
    const QString uuid = hit.mainObject->uuid();
    // When the view does not open, there is nothing to select in.
    if (!views->open(kind, uuid))
        return;
    // Scene cards are reached through sceneWindow, the other kinds through window(kind), so the
    // two paths check the bound object separately.
    if (kind == FullViewKind::SceneCard) {
        SceneFullViewWindow *window = views->sceneWindow();
        SceneFullView *scene = window ? window->sceneView() : nullptr;
        if (scene && scene->boundUUID() == uuid)
            scene->selectText(text, hit);
        return;
    }
    FullViewWindow *window = views->window(kind);
    FullObjectViewController *view = window ? window->objectView() : nullptr;
    if (view && view->shownUUID() == uuid)
        view->selectText(text, hit);
}

void showInTitlePane(Document &document, const SearchResultObject &hit, const QString &text)
{
    TitlePaneSection *section = document.sections().titlePaneSection;
    TitleLoglineViewController *pane = section ? section->pane() : nullptr;
    if (pane)
        pane->selectText(text, hit);
}

void showOnNotesBoard(Document &document, const SearchResultObject &hit, const QString &text)
{
    GeneralNotesSection *notes = document.sections().notesSection;
    if (!notes || !hit.mainObject)
        return;
    // This is reached with codes 86 to 89: 88 and 89 are notes, which leaves 86 and 87 as
    // attachments.
    const bool note = hit.searchField == 88 || hit.searchField == 89;
    notes->showObject(note ? NotesBoardLayout::Kind::Note : NotesBoardLayout::Kind::Attachment,
                      hit.mainObject->uuid(), hit.searchField, text);
}

} // namespace

void show(Document &document, const SearchResultObject &hit, const QString &criteria)
{
    // Without a project, or without a story in it, the hit is ignored and no window changes.
    Story *story = document.hasProject() ? document.thisStory() : nullptr;
    if (!story)
        return;
    const QString text = SearchTextSelection::textToSelect(criteria);
    const CodeRange place = placeOf(hit.searchField);
    // This path returns before the windows are closed or the project window is brought forward,
    // since either would work against the full view it has just opened.
    if (place.place == Place::FullView) {
        showInFullView(document, place.kind, hit, text);
        return;
    }
    // A hit that is shown nowhere leaves the full views open, though the project window still
    // comes to the front below.
    if (place.place != Place::Nowhere && document.sections().fullViews)
        closeFullViews(*document.sections().fullViews);
    // The section is revealed before whenLaidOut is called, so that any rebuild this queues is
    // waited for. A section already on show is left as it is.
    if (place.place == Place::Logline && story->titleSectionShowing() == 0)
        document.sectionLayout().revealSection(1);
    if (place.place == Place::NotesBoard && story->generalNotesSectionShowing() == 0)
        document.sectionLayout().revealSection(4);
    // The step can run after show has returned, so it holds a guarded pointer to the document and
    // its own copies of the hit, text and place.
    QPointer<Document> shown(&document);
    whenLaidOut(document, [shown, hit, text, place] {
        if (!shown)
            return;
        shown->controller().bringToFront(shown.data());
        switch (place.place) {
        case Place::Logline: showInTitlePane(*shown, hit, text); break;
        case Place::Board:
            if (BoardWindowCommands *board = shown->sections().boardCommands)
                board->selectText(text, hit);
            break;
        case Place::NotesBoard: showOnNotesBoard(*shown, hit, text); break;
        // FullView has already returned above, and Nowhere has nothing to select.
        case Place::FullView:
        case Place::Nowhere: break;
        }
    });
}

} // namespace SearchHitReveal
