#include "views/boards/BoardToolbar.h"

#include "controls/AdviceButton.h"
#include "controls/ThemeAppliers.h"
#include "platform/NotificationCenter.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/BoardTypeRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace {

constexpr int kChooserWidth = 220;
constexpr int kChooserHeight = 24;
constexpr int kChooserTag = 7;
constexpr int kChooserRows = 10;
// The theme types of the board's background and of the toolbar.
constexpr int kBoardBackgroundTheme = 13;
constexpr int kToolbarTheme = 14;

} // namespace

BoardToolbar::BoardToolbar(ProjectSession &session, Story &shown, BoardTheme theme,
                           QWidget *parent)
    : QObject(nullptr), m_session(session), m_shown(shown), m_theme(std::move(theme))
{
    m_view = new QWidget(parent);
    m_view->setObjectName(QStringLiteral("BoardToolbarViewController"));
    m_view->setAutoFillBackground(true);
    m_view->setFixedHeight(kHeight);
    setParent(m_view);
    auto *layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(5);
    m_label = new QLabel(localizedString(QStringLiteral("CURRENTBOARD")), m_view);
    m_label->setObjectName(QStringLiteral("lblCurrentBoard"));
    layout->addWidget(m_label);

    m_chooser = new ZYLComboBox(m_view);
    m_chooser->setObjectName(QStringLiteral("cmbCurrentBoard"));
    m_chooser->setDelegate(this);
    m_chooser->tag = kChooserTag;
    m_chooser->numberOfItemsToShow = kChooserRows;
    // No story: the chooser lays itself out at 100 %, as the toolbar does,
    // without the story's zoom being changed for it.
    m_chooser->thisStory = nullptr;
    // A read-only project's board name takes no typing and no focus: it can
    // be renamed nowhere. Its boards can still be chosen from the list.
    const bool readOnly = session.project().fileIsReadOnly();
    m_chooser->setCanAddNewItems(!readOnly);
    m_chooser->setCanEdit(!readOnly);
    m_chooser->setFixedSize(kChooserWidth, kChooserHeight);
    m_chooser->configure();
    layout->addWidget(m_chooser);

    m_addBoard = button(QStringLiteral("cmdAddBoard"), QStringLiteral("ADDBOARD"),
                        QStringLiteral("TTBOARDADDBOARD"));
    m_copyBoard = button(QStringLiteral("cmdCopyBoard"), QStringLiteral("COPYBOARD"),
                         QStringLiteral("TTBOARDCOPYBOARD"));
    m_filter = button(QStringLiteral("cmdFilterTheBoard"), QStringLiteral("FILTERBOARD"),
                      QStringLiteral("TTBOARDFILTER"));
    m_resize = button(QStringLiteral("cmdResize"), QStringLiteral("RESIZEBOARD"),
                      QStringLiteral("TTBOARDRESIZE"));
    m_addScene = button(QStringLiteral("cmdAddScene"), QStringLiteral("ADDSCENECARD"),
                        QStringLiteral("TTADDSCENE"));
    m_addSequence = button(QStringLiteral("cmdAddSequence"), QStringLiteral("ADDBOARDSEQUENCE"),
                           QStringLiteral("TTBOARDADDSEQUENCE"));
    m_addLabel = button(QStringLiteral("cmdAddLabel"), QStringLiteral("ADDBOARDLABEL"),
                        QStringLiteral("TTBOARDADDLABEL"));
    // The information button shows the advice on the board shown.
    m_info = AdviceButton::make(m_view, QStringLiteral("cmdInfo"), QStringLiteral("IBCURRENTBOARD"),
                                [this](const QString &identifier) {
                                    if (m_delegate)
                                        m_delegate->boardToolbarViewWantsToShowInfo(this, identifier);
                                });
    m_info->setFixedSize(int(AdviceButton::kSide), int(AdviceButton::kSide));
    m_more = new QToolButton(m_view);
    m_more->setObjectName(QStringLiteral("cmdMoreBoardCommands"));
    m_more->setText(QStringLiteral("»"));
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setToolTip(localizedString(QStringLiteral("TTBOARDMORECOMMANDS")));
    m_moreMenu = new QMenu(m_more);
    m_more->setMenu(m_moreMenu);
    connect(m_moreMenu, &QMenu::aboutToShow, this, [this] {
        m_moreMenu->clear();
        for (QPushButton *command : m_commands) {
            if (!command->isHidden())
                continue;
            QAction *item = m_moreMenu->addAction(command->text());
            item->setEnabled(command->isEnabled());
            connect(item, &QAction::triggered, command, &QPushButton::click);
        }
    });
    m_more->hide();
    layout->addWidget(m_more);
    layout->addWidget(m_info);
    layout->addStretch();
    if (ThemeAppliers::showToolTips())
        m_chooser->textField()->setToolTip(localizedString(QStringLiteral("TTBOARDCURRENTBOARD")));

    // Sequences belong to single stories and novels by chapter.
    Story &project = session.project();
    const bool sequences = BoardTypeRows::offersSequences(shown.storyFileType());
    if (!sequences) {
        m_addSequence->hide();
        m_addScene->hide();
    }
    for (QPushButton *command : {m_addBoard, m_copyBoard, m_filter, m_resize, m_addScene,
                                 m_addSequence, m_addLabel}) {
        if (!command->isHidden())
            m_commands.push_back(command);
        // A read-only project's board takes no command that writes.
        command->setEnabled(!project.fileIsReadOnly());
    }
    m_view->installEventFilter(this);
    m_types = new BoardTypeRows(session, sequences, this);

    connect(m_addBoard, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToAddBoard(this);
    });
    connect(m_copyBoard, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToCopyBoard(this);
    });
    connect(m_filter, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToFilter(this);
    });
    connect(m_resize, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToResize(this);
    });
    connect(m_addScene, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToAddScene(this);
    });
    connect(m_addSequence, &QPushButton::clicked, this,
            [this] { popUp(subMenuForSequenceTypes(), m_addSequence); });
    connect(m_addLabel, &QPushButton::clicked, this,
            [this] { popUp(subMenuForBoardLabelTypes(), m_addLabel); });
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
    themeChanged();
}

