/*
 * Binds a board sequence to a card and paints its title, page, description, scene count and footer
 * as fields of m_texts, with the title bar and edit button as widgets beside them. List rows and
 * boards both come through setBoardSequence, which holds the record, shows it, lays the card out
 * when it is on a board, then colours it. showSequence leaves the type's colours in m_fillColour
 * and m_textColour for themeChanged to paint, so showSequence has to run first. Edited text goes
 * out through CardCommands; the texts drawn come from the record the follower holds.
 */
#include "views/cards/SequenceCardViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/picklists/SequenceType.h"
#include "platform/LogSink.h"
#include "session/ProjectSession.h"
#include "viewmodels/cards/CardRecordEdit.h"
#include "views/cards/CardTextEditing.h"
#include "views/cards/PaintedCardTexts.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// Unzoomed sizes. The designed width and height also stand in when the view has no width yet or
// the sequence stores no positive height. The list height is cut to a whole number on use, so
// 131.25 gives 131.
constexpr int kDesignedWidth = 250;
constexpr int kDesignedHeight = 100;
constexpr qreal kListHeight = 131.25;
constexpr int kTitleBarHeight = 14;
constexpr int kLineHeight = 16;

// An invalid colour leaves that part of the label's palette as it was, so a caller can change the
// fill alone, as themeChanged does for the title bar.
void paint(QLabel *label, const QColor &fill, const QColor &text)
{
    QPalette palette = label->palette();
    if (fill.isValid())
        palette.setColor(QPalette::Window, fill);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

} // namespace

SequenceCardViewController::SequenceCardViewController(QWidget *parent)
    : PaintedCardViewController(parent, QSizeF(kDesignedWidth, kDesignedHeight))
{
    // Fields are addressed by enumerator later on, so they must be added in the order of Field:
    // the index addField returns has to equal field(which). The assertion catches a field added
    // out of order, but in a debug build only.
    const auto add = [this](Field which, const QFont &font, Qt::Alignment alignment, bool wraps,
                            const char *name) {
        const int added = m_texts->addField(QLatin1String(name), font, alignment, wraps);
        Q_ASSERT(added == field(which));
        Q_UNUSED(added);
    };
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    add(Field::Title, designedFont(11, true), topLeft, false, "txtTitle");
    add(Field::Page, designedFont(10, false), Qt::AlignRight | Qt::AlignVCenter, false,
        "txtPageNumber");
    add(Field::Description, designedFont(10, false), topLeft, true, "txtDescription");
    add(Field::Scenes, designedFont(9, false), topLeft, false, "lblScenes");
    add(Field::Footer, designedFont(6, false), topLeft, false, "lblFooter");
    m_lblTitleBar = addFilledLabel(QStringLiteral("lblTitleBar"), designedFont(9, false), false, false);
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"),
                          QRectF(kDesignedWidth - 18, 0, 14, 14));
    // Hidden until refreshNumberOfScenes counts at least one scene.
    m_cmdEdit->hide();
    // The sequence is read at the click, not captured, so this one connection serves whichever
    // sequence is bound and does nothing while there is none.
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] {
        if (m_sequence)
            emit fullViewWanted(m_sequence->boardSequenceUUID());
    });
    // Tab goes from the title to the description and back.
    using Edited = CardCommands::SequenceField;
    auto *title = new CardTextEditing(m_texts, field(Field::Title), {false, false, QString()},
                                      [this](const QString &text) { editSequence(Edited::Title, text); });
    auto *description = new CardTextEditing(m_texts, field(Field::Description), {true, false, QString()},
                                            [this](const QString &text) {
        editSequence(Edited::Description, text);
    });
    title->setNext(description);
    description->setNext(title);
}

// Hands the edit to CardCommands and changes no painted text itself. Text that arrives while no
// sequence is bound is dropped.
void SequenceCardViewController::editSequence(CardCommands::SequenceField field,
                                              const QString &text)
{
    if (m_sequence)
        CardCommands::changeSequenceText(context().session, context().project, *m_sequence, field,
                                         text);
}

SequenceCardViewController::~SequenceCardViewController() = default;

bool SequenceCardViewController::bindRow(const CardListRow &row)
{
    // A row with another kind of record is refused before anything changes, so the card keeps its
    // present binding.
    auto sequence = std::dynamic_pointer_cast<BoardSequence>(row.record);
    if (!sequence)
        return false;
    // Set before binding, because setBoardSequence lays out a newly bound card only when it is not
    // in a list.
    setShowingInListView(true);
    setBoardSequence(std::move(sequence));
    return true;
}

