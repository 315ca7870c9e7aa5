/*
 * Builds the Find and Replace window and turns its check boxes and two text fields into calls of
 * SearchFind and ReplaceAll. The boxes are read afresh for each Find, and the hits live in the
 * model of the results list, so hitCount, hits, Replace All and the trash work on what the list
 * holds at that moment. build must run before configure, which records the unzoomed sizes that
 * applyZoom scales from. Messages go through showAlert, and eventFilter notes where a drag began
 * before the trash's own handling asks trashTakes or trashReceived.
 */
#include "SearchWindow.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "document/search/ReplaceAll.h"
#include "document/search/SearchWindowRules.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/SearchResultsView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

namespace {

using Options = SearchFind::Options;

// Size at zoom 1, and the space in which the frames below are given; applyZoom scales from it.
constexpr double kWidth = 560;
constexpr double kHeight = 700;

// Where a box sits: in the kinds and field groups (tag 1 kinds, 2 field
// groups) or among the boxes searched by themselves (tag 0).
struct BoxRow {
    const char *name;
    const char *titleKey;
    // 0 puts the box in m_alsoSearchIn; 1 and 2 both go to m_searchEntities. It is also kept as
    // the box's "tag" property.
    int tag;
    // The field of Options this box sets, so a new box needs a row here and no further code in
    // options().
    bool Options::*option;
    // Relative to the group the box sits in, not to the window: "chkBeats" at (180, 8) in a group
    // at (20, 272) starts at (200, 280) of the window.
    QRectF frame;
};

// The kinds stand in three columns; the middle one is wide enough for the
// longest title, "Scene cards in the holding area".
constexpr BoxRow kBoxes[] = {
    {"chkCharacters", "CHARACTERS", 1, &Options::characters, {10, 28, 130, 22}},
    {"chkLocations", "LOCATIONS", 1, &Options::locations, {10, 54, 130, 22}},
    {"chkThings", "THINGS", 1, &Options::things, {10, 80, 130, 22}},
    {"chkRelationships", "RELATIONSHIPS", 1, &Options::relationships, {10, 106, 130, 22}},
    {"chkScenesOnBoard", "SEARCHSCENESONBOARD", 1, &Options::scenesOnBoard, {142, 28, 224, 22}},
    {"chkScenesInBlotbox", "SEARCHSCENESINHOLDINGAREA", 1, &Options::scenesInHoldingArea,
     {142, 54, 224, 22}},
    {"chkSetups", "SETUPS", 1, &Options::setups, {142, 80, 224, 22}},
    {"chkPayoffs", "PAYOFFS", 1, &Options::payoffs, {142, 106, 224, 22}},
    {"chkNameTitle", "SEARCHNAMETITLE", 2, &Options::nameTitle, {370, 6, 140, 20}},
    {"chkDetails", "SEARCHDETAILS", 2, &Options::details, {370, 28, 140, 20}},
    {"chkFacts", "FACTS", 2, &Options::facts, {370, 50, 140, 20}},
    {"chkTracking", "TRACKING", 2, &Options::tracking, {370, 72, 140, 20}},
    {"chkNotes", "NOTES", 2, &Options::notes, {370, 94, 140, 20}},
    {"chkAttachments", "ATTACHMENTS", 2, &Options::attachments, {370, 116, 140, 20}},
    {"chkLoglines", "LOGLINES", 0, &Options::loglines, {10, 8, 160, 22}},
    {"chkBeats", "BEATS", 0, &Options::beats, {180, 8, 160, 22}},
    {"chkScript", "SEARCHSCRIPT", 0, &Options::script, {350, 8, 160, 22}},
    {"chkGeneralAttachments", "SEARCHGENERALATTACHMENTS", 0, &Options::generalAttachments,
     {10, 32, 160, 22}},
    {"chkGeneralNotes", "SEARCHGENERALNOTES", 0, &Options::generalNotes, {180, 32, 160, 22}},
};

// Controls at the top keep their distance from the top edge as the window
// grows; the list grows with it.
constexpr unsigned kTop = Geometry::MinYMargin;

// Names and places a new widget and hands back the same pointer with its own type, so that
// creating, placing and keeping a control is one expression.
template <class W>
W *placed(W *widget, const char *name, const QRectF &frame, unsigned mask = kTop)
{
    widget->setObjectName(QLatin1String(name));
    BaseView::setFrame(widget, frame);
    BaseView::setAutoresizingMask(widget, mask);
    return widget;
}

QString uiText(const char *key)
{
    return localizedString(QLatin1String(key));
}

} // namespace

