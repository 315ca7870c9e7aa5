#include "views/cards/NoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "viewmodels/notes/NotePlacement.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

constexpr qreal kMargin = 6;
constexpr qreal kTitlePoints = 12;
constexpr qreal kTextPoints = 11;
constexpr qreal kEditSide = 16;

// The height every printable Latin-1 line takes in font, or none. A line's
// height is the largest ascent and descent of the fonts its letters take;
// lines of letters, of digits and signs, and of both, in either case and with
// accents, all measured alike show that every such line takes that height.
// Asked once per font in a run: every board's heights share the answers.
std::optional<qreal> latinLineHeight(const QFont &font, const QFontMetricsF &metrics)
{
    static QHash<QString, std::optional<qreal>> known;
    const QString key = font.key();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    if (known.size() >= 64)
        known.clear();
    const QString probes[] = {
        QStringLiteral("x"),   QStringLiteral("Hg"),
        QStringLiteral("0 ("), QStringLiteral("x0,"),
        QStringLiteral("\u00c9\u00ff\u00e7"), QStringLiteral("|_[]{}@\u00a7"),
    };
    std::optional<qreal> height = TextHeights::measured(metrics, probes[0], 1e6);
    for (const QString &probe : probes) {
        if (TextHeights::measured(metrics, probe, 1e6) != *height) {
            height.reset();
            break;
        }
    }
    known.insert(key, height);
    return height;
}

// The palette of a card's labels: base, the palette a label has, with its
// WindowText in colour, and every role marked as set. A label of the card
// paints its text in WindowText and nothing in any other role (no frame,
// background, selection or links), so marking them all set changes no pixel;
// it spares setPalette() filling in the roles left unset from the label's
// natural palette, which was most of colouring a card. The palettes are kept
// per base palette (by its cache key, which stays while the palette is
// unchanged) and colour, so that the cards of a board share a few.
QPalette labelPalette(const QPalette &base, const QColor &colour)
{
    struct Made {
        qint64 base;
        QColor colour;
        QPalette palette;
    };
    static std::vector<Made> made;
    const qint64 key = base.cacheKey();
    for (const Made &held : made) {
        if (held.base == key && held.colour == colour)
            return held.palette;
    }
    if (made.size() >= 32)
        made.clear();
    QPalette palette = base;
    palette.setColor(QPalette::WindowText, colour);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    made.push_back({key, colour, palette});
    return palette;
}

} // namespace

TextHeights::Font &TextHeights::fontFor(const QFont &font)
{
    auto shown = std::find_if(m_fonts.begin(), m_fonts.end(),
                              [&](const Font &held) { return held.font == font; });
    if (shown != m_fonts.end())
        return *shown;
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.clear();
    Font &added = m_fonts.emplace_back(Font{font, QFontMetricsF(font), {}, {}, {}});
    added.lineHeight = latinLineHeight(font, added.metrics);
    return added;
}

std::optional<qreal> TextHeights::oneLineHeight(Font &font, const QString &text, qreal width)
{
    if (!font.lineHeight || text.isEmpty())
        return std::nullopt;
    // Each advance taken a quarter of the line's height wider, and a line's
    // height spare: kerning, ligatures and the last letter's overhang change
    // a line's width by less.
    const qreal slack = font.metrics.height();
    qreal advance = slack;
    for (const QChar letter : text) {
        const char16_t code = letter.unicode();
        if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0xad || code > 0xff)
            return std::nullopt;        // controls, breaks, a soft hyphen, beyond Latin-1
        qreal &known = font.advances[code];
        if (known == 0)
            known = font.metrics.horizontalAdvance(letter);
        advance += known + slack / 4;
        if (advance > width)
            return std::nullopt;
    }
    return font.lineHeight;
}

std::optional<qreal> TextHeights::oneLineHeight(const QString &text, const QFont &font,
                                                qreal width)
{
    return oneLineHeight(fontFor(font), text, width);
}

qreal TextHeights::of(const QString &text, const QFont &font, qreal width)
{
    Font &shown = fontFor(font);
    const QPair<QString, qreal> key(text, width);
    const auto found = shown.heights.constFind(key);
    if (found != shown.heights.constEnd())
        return *found;
    if (shown.heights.size() >= kMaxTexts)
        shown.heights.clear();
    const std::optional<qreal> line = oneLineHeight(shown, text, width);
    const qreal height = line ? *line : measured(shown.metrics, text, width);
    shown.heights.insert(key, height);
    return height;
}