void SequenceCardViewController::setBoardSequence(std::shared_ptr<BoardSequence> sequence)
{
    // Sameness goes by object, not by key: another object for the same record is bound afresh.
    // Null is never a rebind, so passing it cleans the card and stops there.
    const bool rebinding = sequence && sequence == m_sequence;
    if (!rebinding) {
        cleanHouse();
        m_sequence = std::move(sequence);
        if (!m_sequence)
            return;
        observeTheme();
        if (context().project)
            setCardTextEditingEnabled(view(), !context().project->fileIsReadOnly());
        // The sequence's row written from any window, an undo or redo, a
        // partner's batch reaches the card through its board or list, which
        // shows the sequence again: the follower holds the record it draws.
        observers().hold(context().session, m_sequence);
    }
    if (context().showToolTips) {
        view()->setToolTip(localizedString(QStringLiteral("TTSEQUENCECARD")));
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITSEQUENCE")));
    }
    showSequence();
    // A rebind keeps the card's size; the first binding on a board lays it
    // out at the size the board gave it.
    if (!rebinding && !showingInListView()) {
        const QRectF frame = BaseView::frame(view());
        configureForWidth(frame.width() > 0 ? int(frame.width()) : kDesignedWidth);
    }
    themeChanged();
}

// Needs a bound sequence, since m_sequence is read unchecked. When the follower holds no such
// record, the texts and colours stay as they were.
void SequenceCardViewController::showSequence()
{
    const auto shown = observers().follower()->heldRecord<BoardSequence>(m_sequence->uuid());
    if (!shown)
        return;
    m_texts->setText(field(Field::Title), shown->title());
    m_texts->setText(field(Field::Description), shown->description());
    m_texts->setText(field(Field::Page), QString::number(shown->pageNumber()));
    // Story file type 4 shows no page, and layOutUnzoomed makes the same test to widen the title.
    // With no story shown, the page is visible.
    const bool chapters = context().shownStory && context().shownStory->storyFileType() == 4;
    m_texts->setShown(field(Field::Page), !chapters);
    // Back to the defaults before the type is read. Without this, a sequence with no type, or a
    // type with an empty colour, would keep the colours of the type shown before.
    m_fillColour = QColor(Qt::white);
    m_textColour = QColor(Qt::black);
    // The sequence's type as the follower holds it: recoloured, the card
    // takes its colours again.
    if (const auto type = followedRecord<SequenceType>(shown->sequenceTypeUUID(), [this] {
            showSequence();
            themeChanged();
        })) {
        if (!type->fillColor().isEmpty())
            m_fillColour = QtColor::fromColorString(type->fillColor());
        if (!type->textColor().isEmpty())
            m_textColour = QtColor::fromColorString(type->textColor());
    }
    refreshNumberOfScenes();
}

void SequenceCardViewController::refreshNumberOfScenes()
{
    if (!m_sequence)
        return;
    // The scene cards of the sequence as the follower holds them. On the
    // canvas they are held: the boards make the card again on every change
    // of a sequence's scenes. A row of a list follows them: one added or
    // taken out in any window, the count is shown again.
    using Scenes = BoardSequenceBoardSceneCard;
    const int column = Scenes::BoardSequenceUUIDColumn;
    const QString key = m_sequence->boardSequenceUUID();
    const qint64 count = isOnCanvas() ? heldRowsNaming<Scenes>(column, key).size()
                                      : followedRowsNaming<Scenes>(column, key, [this] {
                                            refreshNumberOfScenes();
                                        }).size();
    // Zero takes the plural noun, and it also hides the edit button below.
    const QString noun = localizedString(count == 1 ? QStringLiteral("SCENE")
                                                    : QStringLiteral("SCENES"));
    m_texts->setText(field(Field::Scenes), QStringLiteral("%1 %2").arg(count).arg(noun));
    m_cmdEdit->setVisible(count > 0);
}