SearchWindow::SearchWindow(ProjectSession &session, Story &project, Story &shown,
                           const QString &boardUUID)
    : CustomView(nullptr), m_session(session), m_project(project), m_shown(shown),
      m_boardUUID(boardUUID)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(uiText("FINDANDREPLACE"));
    build();
    // Needs the controls and groups that build has made.
    configure();
    // Like every window of the project, it takes no input while a sync run has the file.
    setEnabled(!session.editsRefused());
    // The signal carries the reason for refusing edits; an empty one means they are allowed again.
    // With this window as context, the connection ends when the window is destroyed.
    connect(&session, &ProjectSession::editsRefusedChanged, this,
            [this](const QString &reason) { setEnabled(reason.isEmpty()); });
}

SearchWindow::~SearchWindow() = default;

QSizeF SearchWindow::designedSize()
{
    return {kWidth, kHeight};
}

// Creates the controls in their unzoomed frames and connects them. No box is ticked here, so
// enableFindButton, which needs m_find, is not called before m_find exists.
void SearchWindow::build()
{
    BaseView::setFrame(this, QRectF(0, 0, kWidth, kHeight));
    m_heading = placed(new QLabel(uiText("FINDANDREPLACE"), this), "lblHeading",
                       {20, 12, 520, 24});

    m_searchFor = placed(new CustomView(this), "vSearchFor", {20, 44, 520, 70});
    placed(new QLabel(uiText("SEARCHFOR"), m_searchFor), "lblSearchFor", {10, 10, 110, 22});
    m_criteria = placed(new QLineEdit(m_searchFor), "txtCriteria", {125, 8, 385, 24});
    placed(new QLabel(uiText("SEARCHREPLACEWITH"), m_searchFor), "lblReplaceWith",
           {10, 40, 110, 22});
    m_replaceWith = placed(new QLineEdit(m_searchFor), "txtReplaceWith", {125, 38, 385, 24});

    m_searchEntities = placed(new CustomView(this), "vSearchEntities", {20, 122, 520, 142});
    placed(new QLabel(uiText("SEARCHKINDS"), m_searchEntities), "lblKinds", {10, 4, 340, 20});
    m_alsoSearchIn = placed(new CustomView(this), "vAlsoSearchIn", {20, 272, 520, 60});
    for (const BoxRow &row : kBoxes) {
        QWidget *group = row.tag == 0 ? m_alsoSearchIn : m_searchEntities;
        auto *box = placed(new QCheckBox(uiText(row.titleKey), group), row.name, row.frame);
        box->setProperty("tag", row.tag);
        // toggled comes for changes made by setChecked too, so Select All and Clear All pass
        // through here as well as clicks.
        connect(box, &QCheckBox::toggled, this, [this] { enableFindButton(); });
        // Box and option stay paired; options, selectAll and clearAll go through this list.
        m_boxes.emplace_back(box, row.option);
    }

    m_find = placed(new QPushButton(uiText("FIND"), this), "cmdFind", {20, 340, 100, 28});
    m_replaceAll = placed(new QPushButton(uiText("REPLACEALL"), this), "cmdReplaceAll",
                          {126, 340, 110, 28});
    auto *selectAllButton = placed(new QPushButton(uiText("SEARCHSELECTALL"), this), "cmdSelectAll",
                                   {242, 340, 100, 28});
    auto *clearAllButton = placed(new QPushButton(uiText("SEARCHCLEARALL"), this), "cmdClearAll",
                                  {348, 340, 90, 28});
    auto *clearResultsButton = placed(new QPushButton(uiText("SEARCHCLEARRESULTS"), this),
                                      "cmdClearResults", {444, 340, 96, 28});
    connect(m_find, &QPushButton::clicked, this, [this] { find(); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(selectAllButton, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(clearAllButton, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(clearResultsButton, &QPushButton::clicked, this, [this] { clearResults(); });
    connect(m_criteria, &QLineEdit::textChanged, this, [this] { checkReplaceAllButton(); });
    connect(m_replaceWith, &QLineEdit::textChanged, this, [this] { checkReplaceAllButton(); });

    placed(new QLabel(uiText("SEARCHFOUND"), this), "lblFound", {20, 378, 420, 22});
    m_trash = placed(new CustomImageView(this), "imgTrash", {500, 372, 40, 40});
    m_trash->setImage(QImage(QStringLiteral(":/images/trash.png")));
    m_trash->setDelegate(this);
    m_trash->attachTrackingArea();
    // Installed after the trash's own drop handling, so it is asked first.
    m_trash->installEventFilter(this);

    m_found = placed(new CustomView(this), "vFound", {20, 418, 520, 262},
                     Geometry::WidthSizable | Geometry::HeightSizable);
    m_results = HostedLists::searchResultsList(m_session, m_shown, m_found);
    m_results->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Fills m_found from its own origin (0, 0), hence only the size of that frame is used; the
    // mask then lets the list grow with m_found.
    BaseView::setFrame(m_results, QRectF(QPointF(0, 0), BaseView::frame(m_found).size()));
    BaseView::setAutoresizingMask(m_results, Geometry::WidthSizable | Geometry::HeightSizable);
    // The text handed over is the one in the field when the hit is opened, which may differ from
    // the text it was found with. Without a handler in m_showHit nothing happens.
    connect(m_results, &SearchResultsView::showObjectWanted, this,
            [this](const SearchResultObject &hit) {
                if (m_showHit)
                    m_showHit(hit, m_criteria->text());
            });
    connect(m_results, &SearchResultsView::hitGone, this, [this] {
        checkReplaceAllButton();
        showAlert(new AlertViewController(QStringLiteral("messageOnly"), uiText("FIND"),
                                          uiText("SEARCHHITGONE"), uiText("OK"), QString(),
                                          QString(), 1, 0),
                  m_found);
    });
}

// Runs after build and before any zooming: the sizes noted here must be the unzoomed ones, or
// later zooms would scale an already scaled size.
void SearchWindow::configure()
{
    // A zoom of zero or less counts as 1, here and in applyZoom.
    const float zoom = float(m_shown.zoomPercentage() > 0 ? m_shown.zoomPercentage() : 1.0);
    for (QWidget *view : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_searchFor),
                          static_cast<QWidget *>(m_searchEntities),
                          static_cast<QWidget *>(m_alsoSearchIn)}) {
        auto resizer = std::make_unique<Resizer>(view);
        resizer->setFontSizeForControlsInViewForPercentage(view, zoom);
        // The window is noted first, and applyZoom relies on that order.
        m_zoomed.push_back({view, std::move(resizer), BaseView::frame(view).size()});
    }
    applyZoom();
    applyTheme();
    enableFindButton();
    checkReplaceAllButton();
}

void SearchWindow::applyTheme()
{
    for (QWidget *view : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_searchFor),
                          static_cast<QWidget *>(m_searchEntities),
                          static_cast<QWidget *>(m_alsoSearchIn), static_cast<QWidget *>(m_found)}) {
        ThemeAppliers::setThemeColorsForCustomView(view, 1);
    }
    // Read after the theme has been applied above, so that the borders follow the heading's text
    // colour as it then stands.
    const QColor border = m_heading->palette().color(QPalette::WindowText);
    for (CustomView *view : {static_cast<CustomView *>(this), m_searchEntities, m_alsoSearchIn,
                             m_searchFor, m_found}) {
        view->setBorderWidth(1);
        view->setBorderColor(border);
    }
}

