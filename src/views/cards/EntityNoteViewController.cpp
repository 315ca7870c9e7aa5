#include "views/cards/EntityNoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardLabel.h"
#include "records/picklists/BoardLabelType.h"
#include "viewmodels/cards/BoardCardPlacement.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kDesignedWidth = 200;
constexpr int kDesignedHeight = 60;
constexpr int kTitleHeight = 16;
constexpr float kDividerZoom = 1.25f;
constexpr qreal kDividerPointSize = 17;
// The divider's text is measured in the width less this margin.
constexpr int kDividerTextMargin = 60;

} // namespace

EntityNoteViewController::EntityNoteViewController(QWidget *parent)
    : CardViewController(parent, QSizeF(kDesignedWidth, kDesignedHeight))
{
    m_lblTitle = addLabel(QStringLiteral("lblTitle"), designedFont(11, true), false);
    m_lblText = addLabel(QStringLiteral("lblText"), designedFont(10, false), true);
    m_lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

EntityNoteViewController::~EntityNoteViewController() = default;

bool EntityNoteViewController::bindRow(const CardListRow &row)
{
    auto label = std::dynamic_pointer_cast<BoardLabel>(row.record);
    if (!label)
        return false;
    m_inList = true;
    setBoardLabel(std::move(label));
    return true;
}

void EntityNoteViewController::setBoardLabel(std::shared_ptr<BoardLabel> label)
{
    cleanHouse();
    m_label = std::move(label);
    if (!m_label)
        return;
    observeTheme();
    if (!m_inList)
        observers().observePageCountChanges(context().session, [this] { setPageNumber(); });
    m_fillColour = QColor(Qt::white);
    m_textColour = QColor(Qt::black);
    QString title;
    if (Story *project = context().project) {
        const QString typeUUID = m_label->boardLabelTypeUUID();
        const auto type = typeUUID.isEmpty() ? nullptr
                                             : records<BoardLabelType>(*project).getForUUID(typeUUID);
        if (type) {
            title = type->title();
            if (!type->fillColor().isEmpty())
                m_fillColour = QtColor::fromColorString(type->fillColor());
            if (!type->textColor().isEmpty())
                m_textColour = QtColor::fromColorString(type->textColor());
        }
    }
    m_lblTitle->setText(title);
    m_lblText->setText(m_label->description());
    if (!m_inList) {
        const QRectF frame = BaseView::frame(view());
        configureForWidth(frame.width() > 0 ? int(frame.width()) : kDesignedWidth);
    }
    themeChanged();
}

void EntityNoteViewController::configureForThemeManagementInWidth(int width)
{
    cleanHouse();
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

void EntityNoteViewController::setPageNumber()
{
    if (!m_label || !board() || m_inList)
        return;
    const QRectF frame = BaseView::frame(view());
    const Story *shown = context().shownStory;
    BoardCardPlacement::setPageNumber(*m_label, *board(), shown ? shown->storyFileType() : 1,
                                      qint64(frame.x()), qint64(frame.y()));
}

int EntityNoteViewController::layOutUnzoomed(int width)
{
    if (m_isDivider) {
        m_lblText->setFont(designedFont(kDividerPointSize, true));
        const int height =
            int(std::ceil(textHeight(m_lblText, float(width - kDividerTextMargin)))) + 10;
        BaseView::setFrame(m_lblTitle, QRectF(4, 0, width - 8, 0));
        BaseView::setFrame(m_lblText, QRectF(4, 5, width - 8, height - 10));
        return height;
    }
    const int height = m_label && m_label->height() > 0 && !m_inList ? int(m_label->height())
                                                                     : kDesignedHeight;
    BaseView::setFrame(m_lblTitle, QRectF(4, 2, width - 8, kTitleHeight));
    BaseView::setFrame(m_lblText, QRectF(4, kTitleHeight + 4, width - 8,
                                         std::max(0, height - kTitleHeight - 6)));
    return height;
}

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

void EntityNoteViewController::themeChanged()
{
    for (QLabel *label : {m_lblTitle, m_lblText}) {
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

void EntityNoteViewController::unbind()
{
    m_label.reset();
    m_isDivider = false;
    m_dividerTitle.clear();
}
