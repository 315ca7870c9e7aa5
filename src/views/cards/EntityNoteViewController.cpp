/*
 * Fills one card from a board label, an annotation record or a divider title, and lays it out for
 * that role. Binding first clears the card, then takes the text and colours from the records the
 * follower holds, and themeChanged() puts the colours on the widgets. m_isDivider, m_annotation
 * and m_inList carry the role from binding to layout and zoom, so they have to be set before the
 * card is configured for a width. Type records are followed with callbacks that read the colours
 * again and repaint.
 */
#include "views/cards/EntityNoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardLabel.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "viewmodels/cards/BoardCardPlacement.h"

#include <QAbstractButton>
#include <QLabel>

#include <cmath>

namespace {

constexpr int kDesignedWidth = 200;
constexpr int kDesignedHeight = 60;
constexpr int kTitleHeight = 16;
constexpr float kDividerZoom = 1.25f;
constexpr qreal kDividerPointSize = 17;
// The divider's and an annotation's text is measured in the width less this margin.
constexpr int kDividerTextMargin = 60;
// The edit button is a square of this side; the annotation's text width and least row height are
// worked out from it.
constexpr int kEditSide = 22;

// The colours of a type record: its fill and text colour texts.
template <class Type>
std::pair<QString, QString> coloursOf(const std::shared_ptr<Type> &type)
{
    // Without a type both texts are empty, which readAnnotationColours() turns into black on
    // white.
    return type ? std::pair(type->fillColor(), type->textColor()) : std::pair<QString, QString>();
}

} // namespace

EntityNoteViewController::EntityNoteViewController(QWidget *parent)
    : CardViewController(parent, QSizeF(kDesignedWidth, kDesignedHeight))
{
    // Placed by every layout, so never sized to their texts when they show.
    m_lblTitle = addLaidOutLabel(QStringLiteral("lblTitle"), designedFont(11, true), false);
    m_lblText = addLaidOutLabel(QStringLiteral("lblText"), designedFont(10, false), true);
    m_lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"),
                          QRectF(kDesignedWidth - kEditSide - 4, 4, kEditSide, kEditSide));
    // Hidden until setAnnotation() shows it; labels and dividers have no edit button.
    m_cmdEdit->hide();
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
}

EntityNoteViewController::~EntityNoteViewController() = default;

// Tries the record as a board label first, then as an annotation. The result is false when it is
// neither.
bool EntityNoteViewController::bindRow(const CardListRow &row)
{
    auto label = std::dynamic_pointer_cast<BoardLabel>(row.record);
    if (!label)
        return setAnnotation(row.record);
    // Set before setBoardLabel(), which would otherwise lay the card out from its present frame
    // instead of leaving the width to the list.
    m_inList = true;
    setBoardLabel(std::move(label));
    return true;
}

// The pointer is taken by value, so a caller may pass boardLabel() itself although unbind() resets
// m_label. A null label leaves the card cleared.
void EntityNoteViewController::setBoardLabel(std::shared_ptr<BoardLabel> label)
{
    cleanHouse();
    m_label = std::move(label);
    if (!m_label)
        return;
    observeTheme();
    // The label reaches the card through its board or list; the card draws
    // it as its follower holds it.
    const auto shown = holdShown(m_label);
    showLabelType();
    m_lblText->setText(shown->description());
    if (!m_inList) {
        // A view without a width yet is laid out at the designed 200.
        const QRectF frame = BaseView::frame(view());
        configureForWidth(frame.width() > 0 ? int(frame.width()) : kDesignedWidth);
    }
    themeChanged();
}

