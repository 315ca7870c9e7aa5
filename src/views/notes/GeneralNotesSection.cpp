/*
 * Puts a story's notes board in a scroll area and connects it to the host window's menus, dialogs
 * and editors. refreshView makes the scroll area and the board on demand, hands the board its
 * callbacks and has it rebuild; the board calls back for its size, an editor, a file or the
 * desktop. Menu entries take the other direction: a layout entry only stores a code in the board's
 * model, and an add entry works out a point and passes it to the board. The scroll area, board and
 * checklist are held in guarded pointers, so most methods test for them first and do nothing
 * without them.
 */
#include "views/notes/GeneralNotesSection.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/SectionHost.h"
#include "views/editors/AttachmentOpener.h"
#include "views/notes/GeneralNotesBoard.h"
#include "views/notes/GreenlightChecklistViewController.h"

#include <QDialog>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using NotesBoardLayout::Kind;

GeneralNotesSection::GeneralNotesSection(SectionHost &host, const QString &documentID)
    : m_host(host), m_popovers(host, documentID)
{
    // What an editor stores reaches the board through its rows.
    installMenuAnswers();
}

GeneralNotesSection::~GeneralNotesSection()
{
    // The host was given a pointer to m_menuAnswers, a member of this object, so it has to be
    // taken back before the members are destroyed.
    if (m_menuAdded)
        m_host.removeMenuSection(&m_menuAnswers);
    cleanHouse();
}

void GeneralNotesSection::installMenuAnswers()
{
    // Tested through m_board when asked, so the layout entries follow the board as it comes and
    // goes without being registered again.
    const auto hasBoard = [this] { return m_board != nullptr; };
    for (const LayoutItem &row : kLayoutItems) {
        const int code = row.code;
        m_menuAnswers.add(row.item, hasBoard, [this, code](QAction *) { layoutSelected(code); });
    }
    // The Story menu's note and attachment type entries.
    m_menuAnswers.addEntries(MenuItem::mnuSNotes,
                             [this](const QString &type) { addNoteOfType(type); });
    m_menuAnswers.addEntries(MenuItem::mnuSAttachments,
                             [this](const QString &type) { addAttachmentOfType(type); });
    // m_checklist turns null by itself once the sheet is destroyed, which makes the entry
    // available again; while a sheet exists no second one can be opened from here.
    m_menuAnswers.add(
        MenuItem::mnuSRGreenlightChecklist, [this] { return m_host.session() && !m_checklist; },
        [this](QAction *) { openGreenlightChecklist(); });
}

int GeneralNotesSection::layoutCode() const
{
    return m_board ? m_board->model().layoutCode() : 0;
}

