#pragma once

#include "views/cardlists/PreferenceTitleSheet.h"

#include "controls/AlertViewController.h"
#include "controls/ShownAlert.h"
#include "viewmodels/cardlists/PreferenceListModel.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <vector>

class PreferenceItemRow;
class QMimeData;

// A pick list of the preference windows over a PreferenceListModel, which it
// owns: one row per item, reordered by dragging a row within the list,
// retitled in the title sheet (a double click, or after Add), deleted after
// the question. Messages and questions are alerts in a popover at the list's
// right-hand edge; the delete question carries the item's UUID, so a list
// read again before the answer deletes the item that was asked about.
class PreferenceListView final : public QScrollArea
{
    Q_OBJECT

public:
    PreferenceListView(PreferenceListModel *model, QWidget *parent);
    ~PreferenceListView() override;

    PreferenceListModel *model() const { return m_model; }
    int rowCount() const { return int(m_rows.size()); }
    PreferenceItemRow *rowWidget(int row) const;
    // A list that only shows its items and lets them be dragged out (the
    // scene colour codes a colour slot offers): no title sheet, no reorder.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The place the list keeps in its scroll setting: read when the list is
    // first shown, written when it goes.
    QString scrollKey() const;
    double visibleFraction() const;
    bool isReadOnly() const { return m_readOnly; }

    // The widget that holds the rows and takes their drops.
    QWidget *rowsWidget() const { return widget(); }

    // Opens the title sheet for a new item; Save adds it (and, in a project
    // list with copyToMaster, its master copy).
    void addItem(bool copyToMaster);
    // Opens the title sheet on the item of the row.
    void editItemAtRow(int row);
    // The trash's request: the in-use message, or the delete question.
    void requestDeleteAtRow(int row, bool deleteFromMaster);

    // The open title sheet and the alert shown, none when there is none.
    PreferenceTitleSheet *titleSheet() const { return m_sheet; }
    AlertViewController *currentAlert() const { return m_alert.current(); }

    // The mime data of a drag of the row; the drag counts as this list's
    // until endRowDrag.
    QMimeData *beginRowDrag(int row);
    void endRowDrag();
    // The row a drop at y (in the rows widget) lands above.
    int dropRowAt(int y) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The place is stored when the list is hidden (its window closed), while
    // the file it belongs to is surely open.
    void hideEvent(QHideEvent *event) override;

private:
    void storePlace();
    void rebuildRows();
    void moveRowWidget(int from, int to);
    void sheetSaved(PreferenceTitleSheet *sheet);
    void closeSheet();
    // One alert at a time, at the list's right-hand edge; answered runs once it is closed.
    void showAlert(const QString &name, const QString &title, const QString &message,
                   const QString &button1, const QString &button2,
                   std::function<void(int button)> answered = {});
    void showInUse(const QString &title);
    void startDrag(PreferenceItemRow *row);
    bool acceptsDrag(const QMimeData *data) const;

    PreferenceListModel *m_model;
    std::vector<PreferenceItemRow *> m_rows;
    QPointer<PreferenceTitleSheet> m_sheet;
    ShownAlert m_alert;
    bool m_addToMaster = false;
    bool m_deleteFromMaster = false;
    int m_dragRow = -1;
    bool m_readOnly = false;
    bool m_placeRestored = false;
};
