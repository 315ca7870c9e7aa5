#pragma once

#include "ControlInfo.h"

#include <QSizeF>

#include <vector>

class QWidget;

// Lays the controls of one view out again for a new size, at the same fractions
// of the view's size as when they were recorded, and scales their fonts. Only
// the direct children of a view are recorded; controls inside a container
// follow the container by their own autoresizing masks.
//
// Kinds, by class: combo boxes (QComboBox) and other text fields (QLineEdit,
// QLabel) and buttons (QAbstractButton) are recorded with their font size;
// sliders (QAbstractSlider), image views (CustomImageView), boxes (QGroupBox),
// CustomView and ViewWithLineAtBottom without one. Item views stand for table
// views: not recorded, and kept at their height. Nothing else is recorded.
// Records are found again by the child's objectName.
class Resizer
{
public:
    // Records the controls of view at its current (designed) size.
    explicit Resizer(QWidget *view);

    // Scans the direct children of view; without recursive the earlier records
    // are dropped first, with it the new ones are appended.
    void findAllControlsInViewRecursive(QWidget *view, bool recursive);
    // Switches the autoresizing of the children off (a ViewWithLineAtBottom
    // keeps its mask) and back to the recorded masks (0 without a record).
    void removeAutoResizingMasks(QWidget *view);
    void restoreAutoResizingMasks(QWidget *view);
    // Sets the fonts of the recorded text fields, combo boxes and buttons to the
    // recorded size times percentage; text fields and combo boxes are then sized
    // to fit. Nothing moves otherwise.
    void setFontSizeForControlsInViewForPercentage(QWidget *view, float percentage);
    // Lays the recorded controls out for the view's current size and scales
    // their fonts by the mean of the two factors. The caller sets the size first.
    void resizeAllControlsInViewWidthPercentageChangeHeightPercentageChange(QWidget *view,
                                                                            float widthChange,
                                                                            float heightChange);

    // The whole zoom of a view, in the order the resizer relies on: back to the
    // designed size, masks off, the designed size times zoom, the controls laid
    // out and their fonts scaled, masks back. Zooming is so never compounded.
    void zoomView(QWidget *view, const QSizeF &designedSize, float zoom);

    // A text field that draws no background and can neither be selected nor
    // edited.
    static bool textFieldIsLabel(const QWidget *field);

    // Records size as the designed font size of the control of that name, for
    // a control made at its zoomed font; false when it has no record.
    bool setOriginalFontSize(const QString &name, float size);

    // The first record of that name (exact case) or tag; nullptr when none.
    const ControlInfo *controlInfoForName(const QString &name) const;
    const ControlInfo *controlInfoForTag(qint64 tag) const;
    const std::vector<ControlInfo> &records() const { return m_ctrlDict; }

private:
    std::vector<ControlInfo> m_ctrlDict;
    QWidget *m_view;
};
