#include "views/boards/BeatStrip.h"

#include "controls/ThemeAppliers.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BeatStripLayout.h"
#include "views/boards/BoardViewController.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr const char *kStripLabel = "qmStripLabel";
constexpr const char *kLabelFrame = "qmLabelFrame";     // the label's whole frame

// A band's title as the canvas draws it: a rounded box in the act labels'
// colours with the title centred. It takes no mouse events. It lies over
// the cards but the one last used, and paints from a picture of itself made once for its size and
// title: the window draws that picture over a card, and so does the layer of
// a card being moved (which puts what lies above the card over nothing
// first), so the edges of the rounded corners blend alike in both.
class BandTitleView final : public QWidget
{
public:
    BandTitleView(QWidget *canvas, const QFont &font, const QColor &fill, const QColor &text)
        : QWidget(canvas), m_fill(fill), m_text(text)
    {
        setObjectName(QStringLiteral("lblBandTitle"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty(BoardViewController::kAboveCards, true);
        setProperty(BoardViewController::kUnderUsedCard, true);
        setFont(font);
    }

    void setTitle(const QString &title)
    {
        if (title == m_title)
            return;
        m_title = title;
        m_picture = QImage();
        setAccessibleName(title);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio)
            m_picture = picture(pixels, ratio);
        QPainter(this).drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage picture(const QSize &pixels, qreal ratio) const
    {
        QImage made(pixels, QImage::Format_ARGB32_Premultiplied);
        made.setDevicePixelRatio(ratio);
        made.fill(Qt::transparent);
        QPainter painter(&made);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, m_fill);
        painter.setPen(m_text);
        painter.drawPath(path);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_title);
        return made;
    }

    QColor m_fill;
    QColor m_text;
    QString m_title;
    QImage m_picture;
};

} // namespace

BeatStrip::BeatStrip(QWidget *canvas)
    : QWidget(canvas)
{
    setObjectName(QStringLiteral("BoardBeatsViewController"));
    setProperty(BoardViewController::kAboveCards, true);
    hide();
}

namespace {

// The widest line of text in font.
qreal widestLine(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

// A label narrower than its title (a beat over few pages) takes a smaller face,
// down to 6 points; a title that is wider still ends in "…" on each line,
// the whole title its tool tip.
void BeatStrip::fitLabel(QLabel *label, QFont font)
{
    constexpr qreal kLeastPoints = 6;
    const QString text = label->text();
    const qreal room = label->contentsRect().width() - 2;
    while (widestLine(text, font) > room && font.pointSizeF() > kLeastPoints)
        font.setPointSizeF(std::max(kLeastPoints, font.pointSizeF() - 0.5));
    label->setFont(font);
    if (widestLine(text, font) <= room || room <= 0)
        return;
    const QFontMetricsF metrics(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, room);
    label->setText(lines.join(QLatin1Char('\n')));
    label->setToolTip(text);
}

void BeatStrip::setBoard(const Board *board, bool storyGroupBoard, double storyZoom)
{
    clearLabels();
    m_board = board;
    m_storyGroupBoard = storyGroupBoard;
    m_storyZoom = storyZoom > 0 ? storyZoom : 1.0;
    hide();
}

int BeatStrip::labelCount() const
{
    int count = 0;
    for (const QObject *child : children())
        count += child->property(kStripLabel).toBool() ? 1 : 0;
    return count;
}

void BeatStrip::clearLabels()
{
    m_bandUUID.clear();
    const QList<QWidget *> made = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : made) {
        // The labels and boxes the strip made for itself.
        child->setProperty(kStripLabel, false);
        child->hide();
        child->deleteLater();
    }
}

void BeatStrip::setBandTitles(std::vector<BandTitle> titles, const QFont &font, const QColor &fill,
                              const QColor &text)
{
    m_bandTitles = std::move(titles);
    for (const QPointer<QWidget> &view : m_titleViews) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_titleViews.clear();
    if (!parentWidget())
        return;
    for (std::size_t i = 0; i < m_bandTitles.size(); ++i) {
        auto *view = new BandTitleView(parentWidget(), font, fill, text);
        view->setTitle(m_bandTitles[i].text);
        view->hide();
        m_titleViews.emplace_back(view);
    }
}

std::vector<QRectF> BeatStrip::shownFrames() const
{
    std::vector<QRectF> frames;
    if (!isHidden())
        frames.emplace_back(geometry());
    for (const QPointer<QWidget> &view : m_titleViews) {
        if (view && !view->isHidden())
            frames.emplace_back(view->geometry());
    }
    return frames;
}

void BeatStrip::placeBandTitles(const QRectF &visible)
{
    if (!m_board || !parentWidget())
        return;
    const double canvasWidth = parentWidget()->width();
    const double stripTop = isVisible() ? double(geometry().top()) : visible.bottom();
    for (std::size_t i = 0; i < m_bandTitles.size() && i < m_titleViews.size(); ++i) {
        QWidget *view = m_titleViews[i];
        if (!view)
            continue;
        std::optional<std::pair<double, double>> band;
        if (m_storyGroupBoard && i < m_board->storyGroupsData.size())
            band = std::pair(double(m_board->storyGroupsData[i].normalLayoutTop),
                             double(m_board->storyGroupsData[i].normalLayoutBottom));
        else if (!m_storyGroupBoard && i < m_board->actsData.size())
            band = std::pair(double(m_board->actsData[i].normalLayoutTop),
                             double(m_board->actsData[i].normalLayoutBottom));
        const QRectF &own = m_bandTitles[i].frame;
        if (!band || visible.contains(own)) {
            view->hide();
            continue;
        }
        // Over the canvas's own where that is in view across, else centred in
        // the view; at its own height where that is in view, else just inside
        // the view, above the strip while it shows, and always inside its band.
        const QSizeF size = own.size();
        const bool acrossInView = own.left() >= visible.left() && own.right() <= visible.right();
        const double x = acrossInView ? own.left()
                                      : std::clamp(visible.center().x() - size.width() / 2, 4.0,
                                                   std::max(4.0, canvasWidth - size.width() - 4));
        const double lowest = std::min({stripTop, visible.bottom(), band->second}) - size.height() - 4;
        const double highest = std::max(visible.top(), band->first) + 4;
        if (lowest < highest) {
            view->hide();
            continue;
        }
        QRectF frame(QPointF(x, std::clamp(own.top(), highest, lowest)), size);
        // A card standing there keeps its name in view: the title moves
        // aside, within the view and its band, where it covers no card. In
        // a view without room for that, a card under it comes above it when
        // the writer clicks it (BoardViewController::kUnderUsedCard).
        if (m_cardFrames) {
            const QRectF room(QPointF(std::max(4.0, visible.left() + 4), highest),
                              QPointF(std::min(canvasWidth - 4, visible.right() - 4),
                                      lowest + size.height()));
            if (const std::optional<QPointF> clear =
                    BeatStripLayout::clearPlace(frame, room, m_cardFrames(room), 4))
                frame.moveTopLeft(*clear);
        }
        view->setGeometry(frame.toRect());
        view->show();
    }
}

void BeatStrip::fitLabelsToView(const QRectF &visible)
{
    const double left = visible.left() - x();
    const double right = visible.right() - x();
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRectF whole = label->property(kLabelFrame).toRectF();
        if (whole.isEmpty())
            continue;
        const QRectF shown = BeatStripLayout::partInView(
            QRectF(QPointF(whole.left(), 0), QSizeF(whole.width(), height())), left, right,
            widestLine(label->text(), label->font()));
        label->setGeometry(shown.toRect());
    }
}

