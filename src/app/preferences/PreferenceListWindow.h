#pragma once

#include "controls/TrashDropDelegate.h"
#include "viewmodels/cardlists/PreferenceListScope.h"

#include <QDialog>

class CustomView;
class PreferenceListView;
class QCheckBox;
class QLabel;
class QPushButton;

// The list preferences window: one pick list (list types 1 to 40) of the master
// file (global mode) or of the open project (project mode), hosted as the pick
// list view, with its title, the headings of its colour wells, the add
// button, the copy-to-global box (project mode only) and the trash. A row
// dropped on the trash is deleted after the list's question; the trash takes
// only a drag of this list's rows, whose row number names a row of the list as
// it is now. Master-file edits are not undone; project edits are one undo step
// each on the project's session.
class PreferenceListWindow final : public QDialog, public TrashDropDelegate
{
    Q_OBJECT

public:
    PreferenceListWindow(int listType, const PreferenceListScope &scope, QWidget *parent = nullptr);
    ~PreferenceListWindow() override;

    // The list type's own title; the empty text for 3 and outside 1 to 40.
    static QString titleForListType(int listType);
    // The trash image of a list window: takes object strings only, and asks the delegate
    // which of them it accepts.
    static CustomImageView *makeTrash(QWidget *parent, CustomImageDelegate *delegate);

    int listType() const { return m_listType; }
    bool isGlobal() const { return m_scope.isMaster(); }
    const PreferenceListScope &scope() const { return m_scope; }
    PreferenceListView *list() const { return m_list; }
    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *fillHeading() const { return m_lblFill; }
    QLabel *textHeading() const { return m_lblText; }
    QCheckBox *copyToGlobal() const { return m_chkCopyToGlobal; }
    QPushButton *addButton() const { return m_cmdAdd; }
    CustomImageView *trash() const { return m_imgTrash; }

    // The add button: the title sheet for a new item (nothing for a list type
    // without a list).
    void addItem();
    // The row a trash drag names, when it names a row of this list; -1 else.
    int rowOfTrashDrag(const QString &dragged) const;

    // The trash takes the rows rowOfTrashDrag names.
    bool trashTakes(const QString &dragged) const override { return rowOfTrashDrag(dragged) >= 0; }
    void trashReceived(const QString &dragged) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool copiesToGlobal() const;

    int m_listType;
    PreferenceListScope m_scope;
    CustomView *m_root = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblFill = nullptr;
    QLabel *m_lblText = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QCheckBox *m_chkCopyToGlobal = nullptr;
    CustomImageView *m_imgTrash = nullptr;
    PreferenceListView *m_list = nullptr;
};
