#pragma once

#include "controls/AlertViewController.h"
#include "controls/CustomViewDelegate.h"
#include "viewmodels/editors/PopupPlacement.h"
#include "views/editors/AnchoredAlert.h"
#include "views/common/PopoverEditor.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class CustomView;
class QLabel;
class QPlainTextEdit;
class Resizer;
class ZYLComboBox;
class ZYLComboBoxDelegate;

// The frames a popup of the default designed size (284 x 197) gives its
// heading (across the top) and its Cancel and Done buttons (in the lower
// corners); its controls keep kMargin from the edges.
namespace PopupFrames {
inline constexpr qreal kMargin = 12;
inline constexpr QRectF kHeading{kMargin, 8, 260, 20};
inline constexpr QRectF kCancel{kMargin, 166, 80, 22};
inline constexpr QRectF kDone{192, 166, 80, 22};
} // namespace PopupFrames

// The frame every popup editor shares: a rounded custom view filling the
// popup, placed from the kind's stored fractions at the story's zoom and kept
// inside its parent; a drag on the background moves it, a drag in the
// 18-point corner at the lower right resizes it (never below the kind's
// minimum); the zoom goes through the Resizer from the size at 100 %. Alerts
// show in a popover beside a control. An editor ends with finish(), which
// tells doneEditing as its very last act: the owner lets the editor go there.
class PopupEditorFrame : public PopoverEditor, public CustomViewDelegate
{
    Q_OBJECT

public:
    // designed: the size the subclass builds its controls for.
    PopupEditorFrame(QWidget *parent, const PopupPlacement::Kind &kind, float zoom,
                     const QSizeF &designed = QSizeF(284, 197));
    ~PopupEditorFrame() override;

    virtual void close() = 0;
    virtual void escape() = 0;
    void endEditing() override { close(); }
    void zoomPercentageChanged(float zoom);

    CustomView *rootView() const { return m_root; }
    // The alert shown in a popover, while shown.
    AlertViewController *alert() const { return m_alert.current(); }

    std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) override { return true; }
    void mouseDownFrom(QMouseEvent *event, CustomView *view) override;
    void mouseDraggedFrom(QMouseEvent *event, CustomView *view) override;
    void mouseUpFrom(QMouseEvent *event, CustomView *view) override;

protected:
    QSizeF designedSize() const { return m_designed; }
    // Places the popup from the stored text (nothing: no row) once the
    // controls are built, and records them for the zoom.
    void place(const std::optional<QString> &stored);
    // The Cancel and Done buttons at their frames (the designed size's
    // points), with their autoresizing masks: Cancel escapes, Done closes.
    void addCancelAndDone(const QRectF &cancel, unsigned cancelMask, const QRectF &done,
                          unsigned doneMask);
    // The same, the buttons kept at the popup's lower corners as it grows.
    void addCancelAndDoneAtBottom(const QRectF &cancel = PopupFrames::kCancel,
                                  const QRectF &done = PopupFrames::kDone);
    // The popup's heading at frame: a bold, centred label named lblTitle.
    QLabel *addHeading(const QString &text, const QRectF &frame, unsigned mask);
    // A combo box of the popup's view at frame that grows with the popup's
    // width, for a record's type or linked object: its list shows ten rows,
    // typing searches it for five seconds, and canAdd lets the writer type a
    // new entry. Fitted to the zoom; the caller fills it.
    ZYLComboBox *addCombo(const QString &name, int tag, const QRectF &frame, bool canAdd,
                          ZYLComboBoxDelegate *delegate);
    // The frame of a combo box right of caption that ends as far from the
    // popup's right edge (at its designed size) as the caption starts from
    // the left.
    QRectF comboFrameBeside(const QRectF &caption) const;
    // A plain text field of the popup's view at frame; Tab leaves it.
    QPlainTextEdit *addTextArea(const QString &name, const QString &text, const QRectF &frame,
                                unsigned mask);
    // A label of the popup's view at frame (the designed size's points).
    QLabel *addLabel(const QString &name, const QString &text, const QRectF &frame,
                     unsigned mask);
    // The fractions that store the popup's present frame.
    PopupPlacement::Fractions presentFractions() const;
    // The grip and border in the heading's and the caption's text colours.
    void recolourFrame(QLabel *heading, QLabel *caption);
    // A message-only alert beside anchor; the alert's answer closes it.
    void showMessage(QWidget *anchor, const QString &titleKey, const QString &messageKey);
    // A question beside anchor; its answer runs once the popover closed.
    void showAlert(QWidget *anchor, AlertViewController *alert,
                   std::function<void(int button)> answered);
    void dismissAlert();
    // Tells the owner; nothing may follow it.
    void finish(bool changed, bool typeChanged);
    // The end of a dismissal: the deletion of the new record (when one was
    // deleted), then the end of editing with nothing changed.
    void finishDismissed(const QString &deletedUUID);
    bool isFinished() const { return m_finished; }
    // Selects the first occurrence of a search term, ignoring case, in the
    // first shown field (a line or a plain text edit) that holds it, and
    // gives that field the focus; false when none holds it.
    static bool selectTerm(std::initializer_list<QWidget *> fields, const QString &term);
    // After a zoom, for the controls the resizer does not follow.
    virtual void zoomed() {}

    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const PopupPlacement::Kind &m_kind;
    QSizeF m_designed;
    CustomView *m_root;
    AnchoredAlert m_alert;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_originalSize;
    QPointF m_pressPoint;
    QSizeF m_sizeAtPress;
    QPointF m_originAtPress;
    bool m_resizing = false;
    bool m_moving = false;
    bool m_finished = false;
    float m_zoom = 1;
};