BoardToolbar::~BoardToolbar()
{
    NotificationCenter::shared().removeObserver(this);
    m_alert.dismiss();
    cleanHouse();
}

QPushButton *BoardToolbar::button(const QString &name, const QString &titleKey,
                                  const QString &toolTipKey)
{
    auto *made = new QPushButton(localizedString(titleKey), m_view);
    made->setObjectName(name);
    made->setAutoDefault(false);
    if (ThemeAppliers::showToolTips())
        made->setToolTip(localizedString(toolTipKey));
    m_view->layout()->addWidget(made);
    return made;
}

void BoardToolbar::cleanHouse()
{
    m_types->stopFollowing();
    m_boards.release();
}

void BoardToolbar::themeChanged()
{
    // The board background's colours over the strip and its controls, the
    // toolbar's own fill behind them, and the toolbar's pair on the chooser.
    ThemeAppliers::setThemeColorsForBackground(m_view, kBoardBackgroundTheme);
    ThemeAppliers::setThemeColorsForBackground(m_chooser, kToolbarTheme);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, m_theme.colourOf(QStringLiteral("QMKToolbarBackgroundColor")));
    palette.setColor(QPalette::WindowText, m_theme.colourOf(QStringLiteral("QMKBoardBackgroundTextColor")));
    m_view->setPalette(palette);
    m_label->setPalette(palette);
}

bool BoardToolbar::setBoardsOf(const QString &beatSheetOrStoryUUID)
{
    m_boards.release();
    m_chooser->clearItems();
    const bool read = Board::retainBoardsForBeatSheetOrStoryUUIDIntoItems(
        m_session.project(), beatSheetOrStoryUUID, m_boards);
    if (!read)
        m_boards.release();
    Board::sortByActiveTitle(m_boards);
    m_chooser->setItems(itemsForBoardCombo());
    if (!m_boards.empty())
        m_chooser->setSelectedIndex(0);
    return read;
}

bool BoardToolbar::showsTitlesAsStored() const
{
    return m_chooser->items() == itemsForBoardCombo();
}

QStringList BoardToolbar::itemsForBoardCombo() const
{
    QStringList titles;
    for (const std::shared_ptr<Board> &board : m_boards)
        titles << board->title();
    return titles;
}

void BoardToolbar::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (index < 0 || index >= qsizetype(m_boards.size()) || !m_delegate)
        return;
    m_delegate->boardToolbarViewWantsToShowBoard(this, m_boards[std::size_t(index)]->uuid());
}

void BoardToolbar::zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text)
{
    // With no board listed, or a file that cannot be written, there is
    // nothing to rename and nothing to ask.
    const int index = box->selectedIndex();
    if (index < 0 || index >= qsizetype(m_boards.size()) || m_session.project().fileIsReadOnly()) {
        box->userDoesNotWantToAddNewItem();
        return;
    }
    box->textField()->setEnabled(false);
    auto *alert = new AlertViewController(
        QStringLiteral("changeBoardTitle"), localizedString(QStringLiteral("CHANGETITLE")),
        localizedString(QStringLiteral("CHANGEBOARDTITLEWARNING")),
        localizedString(QStringLiteral("YES")), localizedString(QStringLiteral("NO")), QString(), 1,
        0);
    m_alert.hold(alert, this, [this, text](int button) { renameAnswered(text, button); });
    const QPoint rightEdge = box->mapToGlobal(QPoint(box->width(), box->height() / 2));
    alert->presentAsPopover(box, QRect(rightEdge, QSize(1, 1)));
}