// Looks up what lies under the card's top left corner, with the fractions of its position cut off.
// The page found goes to the painted field only, so the next showSequence puts the record's own
// page number there again.
void SequenceCardViewController::setPageNumber()
{
    Board *shownOn = board();
    if (!m_sequence || !shownOn || shownOn->boardView() != 1 || !context().shownStory)
        return;
    const QRectF frame = BaseView::frame(view());
    const qint64 x = qint64(frame.x());
    const qint64 y = qint64(frame.y());
    switch (context().shownStory->storyFileType()) {
    case 1: {
        const QString answer = shownOn->boardBeatAndPageNumberForPositionInNormalLayout(x, y);
        if (answer.isEmpty())
            return;                     // under no section: the page stays
        // The answer is split at its first bar: "K|12" gives section K and page 12. Everything
        // after that bar belongs to the page, so "K|12|3" would show 12|3.
        m_sequence->setBeatBoardSectionUUID(answer.section(u'|', 0, 0));
        m_texts->setText(field(Field::Page), answer.section(u'|', 1));
        return;
    }
    case 4:
        m_sequence->setBeatBoardSectionUUID(shownOn->storyGroupStoryUUIDForPositionInNormalLayout(x, y));
        return;
    default:
        return;
    }
}

int SequenceCardViewController::layOutUnzoomed(int width)
{
    // A list row ignores the height stored in the sequence; a board card uses it when it is above
    // zero.
    const int height = showingInListView() ? int(kListHeight)
                                : (m_sequence && m_sequence->height() > 0 ? int(m_sequence->height())
                                                                          : kDesignedHeight);
    const bool chapters = context().shownStory && context().shownStory->storyFileType() == 4;
    BaseView::setFrame(m_texts, QRectF(0, 0, width, height));
    BaseView::setFrame(m_lblTitleBar, QRectF(0, 0, width, kTitleBarHeight));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 18, 0, 14, 14));
    const int pageWidth = 34;
    // At width 250 the title runs from 4 to 212 and the page from 212 to 246. Without a page the
    // title reaches 248.
    m_texts->setFrame(field(Field::Title), QRectF(4, kTitleBarHeight + 2,
                                                  width - 8 - (chapters ? -2 : pageWidth), kLineHeight));
    m_texts->setFrame(field(Field::Page),
                      QRectF(width - 4 - pageWidth, kTitleBarHeight + 2, pageWidth, kLineHeight));
    const int footer = 8;
    // At height 100 the body starts at 14 + 16 + 4 = 34, the description takes 42 down to 76, the
    // scene count 16 down to 92 and the footer the last 8. Below a height of 58 nothing is left
    // for the description, and its height is held at zero.
    const int bodyTop = kTitleBarHeight + kLineHeight + 4;
    m_texts->setFrame(field(Field::Description),
                      QRectF(4, bodyTop, width - 8, std::max(0, height - bodyTop - footer - kLineHeight)));
    m_texts->setFrame(field(Field::Scenes),
                      QRectF(4, height - footer - kLineHeight, width - 8, kLineHeight));
    m_texts->setFrame(field(Field::Footer), QRectF(0, height - footer, width, footer));
    return height;
}

void SequenceCardViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(view(), 9);
    // Derived from the background as it stands once the theme is applied. The view's background is
    // replaced by this derived colour further down, so the order of these steps matters on each
    // call.
    const QColor titleBar = themeTitleBarColor(
        view()->backgroundColor().isValid() ? view()->backgroundColor() : QColor(Qt::lightGray));
    paint(m_lblTitleBar, titleBar, QColor());
    // The texts take the colours their labels took: the title, page,
    // description and footer filled in the type's colours, the number of
    // scenes in its text colour on the card.
    QPalette texts = m_texts->palette();
    texts.setColor(QPalette::WindowText, m_textColour);
    m_texts->setPalette(texts);
    QPalette filled = texts;
    filled.setColor(QPalette::Window, m_fillColour);
    for (Field filledField : {Field::Title, Field::Page, Field::Description})
        m_texts->setFill(field(filledField), filled);
    QPalette footer = m_texts->palette();
    footer.setColor(QPalette::Window, m_fillColour);
    m_texts->setFill(field(Field::Footer), footer);
    view()->setBackgroundColor(titleBar);
    colourTitleBarButtons(m_lblTitleBar, {m_cmdEdit});
    view()->setBorderColor(m_textColour);
    view()->setBorderWidth(1);
    markOpaqueOnCanvas();
    view()->update();
}

void SequenceCardViewController::unbind()
{
    // From here edits, clicks, counting and page lookups do nothing, as they test m_sequence
    // first; showSequence does not test it and must wait for the next binding.
    m_sequence.reset();
}
