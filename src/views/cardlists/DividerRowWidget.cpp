#include "DividerRowWidget.h"

#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/FontFitting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "viewmodels/cardlists/DividerForm.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

namespace {

constexpr qreal kTitlePointSize = 13.0;
constexpr qreal kLeft = 10.0;
constexpr qreal kButtonSize = 24.0;

// The type's dot: its colour filled in a rectangle rounded by the radius,
// painted as a style sheet of that background and border radius paints it,
// without the style sheet's restyling of each new row.
class TypeDot final : public QLabel
{
public:
    using QLabel::QLabel;

    void setLook(const QColor &colour, int radius)
    {
        if (colour == m_colour && radius == m_radius)
            return;
        m_colour = colour;
        m_radius = radius;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setRenderHint(QPainter::Antialiasing);
        // A colour text that names no colour fills black, as the style sheet did.
        painter.fillPath(path, m_colour.isValid() ? m_colour : QColor(Qt::black));
    }

private:
    QColor m_colour;
    int m_radius = 0;
};

// The title font fitted to a width, by font, width and text: the same few
// titles are fitted again at every layout of every row.
std::optional<QFont> fittedTitleFont(const QString &text, const QFont &font, int width)
{
    static QHash<QString, std::optional<QFont>> fitted;
    const QString key = font.key() + u'\x1f' + QString::number(width) + u'\x1f' + text;
    const auto found = fitted.constFind(key);
    if (found != fitted.constEnd())
        return *found;
    if (fitted.size() >= 512)
        fitted.clear();                     // titles of lists long gone
    return *fitted.insert(key, FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, font,
                                                                                   width));
}

} // namespace

DividerRowWidget::DividerRowWidget(QWidget *parent)
    : CustomView(parent), m_title(new QLabel(this)),
      m_add(new QPushButton(QStringLiteral("+"), this))
{
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_add->setFocusPolicy(Qt::NoFocus);
    // Sized before it is first shown, so that showing it does not measure it
    // for its size hint: layoutControls gives it its place right after.
    m_add->resize(int(kButtonSize), int(kButtonSize));
    m_add->hide();
    connect(m_add, &QPushButton::clicked, this, &DividerRowWidget::addClicked);
}

void DividerRowWidget::configure(const CardListRow &row, const CardRowContext &context)
{
    const DividerForm form = DividerForm::of(
        row, context.project, context.shownStory ? context.shownStory->storyFileType() : 1);
    m_zoom = context.zoom > 0 ? context.zoom : 1.0;
    m_titleGrowth = form.titleGrowth;
    m_twoLines = form.twoLines;
    m_typeKind = form.showsDot;
    m_title->setWordWrap(form.twoLines);
    m_fullTitle = form.title;
    m_title->setText(form.title);
    m_add->setVisible(form.showsAdd);
    // The dot is made for the first row that shows one: most dividers never do.
    if (form.showsDot && !m_dot) {
        m_dot = new TypeDot(this);
        m_dot->setObjectName(QStringLiteral("dot"));
    }
    if (m_dot)
        m_dot->setVisible(form.showsDot);
    m_dotColor = form.showsDot ? QtColor::fromColorString(form.dotColorText) : QColor();
    const bool tip = context.showToolTips && !form.toolTipKey.isEmpty();
    setToolTip(tip ? localizedString(form.toolTipKey) : QString());
    m_themeKind = form.themeKind;
    if (m_themeObserver < 0 && m_themeKind != 0) {
        m_themeObserver = NotificationCenter::shared().addObserver(
            Notice::ThemeChanged, this,
            [this](const QString &, const QString &) { applyTheme(); });
    }
    applyTheme();
    layoutControls();
}

void DividerRowWidget::clear()
{
    if (m_themeObserver >= 0)
        NotificationCenter::shared().removeObserver(m_themeObserver);
    m_themeObserver = -1;
    m_themeKind = 0;
    m_fullTitle.clear();
    m_title->clear();
    // The dot and the add button keep their state: the next configure sets
    // both, and a cleared row is hidden by its list. Hiding them here would
    // show them again for nearly every divider, a layout pass each.
    setToolTip(QString());
}

qreal DividerRowWidget::titlePointSize() const
{
    return m_title->font().pointSizeF();
}

QString DividerRowWidget::titleText() const
{
    return m_fullTitle;
}

bool DividerRowWidget::addButtonShown() const
{
    return !m_add->isHidden();
}

void DividerRowWidget::resizeEvent(QResizeEvent *event)
{
    CustomView::resizeEvent(event);
    // The controls' places and the title's size follow the width alone: the
    // first resize of a row configured at its width (sent when it first
    // shows, with no old size) places nothing again.
    if (event->size().width() != m_laidOutWidth)
        layoutControls();
}

// Every size is the designed one times the zoom: the row never scales from
// a size it was already given.
void DividerRowWidget::layoutControls()
{
    m_laidOutWidth = width();
    const qreal height =
        DividerForm::height(m_zoom, m_twoLines ? DividerForm::kTwoLineVariant : 0);
    const qreal diameter = height / 2;
    qreal left = kLeft;
    if (m_dot && !m_dot->isHidden()) {
        m_dot->setGeometry(int(left), int(height / 2 - height / 4), int(diameter), int(diameter));
        static_cast<TypeDot *>(m_dot)->setLook(m_dotColor, int(diameter) / 2);
        left += diameter + 5;
    }
    const qreal button = kButtonSize * m_zoom;
    const qreal right = m_add->isHidden() ? kLeft : button + 2 * kLeft;
    const qreal titleWidth = std::max(0.0, width() - left - right);
    // The largest whole size from the designed one down at which the title
    // (the longer line of a two-line title) fits the row, past the dot and
    // the add button.
    QFont font = m_title->font();
    font.setPointSizeF(std::trunc((kTitlePointSize + m_titleGrowth) * m_zoom));
    QString longest;
    for (const QString &line : m_fullTitle.split(u'\n')) {
        if (line.size() > longest.size())
            longest = line;
    }
    DividerForm form;
    form.showsDot = m_typeKind;
    const int fitWidth = int(std::min(titleWidth, form.titleWidth(width(), height)));
    if (const std::optional<QFont> fitted =
            fittedTitleFont(longest, font, fitWidth))
        font = *fitted;
    m_title->setFont(font);
    const int room = int(titleWidth);
    if (m_twoLines) {
        m_title->setGeometry(int(left), int(4 * m_zoom), room, int(38 * m_zoom));
        m_title->setText(m_fullTitle);
        m_title->setToolTip(QString());
    } else {
        m_title->setGeometry(int(left), 0, room, int(height));
        // A title wider than its row, even at the smallest fitted size, ends in an ellipsis,
        // whole in its tool tip.
        const QString shown = QFontMetrics(font).elidedText(m_fullTitle, Qt::ElideRight, room);
        m_title->setText(shown);
        m_title->setToolTip(shown == m_fullTitle ? QString() : m_fullTitle);
    }
    m_add->setGeometry(int(width() - kLeft - button), int((height - button) / 2), int(button),
                       int(button));
}

void DividerRowWidget::applyTheme()
{
    if (m_themeKind == DividerForm::kActColours)
        ThemeAppliers::setActColors(this);
    else if (m_themeKind != 0)
        ThemeAppliers::setThemeColorsForCustomViewOfType(this, m_themeKind);
}
