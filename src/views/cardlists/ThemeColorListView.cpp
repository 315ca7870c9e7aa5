/*
 * Shows the theme's colours as rows of a title and a colour button, with divider cards between
 * them. The rows are built once from the model; after that only the button colours follow it. A
 * picked colour goes to the model as text, and the model's change signal brings it back to the
 * buttons through showColors.
 */
#include "ThemeColorListView.h"

#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "views/cards/EntityNoteViewController.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The place of a divider card in the list's layout: the layout gives it its
// width, the card laid out for that width gives it its height.
class DividerHolder final : public QWidget
{
public:
    using QWidget::QWidget;

    // card must be set before this is called. Fixing the height can cause another resize, but with
    // the width unchanged the card is not laid out again.
    void fitCard()
    {
        if (int(card->originalSize().width()) != width())
            card->configureForWidth(width());
        setFixedHeight(card->view()->height());
    }

    EntityNoteViewController *card = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitCard();
    }
};

} // namespace

ThemeColorListView::ThemeColorListView(ThemeColorListModel *model, QWidget *parent)
    : QScrollArea(parent), m_model(model)
{
    m_model->setParent(this);
    setObjectName(QStringLiteral("ThemeColorListView"));
    setWidgetResizable(true);
    buildRows();
    connect(m_model, &QAbstractItemModel::modelReset, this, &ThemeColorListView::showColors);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ThemeColorListView::showColors);
}

// Each row adds one entry to m_titles, m_wells and m_dividers, null where it has no such part, so
// a model row number indexes all three.
void ThemeColorListView::buildRows()
{
    auto *rows = new QWidget(this);
    auto *layout = new QVBoxLayout(rows);
    layout->setSpacing(2);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString text = m_model->data(m_model->index(row)).toString();
        if (m_model->isDivider(row)) {
            auto *holder = new DividerHolder(rows);
            auto *divider = new EntityNoteViewController(holder);
            holder->card = divider;
            divider->configureForThemeManagementInWidth(viewport()->width());
            divider->setDividerTitle(text);
            holder->fitCard();
            layout->addWidget(holder);
            m_titles.push_back(divider->textLabel());
            m_wells.push_back(nullptr);
            m_dividers.push_back(divider);
            continue;
        }
        auto *title = new QLabel(text, rows);
        m_titles.push_back(title);
        m_dividers.push_back(nullptr);
        auto *line = new QWidget(rows);
        line->setObjectName(QStringLiteral("ThemeColorSelectorViewController"));
        auto *lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(16, 0, 8, 0);
        title->setParent(line);
        title->setObjectName(QStringLiteral("lblTitle"));
        auto *well = new QPushButton(line);
        well->setObjectName(QStringLiteral("colorWell"));
        well->setFixedSize(44, 22);
        // The row number is captured by value and stays right because the rows are not rebuilt.
        connect(well, &QPushButton::clicked, this, [this, row] { openColorDialog(row); });
        lineLayout->addWidget(title, 1);
        lineLayout->addWidget(well);
        layout->addWidget(line);
        m_wells.push_back(well);
    }
    // The stretch takes up spare height, so a short list stays at the top of the view.
    layout->addStretch();
    setWidget(rows);
    showColors();
}

void ThemeColorListView::showColors()
{
    for (int row = 0; row < rowCount(); ++row) {
        QPushButton *well = m_wells[std::size_t(row)];
        if (!well)
            continue;
        // An unbound well shows white, the colour text's empty reading.
        well->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
                .arg(QtColor::fromColorString(m_model->colorAt(row)).name(QColor::HexArgb)));
    }
}

void ThemeColorListView::pickColor(int row, const QColor &color)
{
    // The button is not recoloured here; that happens when the model reports the change.
    m_model->pickColor(row, ColorText::stringFromColor(QtColor::toRgba(color)));
}

void ThemeColorListView::openColorDialog(int row)
{
    auto *dialog = new QColorDialog(QtColor::fromColorString(m_model->colorAt(row)), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    // colorSelected comes only when the dialog is accepted, so cancelling leaves the model
    // untouched. open returns at once, and the dialog deletes itself on closing.
    connect(dialog, &QColorDialog::colorSelected, this,
            [this, row](const QColor &color) { pickColor(row, color); });
    dialog->open();
}
