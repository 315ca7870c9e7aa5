#include "ThemeColorListView.h"

#include "controls/QtColor.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

void ThemeColorListView::buildRows()
{
    auto *rows = new QWidget(this);
    auto *layout = new QVBoxLayout(rows);
    layout->setSpacing(2);
    QFont dividerFont = font();
    dividerFont.setBold(true);
    dividerFont.setPointSizeF(17);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        auto *title = new QLabel(m_model->data(m_model->index(row)).toString(), rows);
        m_titles.push_back(title);
        if (m_model->isDivider(row)) {
            title->setObjectName(QStringLiteral("dividerTitle"));
            title->setFont(dividerFont);
            layout->addWidget(title);
            m_wells.push_back(nullptr);
            continue;
        }
        auto *line = new QWidget(rows);
        line->setObjectName(QStringLiteral("ThemeColorSelectorViewController"));
        auto *lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(16, 0, 8, 0);
        title->setParent(line);
        title->setObjectName(QStringLiteral("lblTitle"));
        auto *well = new QPushButton(line);
        well->setObjectName(QStringLiteral("colorWell"));
        well->setFixedSize(44, 22);
        connect(well, &QPushButton::clicked, this, [this, row] { openColorDialog(row); });
        lineLayout->addWidget(title, 1);
        lineLayout->addWidget(well);
        layout->addWidget(line);
        m_wells.push_back(well);
    }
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
    m_model->pickColor(row, ColorText::stringFromColor(QtColor::toRgba(color)));
}

void ThemeColorListView::openColorDialog(int row)
{
    auto *dialog = new QColorDialog(QtColor::fromColorString(m_model->colorAt(row)), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    connect(dialog, &QColorDialog::colorSelected, this,
            [this, row](const QColor &color) { pickColor(row, color); });
    dialog->open();
}
