/*
 * Shows one colour code as a swatch with its title beside it. Configuring stores the zoom and
 * colour, and a single layout step turns both into geometry, font and style; each resize repeats
 * that step from the stored values.
 */
#include "ColorCodeRow.h"

#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "records/picklists/ColorCode.h"

#include <QLabel>

namespace {

constexpr qreal kLeft = 10.0;
constexpr qreal kSwatch = 20.0;
constexpr qreal kTextSize = 12.0;

} // namespace

ColorCodeRow::ColorCodeRow(QWidget *parent)
    : CustomView(parent), m_swatch(new QLabel(this)), m_meaning(new QLabel(this))
{
    m_swatch->setObjectName(QStringLiteral("colColor"));
    m_meaning->setObjectName(QStringLiteral("txtMeaning"));
}

void ColorCodeRow::configure(const CardListRow &row, const CardRowContext &context)
{
    // A zoom of zero or less counts as 1.0, so the row never collapses.
    m_zoom = context.zoom > 0 ? context.zoom : 1.0;
    // A missing record or one of another type gives null, and the title is then blank.
    const auto *code = dynamic_cast<const ColorCode *>(row.record.get());
    m_color = QtColor::fromColorString(code ? code->fillColor() : QString());
    m_meaning->setText(code ? code->title() : QString());
    ThemeAppliers::setThemeColorsForCustomViewOfType(this, 1);
    // Must come last, as it reads the zoom and colour set above.
    layoutControls();
}

void ColorCodeRow::clear()
{
    m_meaning->clear();
    m_color = QColor();
}

QString ColorCodeRow::meaningText() const
{
    return m_meaning->text();
}

void ColorCodeRow::resizeEvent(QResizeEvent *event)
{
    CustomView::resizeEvent(event);
    layoutControls();
}

void ColorCodeRow::layoutControls()
{
    const qreal height = kDesignedHeight * m_zoom;
    const qreal swatch = kSwatch * m_zoom;
    const qreal left = kLeft * m_zoom;
    m_swatch->setGeometry(int(left), int((height - swatch) / 2), int(swatch), int(swatch));
    m_swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                .arg(m_color.name(QColor::HexArgb)));
    QFont font = m_meaning->font();
    font.setPointSizeF(kTextSize * m_zoom);
    m_meaning->setFont(font);
    // At zoom 1 the text starts at 10 + 20 + 10 = 40; a 200 wide row leaves it 150, and a too
    // narrow one 0.
    const qreal textLeft = left + swatch + left;
    m_meaning->setGeometry(int(textLeft), 0, std::max(0, int(width() - textLeft - left)),
                           int(height));
}