// Can be called again whenever the zoom changes: each view is scaled from its recorded unzoomed
// size, so going from 1.5 to 2 gives twice the design, not three times.
void SearchWindow::applyZoom()
{
    const double zoom = m_shown.zoomPercentage() > 0 ? m_shown.zoomPercentage() : 1.0;
    // The window first: it places the groups, which then lay out their own
    // controls. It stays where it is on the screen.
    const QPoint at = pos();
    for (Zoomed &zoomed : m_zoomed)
        zoomed.resizer->zoomView(zoomed.view, zoomed.designed, float(zoom));
    move(at);
    const SearchWindowRules::SizeLimits limits =
        SearchWindowRules::sizeLimits(designedSize(), zoom);
    // The limits depend on the zoom, so they are set anew each time.
    setMinimumSize(limits.minimum.toSize());
    setMaximumSize(limits.maximum.toSize());
    update();
}

SearchFind::Options SearchWindow::options() const
{
    Options options;
    for (const auto &[box, option] : m_boxes)
        options.*option = box->isChecked();
    return options;
}

// Counts the rows of the list itself; the window keeps no second count that could fall out of
// step.
int SearchWindow::hitCount() const
{
    return m_results->model()->rowCount();
}

// A copy in row order, so the list can be refilled or cleared while the copy is in use.
SearchResults SearchWindow::hits() const
{
    SearchResults hits;
    for (int row = 0; row < hitCount(); ++row)
        hits.push_back(m_results->model()->hit(row));
    return hits;
}