void GeneralNotesSection::refreshView(QWidget *pane)
{
    ProjectSession *session = m_host.session();
    Story *shown = m_host.thisStory();
    if (!session || !shown || !pane)
        return;
    // Registered once for the section's life: cleanHouse leaves the flag set, so a later
    // refreshView makes a new board but does not add the answers twice.
    if (!m_menuAdded) {
        m_host.addMenuSection(nullptr, &m_menuAnswers);
        m_menuAdded = true;
    }
    if (!m_scroll) {
        m_scroll = new QScrollArea(pane);
        m_scroll->setObjectName(QStringLiteral("scrGeneralNotes"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        // configureSize alone sets the board's size; a resizable widget would be stretched to the
        // viewport by the scroll area instead.
        m_scroll->setWidgetResizable(false);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        BaseView::setFrame(m_scroll, QRectF(0, 0, pane->width(), pane->height()));
        BaseView::setAutoresizingMask(m_scroll, Geometry::WidthSizable | Geometry::HeightSizable);
        m_scroll->installEventFilter(this);
        m_scroll->show();
    }
    if (!m_board) {
        // The callbacks and the theme are set before the refreshView call below, so the first
        // rebuild already finds them in place.
        m_board = new GeneralNotesBoard(*session, *shown, nullptr);
        m_board->wantsToConfigureSize = [this](const QSizeF &size, bool store) {
            configureSize(size, store);
        };
        m_board->wantsToEdit = [this](Kind kind, const QString &uuid, bool isNew) {
            // The board's Kind and EditRequest::Kind are separate enums, so the value is mapped by
            // name and not cast straight across.
            openEditor(kind == Kind::Note ? int(EditRequest::Kind::Note)
                                          : int(EditRequest::Kind::Attachment),
                       uuid, isNew);
        };
        m_board->chooseFile = [this](std::function<void(const QString &)> chosen) {
            chooseAttachmentFile(std::move(chosen));
        };
        m_board->wantsToOpenAttachment = [this](const QString &uuid) {
            openAttachmentOnDesktop(m_host, uuid);
        };
        m_board->rebuilt = [this](int code) { emit layoutShown(code); };
        m_scroll->setWidget(m_board->view());
        themeChanged();
    }
    m_board->refreshView();
}

void GeneralNotesSection::configureSize(const QSizeF &requested, bool storeSize)
{
    if (!m_board || !m_scroll)
        return;
    // Kept so that paneResized can repeat a column layout's request against the new viewport
    // without a rebuild of the board.
    m_lastRequest = requested;
    NotesBoard &model = m_board->model();
    const NotesBoardLayout::Sizing sizing = NotesBoardLayout::sizeBoard(
        requested, model.storedSize(), model.zoom(), QSizeF(m_scroll->viewport()->size()),
        storeSize);
    m_board->view()->resize(sizing.frame);
    // sizing.store is empty when there is nothing to keep, and the model is then left unwritten.
    if (sizing.store)
        model.storeBoardSize(*sizing.store);
}

void GeneralNotesSection::paneResized()
{
    if (!m_board)
        return;
    const int code = m_board->model().layoutCode();
    if (code == NotesBoardLayout::Free)
        configureSize(QSizeF(), true);
    else if (NotesBoardLayout::isColumnLayout(code))
        configureSize(m_lastRequest, false);
}

bool GeneralNotesSection::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the scroll area handles the event, when its viewport still has the
    // old size. The zero timer puts the work off until the new size is in place, and with this as
    // its context it is dropped if the section goes first.
    if (event->type() == QEvent::Resize && watched == m_scroll)
        QTimer::singleShot(0, this, [this] { paneResized(); });
    return QObject::eventFilter(watched, event);
}

void GeneralNotesSection::layoutSelected(int code)
{
    if (!m_board)
        return;
    // Nothing is redrawn here: the board rebuilds when its follower tells of the stored change,
    // and layoutShown is emitted from that rebuild.
    m_board->model().setLayout(code);
}

void GeneralNotesSection::cleanHouse()
{
    if (m_board) {
        m_board->cleanHouse();
        // The scroll area owns the widget it shows; taking the view out lets it be hidden and
        // deleted by itself, apart from the scroll area.
        if (m_scroll)
            m_scroll->takeWidget();
        QWidget *view = m_board->view();
        view->hide();
        // Deletion waits for the event loop, as this may be reached from a call that began in the
        // view. Clearing the pointers at once makes a second call do nothing and lets refreshView
        // start afresh.
        view->deleteLater();
        m_board = nullptr;
    }
    if (m_scroll) {
        m_scroll->hide();
        m_scroll->deleteLater();
        m_scroll = nullptr;
    }
}

GreenlightChecklistViewController *GeneralNotesSection::openGreenlightChecklist()
{
    ProjectSession *session = m_host.session();
    Story *shown = m_host.thisStory();
    if (!session || !shown)
        return nullptr;
    auto *sheet = new GreenlightChecklistViewController(*session, *shown, m_host.windowWidget());
    // The sheet's own open comes first and may fail; m_checklist is set only after it succeeds, so
    // a failure leaves the menu entry available.
    if (!sheet->open()) {
        sheet->view()->deleteLater();
        return nullptr;
    }
    connect(sheet, &GreenlightChecklistViewController::closeWanted, this,
            [](GreenlightChecklistViewController *closing) { closing->view()->close(); });
    m_checklist = sheet;
    sheet->view()->open();
    return sheet;
}

void GeneralNotesSection::themeChanged()
{
    if (!m_board || !theme)
        return;
    const Theme look = theme();
    // Both are set each time, so a theme without a picture passes Qt::NoBrush and clears the
    // picture of the theme before it.
    m_board->view()->setBackgroundColor(look.fill);
    m_board->view()->setTexture(look.texture);
}

void GeneralNotesSection::openEditor(int kind, const QString &uuid, bool isNew)
{
    EditRequest request;
    request.kind = EditRequest::Kind(kind);
    request.uuid = uuid;
    request.isNew = isNew;
    m_popovers.open(request);
}

bool GeneralNotesSection::showObject(Kind kind, const QString &uuid, int searchField,
                                     const QString &term)
{
    NoteViewController *card = m_board ? m_board->cardFor(uuid) : nullptr;
    // cardFor looks up by uuid alone, so the kind is compared as well before an editor of that
    // kind is asked for.
    if (!card || card->kind() != kind)
        return false;
    EditRequest request;
    request.kind = kind == Kind::Note ? EditRequest::Kind::Note : EditRequest::Kind::Attachment;
    request.uuid = uuid;
    request.selectText = term;
    request.searchField = searchField;
    return m_popovers.open(request) != nullptr;
}

void GeneralNotesSection::chooseAttachmentFile(std::function<void(const QString &path)> chosen)
{
    // An open editor that stays (it asks something first) keeps the window:
    // no file is asked for an attachment that could not be added.
    if (!EditPopovers::makeRoom(m_host.contentWidget()))
        return;
    m_host.dialogs().chooseOpenPath(m_host.windowWidget(),
                                    localizedString(QStringLiteral("ADDATTACHMENT")),
                                    m_host.panelFolder(), QStringLiteral("*"), std::move(chosen));
}

QPointF GeneralNotesSection::menuAddPoint() const
{
    // The centre of the visible part of the board, moved up and left by half
    // a new card's zoomed size; the board applies its own bounds.
    QRectF visible;
    if (m_scroll) {
        visible = QRectF(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value(),
                         m_scroll->viewport()->width(), m_scroll->viewport()->height());
    }
    // With the board scrolled to 0, 0, a viewport of 800 by 600 and a zoom of 1, the point is 400
    // - 155.5 = 244.5 across and 300 - 74 = 226 down.
    const double zoom = m_host.thisStory()->zoomPercentage();
    return QPointF(visible.x() + visible.width() * 0.5 - 311 * zoom * 0.5,
                   visible.y() + visible.height() * 0.5 - 148 * zoom * 0.5);
}

void GeneralNotesSection::addNoteOfType(const QString &typeUUID)
{
    if (m_board && !typeUUID.isEmpty())
        m_board->addNoteOfTypeAtLocation(typeUUID, menuAddPoint());
}

void GeneralNotesSection::addAttachmentOfType(const QString &typeUUID)
{
    if (!m_board || !m_board->chooseFile || typeUUID.isEmpty())
        return;
    // The board or the section may go while the panel is open.
    m_board->chooseFile([section = QPointer<GeneralNotesSection>(this),
                         board = QPointer<GeneralNotesBoard>(m_board), typeUUID](const QString &path) {
        // The point is worked out once the file is chosen, so scrolling or zooming in the meantime
        // counts. An empty path adds nothing.
        if (section && board && !path.isEmpty())
            board->addAttachmentOfTypeWithFileAtLocation(typeUUID, path, section->menuAddPoint());
    });
}
