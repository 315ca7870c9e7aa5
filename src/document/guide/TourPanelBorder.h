#pragma once

#include <QString>
#include <QWidget>

// The tour panel's bordered background: a rounded white panel whose border
// carries a pointer at one of four places, or none. The picture is named as
// the tour's steps ask for it and drawn here.
class TourPanelBorder final : public QWidget
{
    Q_OBJECT

public:
    explicit TourPanelBorder(QWidget *parent);

    // One of the names of TourSteps::backgroundImage.
    QString imageName() const { return m_imageName; }
    void setImageName(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
};