void SearchWindow::enableFindButton()
{
    m_find->setEnabled(SearchWindowRules::findEnabled(options()));
}

// Has to be called after whatever changes either text or the number of hits, since the button does
// not follow the list by itself.
void SearchWindow::checkReplaceAllButton()
{
    m_replaceAll->setEnabled(
        SearchWindowRules::replaceAllEnabled(m_criteria->text(), m_replaceWith->text(), hitCount()));
}

// Shows the alert beside the middle of the anchor's right edge; for an anchor of 100 by 28 that is
// its point (100, 14), turned into screen coordinates. The answer handler is optional.
void SearchWindow::showAlert(AlertViewController *alert, QWidget *anchor,
                             std::function<void(int)> answered)
{
    m_alert.hold(alert, this, [this, answered = std::move(answered)](int button) {
        if (answered)
            answered(button);
        // Runs after the handler, for every answer: Replace All then stays off until
        // checkReplaceAllButton runs again, for instance when a text is edited.
        m_replaceAll->setEnabled(false);
    });
    const QPoint rightEdge = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2));
    alert->presentAsPopover(anchor, QRect(rightEdge, QSize(1, 1)));
}

void SearchWindow::find()
{
    const QString criteria = m_criteria->text();
    // Only an empty text is turned away; it is not trimmed, so a single space is searched for.
    if (criteria.isEmpty()) {
        showAlert(new AlertViewController(QStringLiteral("messageOnly"), uiText("FIND"),
                                          uiText("SEARCHCRITERIANONE"), uiText("OK"), QString(),
                                          QString(), 1, 0),
                  m_find);
        return;
    }
    bool complete = true;
    const SearchResults found =
        SearchFind::find({m_project, m_shown, m_boardUUID}, criteria, options(), &complete);
    if (!complete) {
        // Some records could not be read: the list stays as it was, and the
        // user is told, rather than shown a part of the hits as all there are.
        showAlert(new AlertViewController(QStringLiteral("messageOnly"), uiText("FIND"),
                                          uiText("SEARCHFAILED"), uiText("OK"), QString(),
                                          QString(), 1, 0),
                  m_find);
        return;
    }
    // The list is filled anew with every hit, those listed before first.
    SearchResults listed = hits();
    // Finds add up: with 3 hits listed and 4 found, 7 are shown. Nothing here drops a hit that is
    // already listed.
    listed.insert(listed.end(), found.begin(), found.end());
    m_results->model()->showHits(std::move(listed));
    checkReplaceAllButton();
}

void SearchWindow::replaceAll()
{
    // The condition is checked again here, whatever state the button is in, before the question is
    // put.
    if (!SearchWindowRules::replaceAllEnabled(m_criteria->text(), m_replaceWith->text(),
                                              hitCount()))
        return;
    showAlert(new AlertViewController(QStringLiteral("replaceAll"), uiText("REPLACEALL"),
                                      uiText("REPLACEALLWARNING"), uiText("YES"), uiText("NO"),
                                      QString(), 1, 0),
              m_replaceAll, [this](int button) { replaceAllAnswered(button); });
}