void BoardToolbar::renameAnswered(const QString &title, int button)
{
    const int index = m_chooser->selectedIndex();
    m_chooser->textField()->setEnabled(true);
    if (index < 0 || index >= qsizetype(m_boards.size()))
        return;
    Board &board = *m_boards[std::size_t(index)];
    // The chooser shows the new title as it is stored, so that the boards,
    // which follow the board's row, find it shown already; the board keeps
    // its place in the list until the list is loaded again.
    const QStringList before = m_chooser->items();
    if (button != 2 && index < before.size()) {
        QStringList shown = before;
        shown[index] = title;
        m_chooser->setItems(shown);
    }
    if (button == 2 || !rename(board, title))
        m_chooser->setItems(before);
    m_chooser->setSelectedIndex(index);
}

bool BoardToolbar::rename(Board &board, const QString &title)
{
    return BoardCommands::rename(m_session, board, title);
}

namespace {

// One item per type in list order, "Add <title>", the type's index as its
// data; choosing one hands its UUID on. The items are made again from the
// types on each change of them, while the menu lives.
template <class Type>
std::unique_ptr<QMenu> typeMenu(const BoardTypeRows &rows, const RecordList<Type> &types,
                                QObject *context, const std::function<void(const QString &)> &chosen)
{
    auto menu = std::make_unique<QMenu>();
    QMenu *made = menu.get();
    const auto fill = [made, &types, context, chosen] {
        // The old items go later: the one chosen may be running its command.
        for (QAction *old : made->actions()) {
            made->removeAction(old);
            old->deleteLater();
        }
        const QString add = localizedString(QStringLiteral("ADD"));
        for (std::size_t i = 0; i < types.size(); ++i) {
            const QString uuid = types[i]->uuid();
            QAction *item = made->addAction(QStringLiteral("%1 %2").arg(add, types[i]->title()));
            item->setData(int(i));
            QObject::connect(item, &QAction::triggered, context, [chosen, uuid] { chosen(uuid); });
        }
    };
    fill();
    QObject::connect(&rows, &BoardTypeRows::typesChanged, made, fill);
    return menu;
}

} // namespace

std::unique_ptr<QMenu> BoardToolbar::newSequenceTypesMenu()
{
    return typeMenu(*m_types, m_types->sequenceTypes(), this, [this](const QString &uuid) {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToAddSequenceOfType(this, uuid);
    });
}

std::unique_ptr<QMenu> BoardToolbar::newBoardLabelTypesMenu()
{
    return typeMenu(*m_types, m_types->labelTypes(), this, [this](const QString &uuid) {
        if (m_delegate)
            m_delegate->boardToolbarViewWantsToAddBoardLabelOfType(this, uuid);
    });
}

QMenu *BoardToolbar::subMenuForSequenceTypes()
{
    if (!m_sequenceMenu)
        m_sequenceMenu = newSequenceTypesMenu();
    return m_sequenceMenu.get();
}

QMenu *BoardToolbar::subMenuForBoardLabelTypes()
{
    if (!m_labelMenu)
        m_labelMenu = newBoardLabelTypesMenu();
    return m_labelMenu.get();
}

void BoardToolbar::popUp(QMenu *menu, QPushButton *under)
{
    // Below the button, so that the menu leaves the board in view; below the
    // overflow button for a command the toolbar has no room for.
    QWidget *shown = under->isHidden() ? static_cast<QWidget *>(m_more) : under;
    menu->popup(shown->mapToGlobal(QPoint(0, shown->height())));
}

bool BoardToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitCommands();
    return QObject::eventFilter(watched, event);
}

// The commands show at their whole width, from the left, as far as the
// toolbar has room; those that do not fit move into the overflow button's menu.
void BoardToolbar::fitCommands()
{
    const auto *layout = static_cast<QHBoxLayout *>(m_view->layout());
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    const int room = m_view->width() - margins.left() - margins.right() - m_label->sizeHint().width()
                     - spacing - m_chooser->width() - spacing - m_info->width();
    int all = 0;
    for (const QPushButton *command : m_commands)
        all += command->sizeHint().width() + spacing;
    const bool everyOne = all <= room;
    int used = everyOne ? 0 : m_more->sizeHint().width() + spacing;
    bool fits = true;
    for (QPushButton *command : m_commands) {
        used += command->sizeHint().width() + spacing;
        fits = fits && (everyOne || used <= room);
        if (command->isHidden() == fits)
            command->setVisible(fits);
    }
    if (m_more->isHidden() != everyOne)
        m_more->setVisible(!everyOne);
    // Laid out at once, not at the next pass of the event loop: the toolbar
    // is never drawn with the commands squeezed.
    m_view->layout()->activate();
}