bool EntityNoteViewController::setAnnotation(const std::shared_ptr<BaseDatabaseObject> &bound)
{
    cleanHouse();
    // The annotation reaches the card through its list; the card draws it as
    // its follower holds it.
    const std::shared_ptr<BaseDatabaseObject> record = holdShown(bound);
    QString text;
    const char *cardTip = nullptr;
    const char *editTip = nullptr;
    // The casts decide the record's kind, and with it the text, the editor target and the string
    // table keys of both tool tips.
    if (const auto note = std::dynamic_pointer_cast<EntityNote>(record)) {
        text = note->note();
        m_annotationTarget = Target::EntityNote;
        cardTip = "TTENTITYNOTE";
        editTip = "TTEDITENTITYNOTE";
    } else if (const auto fact = std::dynamic_pointer_cast<EntityFact>(record)) {
        text = fact->fact();
        m_annotationTarget = Target::EntityFact;
        cardTip = "TTFACT";
        editTip = "TTEDITENTITYFACT";
    } else if (const auto tracking = std::dynamic_pointer_cast<EntityTracking>(record)) {
        text = tracking->description();
        m_annotationTarget = Target::EntityTracking;
        cardTip = "TTTRACKING";
        editTip = "TTEDITENTITYTRACKING";
    } else {
        // holdShown() has already run for this record, so the observers are dropped before it is
        // refused.
        observers().clear();
        return false;
    }
    // Has to be stored before readAnnotationColours(), which finds the type through m_annotation.
    m_annotation = record;
    m_inList = true;
    observeTheme();
    readAnnotationColours();
    view()->setToolTip(localizedString(QLatin1String(cardTip)));
    m_cmdEdit->setToolTip(localizedString(QLatin1String(editTip)));
    m_cmdEdit->show();
    m_lblTitle->clear();
    m_lblText->setText(text);
    return true;                        // configure() applies the colours next
}

// Needs m_label set. It also runs as the callback of the type it follows, so title and colours are
// worked out afresh each time.
void EntityNoteViewController::showLabelType()
{
    const auto shown = observers().follower()->heldRecord<BoardLabel>(m_label->uuid());
    // The label's type as the follower holds it: retitled or recoloured, the
    // card shows it again.
    const auto type = shown ? followedRecord<BoardLabelType>(shown->boardLabelTypeUUID(), [this] {
        showLabelType();
        themeChanged();
    })
                            : nullptr;
    // Back to the defaults first, so a type that is gone or has lost a colour doesn't leave the
    // former one on the card.
    m_fillColour = QColor(Qt::white);
    m_textColour = QColor(Qt::black);
    if (type && !type->fillColor().isEmpty())
        m_fillColour = QtColor::fromColorString(type->fillColor());
    if (type && !type->textColor().isEmpty())
        m_textColour = QtColor::fromColorString(type->textColor());
    m_lblTitle->setText(type ? type->title() : QString());
}

void EntityNoteViewController::readAnnotationColours()
{
    // The annotation's type or topic as the follower holds it: recoloured,
    // the card takes its colours again.
    const auto again = [this] {
        readAnnotationColours();
        themeChanged();
    };
    std::pair<QString, QString> colours;
    if (const auto note = std::dynamic_pointer_cast<EntityNote>(m_annotation))
        colours = coloursOf(followedRecord<EntityNoteType>(note->entityNoteTypeUUID(), again));
    else if (const auto fact = std::dynamic_pointer_cast<EntityFact>(m_annotation))
        colours = coloursOf(followedRecord<EntityFactTopic>(fact->entityFactTopicUUID(), again));
    else if (const auto tracking = std::dynamic_pointer_cast<EntityTracking>(m_annotation))
        colours = coloursOf(followedRecord<EntityTrackingType>(tracking->entityTrackingTypeUUID(), again));
    // An empty colour text reads as white, as everywhere colours are stored.
    m_fillColour = QtColor::fromColorString(colours.first);
    m_textColour = colours.second.isEmpty() ? QColor(Qt::black)
                                            : QtColor::fromColorString(colours.second);
}

void EntityNoteViewController::edit()
{
    if (m_annotation)
        emit editWanted(m_annotationTarget, m_annotation->uuid(), QString());
}

void EntityNoteViewController::configureForThemeManagementInWidth(int width)
{
    cleanHouse();
    // Set after cleanHouse(), since unbind() clears the flag, and before configureForWidth(),
    // since layout and zoom depend on it.
    m_isDivider = true;
    m_inList = true;                    // the list decides the width
    observeTheme();
    configureForWidth(width);
}

void EntityNoteViewController::setDividerTitle(const QString &title)
{
    m_dividerTitle = title;
    m_lblTitle->clear();
    m_lblText->setText(title);
    // Laid out again, so the row is as tall as its title needs.
    if (m_isDivider)
        configureForWidth(int(originalSize().width()));
    themeChanged();
}