qreal TextHeights::measured(const QFontMetricsF &metrics, const QString &text, qreal width)
{
    return qint64(
        metrics.boundingRect(QRectF(0, 0, float(width), 1e6), Qt::TextWordWrap, text).height());
}

qreal NoteViewController::textHeight(const QLabel *label, qreal width) const
{
    if (label->text().isEmpty() || width <= 0)
        return 0;
    if (TextHeights *heights = m_delegate ? m_delegate->noteViewTextHeights() : nullptr)
        return heights->of(label->text(), label->font(), width);
    return TextHeights::measured(QFontMetricsF(label->font()), label->text(), width);
}

NoteViewController::NoteViewController(QWidget *board, int layout, float zoom,
                                       NoteViewDelegate *delegate)
    : QObject(nullptr), m_delegate(delegate), m_layout(layout), m_zoom(zoom > 0 ? zoom : 1)
{
    m_view = new CustomView(board);
    m_view->setObjectName(QStringLiteral("noteCard"));
    setParent(m_view);
    m_view->setFlipView(true);
    m_view->setDelegate(this);
    m_view->setBorderWidth(1);
    m_view->setCornerRadius(4);
    if (ThemeAppliers::showToolTips())
        m_view->setToolTip(localizedString(QStringLiteral("TTNOTE")));

    m_title = new QLabel(m_view);
    m_title->setObjectName(QStringLiteral("lblNoteTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(scaledFont(kTitlePoints, true));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = new QLabel(m_view);
    m_text->setObjectName(QStringLiteral("lblNote"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setFont(scaledFont(kTextPoints, false));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edit = new QPushButton(QStringLiteral("\u270E"), m_view);
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_edit->setFlat(true);
    m_edit->setFocusPolicy(Qt::NoFocus);
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->noteViewWantsToEdit(*this, false);
    });
}

NoteViewController::~NoteViewController() = default;

void NoteViewController::showToolTip(const QString &text)
{
    if (m_view->toolTip() != text)
        m_view->setToolTip(text);
}

void NoteViewController::prepareForReuse()
{
    m_pressPoint = QPointF();
    m_sizeAtPress = QSizeF();
    m_originalLocation = QRectF();
    m_moving = false;
    m_resizing = false;
    showToolTip(ThemeAppliers::showToolTips() ? localizedString(QStringLiteral("TTNOTE"))
                                              : QString());
}

QFont NoteViewController::scaledFont(qreal pointSize, bool bold) const
{
    QFont font;
    font.setPointSizeF(pointSize * m_zoom);
    font.setBold(bold);
    return font;
}

void NoteViewController::setContent(const Content &content)
{
    m_content = content;
    m_title->setText(content.title);
    m_text->setText(content.text);
    // A kept card of the same text colour has its palettes already.
    if (m_labelColour != content.textColor || !m_labelColour.isValid()) {
        const QPalette palette = labelPalette(m_title->palette(), content.textColor);
        m_title->setPalette(palette);
        m_text->setPalette(palette);
        m_labelColour = content.textColor;
    }
    m_view->setBackgroundColor(content.fillColor);
    m_view->setBorderColor(content.textColor);
    if (m_layout == NotesBoardLayout::Free)
        m_view->addResizingWithColor(content.textColor);
    placeControls();
}

QString NoteViewController::dragString() const
{
    const char *kind = m_content.kind == NotesBoardLayout::Kind::Note ? "Note" : "Attachment";
    return QStringLiteral("%1:%2:filler").arg(QLatin1String(kind), m_content.uuid);
}

qreal NoteViewController::layoutForWidth(qreal width)
{
    const qreal textWidth = width - 2 * kMargin;
    const qreal titleHeight = textHeight(m_title, textWidth);
    const qreal noteHeight = textHeight(m_text, textWidth);
    const qreal height = titleHeight + noteHeight + 3 * kMargin;
    BaseView::setFrame(m_view, QRectF(m_view->x(), m_view->y(), width, height));
    m_title->setGeometry(QRectF(kMargin, kMargin, textWidth, titleHeight).toRect());
    m_text->setGeometry(
        QRectF(kMargin, kMargin + titleHeight + kMargin, textWidth, noteHeight).toRect());
    m_edit->setGeometry(QRectF(width - kEditSide - 2, 2, kEditSide, kEditSide).toRect());
    return height;
}

void NoteViewController::setFrame(const QRectF &frame)
{
    BaseView::setFrame(m_view, frame);
    placeControls();
}

// Free layout: the title at the top and the text under it, filling the card.
void NoteViewController::placeControls()
{
    if (m_layout != NotesBoardLayout::Free)
        return;
    const qreal width = m_view->width();
    const qreal textWidth = std::max(width - 2 * kMargin, 0.0);
    const qreal titleHeight = textHeight(m_title, textWidth);
    m_title->setGeometry(QRectF(kMargin, kMargin, textWidth, titleHeight).toRect());
    const qreal top = kMargin + titleHeight + kMargin;
    m_text->setGeometry(
        QRectF(kMargin, top, textWidth, std::max(m_view->height() - top - kMargin, 0.0)).toRect());
    m_edit->setGeometry(QRectF(width - kEditSide - 2, 2, kEditSide, kEditSide).toRect());
}

void NoteViewController::mouseDownFrom(QMouseEvent *event, CustomView *view)
{
    if (view != m_view)
        return;
    if (m_delegate)
        m_delegate->popToTheTop(*this);
    m_moving = false;
    m_resizing = false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        doubleClicked(event->position());
        return;
    }
    m_pressPoint = event->position();
    if (m_layout == NotesBoardLayout::Free
        && NotePlacement::inResizeCorner(m_pressPoint, m_view->size())) {
        m_sizeAtPress = m_view->size();
        m_resizing = true;
        return;
    }
    m_moving = true;
    m_originalLocation = m_view->geometry();
}

void NoteViewController::doubleClicked(const QPointF &)
{
    if (m_delegate)
        m_delegate->noteViewWantsToEdit(*this, false);
}

QSizeF NoteViewController::resizedSize(const QSizeF &atPress, const QPointF &pointer,
                                       const QPointF &press) const
{
    return NotePlacement::resizeStep(atPress, m_view->size(), pointer, press);
}

void NoteViewController::mouseDraggedFrom(QMouseEvent *event, CustomView *view)
{
    if (view != m_view)
        return;
    const QPointF pointer = event->position();
    if (m_resizing) {
        setFrame(QRectF(m_view->pos(), resizedSize(m_sizeAtPress, pointer, m_pressPoint)));
        return;
    }
    if (!m_moving)
        return;
    QWidget *board = m_view->parentWidget();
    const QRectF visible = board->visibleRegion().boundingRect();
    const NotePlacement::MoveStep step = NotePlacement::moveStep(
        m_view->geometry(), board->size(), visible, pointer, m_pressPoint);
    if (step.liftOff) {
        m_moving = false;
        BaseView::setFrame(m_view, QRectF(m_originalLocation.topLeft(), m_view->size()));
        if (m_delegate)
            m_delegate->noteViewLiftedOff(
                *this, DragPayload::mimeDataForStrings({dragString()}, m_pressPoint.toPoint()));
        return;
    }
    BaseView::setFrame(m_view, QRectF(step.topLeft, m_view->size()));
}

void NoteViewController::mouseUpFrom(QMouseEvent *, CustomView *view)
{
    if (view != m_view)
        return;
    if (m_resizing) {
        m_resizing = false;
        if (m_delegate)
            m_delegate->noteViewWasResized(*this);
        return;
    }
    if (!m_moving)
        return;
    m_moving = false;
    if (!m_delegate)
        return;
    if (m_layout == NotesBoardLayout::Free) {
        if (m_view->y() < 0)
            BaseView::setFrame(m_view, QRectF(m_view->x(), 0, m_view->width(), m_view->height()));
        m_delegate->noteViewWasPlaced(*this);
        return;
    }
    if (!m_delegate->noteViewWasMoved(*this))
        BaseView::setFrame(m_view, QRectF(m_originalLocation.topLeft(), m_view->size()));
}