// The hits and both texts are read when the answer comes, not when the question was asked. Any
// answer but 1 changes nothing.
void SearchWindow::replaceAllAnswered(int button)
{
    if (button != 1)
        return;
    const ReplaceAll::Outcome outcome =
        ReplaceAll::replaceInHits(m_session, hits(), m_criteria->text(), m_replaceWith->text());
    if (outcome.ok) {
        // No button check is needed after this: showAlert switches Replace All off once this
        // handler returns.
        m_results->model()->clear();
        return;
    }
    // Nothing was written: the hits stay listed, and the user is told why when a sync run
    // has the file.
    const QString why =
        m_session.editsRefused() ? m_session.editsRefusedReason() : uiText("REPLACEALLFAILED");
    showAlert(new AlertViewController(QStringLiteral("messageOnly"), uiText("REPLACEALL"), why,
                                      uiText("OK"), QString(), QString(), 1, 0),
              m_replaceAll);
}

// A box already ticked sends no toggled, so the closing call sets the Find button even when
// nothing changed.
void SearchWindow::selectAll()
{
    for (const auto &[box, option] : m_boxes)
        box->setChecked(true);
    enableFindButton();
}

void SearchWindow::clearAll()
{
    for (const auto &[box, option] : m_boxes)
        box->setChecked(false);
    m_find->setEnabled(false);
}

void SearchWindow::clearResults()
{
    m_results->model()->clear();
    checkReplaceAllButton();
}

// The drag may start from the list or from a widget inside it, so both count. A null source is
// refused, as is a text that matches no row (a negative row).
bool SearchWindow::trashAcceptsDrag(const QObject *source, const QString &dropped) const
{
    const auto *widget = qobject_cast<const QWidget *>(source);
    const bool fromOwnList = widget && (widget == m_results || m_results->isAncestorOf(widget));
    return fromOwnList && m_results->model()->rowOfDroppedString(dropped) >= 0;
}

// Removes the one hit the dropped text stands for and answers whether it did; a refused drop
// leaves the list alone.
bool SearchWindow::dropOnTrash(const QObject *source, const QString &dropped)
{
    if (!trashAcceptsDrag(source, dropped))
        return false;
    m_results->model()->removeHitAtRow(m_results->model()->rowOfDroppedString(dropped));
    checkReplaceAllButton();
    return true;
}

// Only the dropped text is passed in, so the origin of the drag comes from the flag eventFilter
// set for the same drag.
bool SearchWindow::trashTakes(const QString &dropped) const
{
    return m_dragFromOwnList && m_results->model()->rowOfDroppedString(dropped) >= 0;
}

void SearchWindow::trashReceived(const QString &dropped)
{
    // The flag has settled that the drag is the list's own, so the list is given as the source.
    if (m_dragFromOwnList)
        dropOnTrash(m_results, dropped);
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_trash
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop)) {
        // The cast holds for all three types, as Qt's drag-enter and drag-move events derive from
        // QDropEvent. source() is null for a drag from another program.
        const QObject *source = static_cast<QDropEvent *>(event)->source();
        const auto *widget = qobject_cast<const QWidget *>(source);
        m_dragFromOwnList = widget && (widget == m_results || m_results->isAncestorOf(widget));
        if (!m_dragFromOwnList) {
            event->ignore();        // a drag of another list or program: refused here
            // Ends the event here, so the trash's own handling never sees it; an accepted drag
            // goes on to the base class below.
            return true;
        }
    }
    return CustomView::eventFilter(watched, event);
}

// Takes down an open alert before the list it may ask about is emptied. close() then leads to
// closeEvent, which emits closed.
void SearchWindow::closeNow()
{
    m_alert.dismiss();
    m_results->model()->forgetScrollPlace();
    m_results->model()->clear();
    close();
}

// Reached by closeNow and by the user closing the window alike; the list is emptied only in
// closeNow.
void SearchWindow::closeEvent(QCloseEvent *event)
{
    CustomView::closeEvent(event);
    emit closed();
}