void BeatStrip::placeForVisibleRect(const QRectF &visible)
{
    if (!m_board || !parentWidget())
        return;
    const double bottom = visible.y() + visible.height();
    const int band = BeatStripLayout::bandAt(*m_board, bottom, m_storyGroupBoard);
    if (band >= 0) {
        const QString uuid = m_storyGroupBoard
                                 ? m_board->storyGroupsData[std::size_t(band)].storyGroupUUID
                                 : m_board->actsData[std::size_t(band)].actUUID;
        if (uuid != m_bandUUID)
            layOutBand(uuid);
    }
    if (band < 0 || !BeatStripLayout::isShown(*m_board, bottom, m_storyGroupBoard)) {
        hide();
        placeBandTitles(visible);
        return;
    }
    const QRectF frame =
        BeatStripLayout::frame(parentWidget()->width(), double(m_board->layoutZoom()), bottom);
    setGeometry(frame.toRect());
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->setFixedHeight(height());
    fitLabelsToView(visible);
    show();
    placeBandTitles(visible);
}

void BeatStrip::layOutBand(const QString &uuid)
{
    clearLabels();
    m_bandUUID = uuid;
    const double height = 32.0 * double(m_board->layoutZoom());
    std::vector<double> boxes;
    const std::vector<BeatStripLayout::Label> labels =
        m_storyGroupBoard
            ? BeatStripLayout::storyLabels(*m_board, uuid, height, m_storyZoom, &boxes)
            : BeatStripLayout::beatLabels(*m_board, uuid, height, m_storyZoom);
    QFont font = this->font();
    font.setPointSizeF(11 * m_storyZoom);
    // A label holds two lines (the title and its pages): the strip's height
    // was chosen for a smaller face, so the size comes down until both fit.
    const double lines = 2 * QFontMetricsF(font).lineSpacing();
    if (lines > height)
        font.setPointSizeF(font.pointSizeF() * height / lines);
    QColor boxColour = palette().color(QPalette::WindowText);
    for (const BeatStripLayout::Label &made : labels) {
        auto *label = new QLabel(made.text, this);
        label->setProperty(kStripLabel, true);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setGeometry(made.frame.toRect());
        label->setProperty(kLabelFrame, made.frame);
        fitLabel(label, font);
        ThemeAppliers::setThemeColorsForCustomView(label, made.themeType);
        boxColour = label->palette().color(QPalette::WindowText);
        label->show();
    }
    // The boxes between stories take the text colour of the story labels.
    for (double x : boxes) {
        auto *box = new QWidget(this);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Window, boxColour);
        box->setPalette(colours);
        box->setAutoFillBackground(true);
        box->setGeometry(QRect(int(x), 0, 4, int(height)));
        box->show();
    }
}