// Does nothing without a label or board, or in a list, where the frame says nothing of a place on
// the canvas. Fractions of the position are cut off: 12.7 is passed as 12.
void EntityNoteViewController::setPageNumber()
{
    if (!m_label || !board() || m_inList)
        return;
    const QRectF frame = BaseView::frame(view());
    const Story *shown = context().shownStory;
    BoardCardPlacement::setPageNumber(*m_label, *board(), shown ? shown->storyFileType() : 1,
                                      qint64(frame.x()), qint64(frame.y()));
}

// Places the controls for an unzoomed width and returns the height that the role needs.
int EntityNoteViewController::layOutUnzoomed(int width)
{
    if (m_isDivider) {
        // The font goes on before measuring, because its size decides where the title wraps. A
        // measured height of 20.4 becomes 21 + 10 = 31, leaving 5 above and below the text.
        m_lblText->setFont(designedFont(kDividerPointSize, true));
        const int height =
            int(std::ceil(textHeight(m_lblText, float(width - kDividerTextMargin)))) + 10;
        BaseView::setFrame(m_lblTitle, QRectF(4, 0, width - 8, 0));
        BaseView::setFrame(m_lblText, QRectF(4, 5, width - 8, height - 10));
        return height;
    }
    // Text 12.2 high would give 23, so the row takes the least height of 30; text 33.5 high gives
    // 44. At width 200 the text is measured at 140 but gets 162, so it has room to spare and ends
    // 6 short of the button.
    if (m_annotation) {
        // As tall as the text wrapped beside the edit button, and never
        // shorter than the button.
        const int height = std::max(
            kEditSide + 8,
            int(std::ceil(textHeight(m_lblText, float(width - kDividerTextMargin)))) + 10);
        BaseView::setFrame(m_lblTitle, QRectF(4, 0, width - 8, 0));
        BaseView::setFrame(m_lblText, QRectF(6, 5, std::max(0, width - kEditSide - 16), height - 10));
        BaseView::setFrame(m_cmdEdit, QRectF(width - kEditSide - 4, 4, kEditSide, kEditSide));
        return height;
    }
    // A label's own height counts only outside lists; in a list, or with no height stored, the
    // card is 60 high. The text then starts at 20 and is 38 high, and a very low label gets a text
    // height of 0 instead of a negative one.
    const int height = m_label && m_label->height() > 0 && !m_inList ? int(m_label->height())
                                                                     : kDesignedHeight;
    BaseView::setFrame(m_lblTitle, QRectF(4, 2, width - 8, kTitleHeight));
    BaseView::setFrame(m_lblText, QRectF(4, kTitleHeight + 4, width - 8,
                                         std::max(0, height - kTitleHeight - 6)));
    return height;
}

// The divider is asked first, so its fixed zoom wins over the board's. A card on a canvas follows
// the board's layout zoom, and one in a list the base class.
float EntityNoteViewController::zoomFactor() const
{
    if (m_isDivider)
        return kDividerZoom;
    if (board() && !m_inList)
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}

void EntityNoteViewController::zoomed()
{
    // The zoom scales the divider's frame; its title stays at 17 points.
    if (m_isDivider)
        m_lblText->setFont(designedFont(kDividerPointSize, true));
}

// Only applies m_fillColour and m_textColour, so whoever changes them has to call this afterwards.
void EntityNoteViewController::themeChanged()
{
    for (QLabel *label : {m_lblTitle, m_lblText}) {
        // Starts from the label's own palette, so that the other colour roles are kept.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_textColour);
        label->setPalette(palette);
    }
    view()->setBackgroundColor(m_fillColour);
    view()->setBorderColor(m_textColour);
    view()->setBorderWidth(1);
    view()->setLayerCornerRadius(4);
    view()->update();
}

// Drops what belongs to the bound record. m_inList stays as it is, because bindRow() sets it
// before setBoardLabel() cleans the card and then reads it.
void EntityNoteViewController::unbind()
{
    m_label.reset();
    m_annotation.reset();
    m_cmdEdit->hide();
    m_cmdEdit->setToolTip(QString());
    view()->setToolTip(QString());
    m_isDivider = false;
    m_dividerTitle.clear();
}
