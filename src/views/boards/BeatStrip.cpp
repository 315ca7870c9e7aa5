#include "views/boards/BeatStrip.h"

#include "controls/ThemeAppliers.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BeatStripLayout.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace {

constexpr const char *kStripLabel = "qmStripLabel";

} // namespace

BeatStrip::BeatStrip(QWidget *canvas)
    : QWidget(canvas)
{
    setObjectName(QStringLiteral("BoardBeatsViewController"));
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
        return;
    }
    const QRectF frame =
        BeatStripLayout::frame(parentWidget()->width(), double(m_board->layoutZoom()), bottom);
    setGeometry(frame.toRect());
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->setFixedHeight(height());
    show();
    raise();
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
