#pragma once

#include "BaseView.h"
#include "Resizer.h"

#include <QPointer>
#include <QSizeF>
#include <QStringList>

#include <QListWidget>

#include <memory>

class QLineEdit;
class QToolButton;
class Story;
class ZYLComboBox;

// The owner of a ZYLComboBox learns of choices; offering a new item is optional.
class ZYLComboBoxDelegate
{
public:
    virtual ~ZYLComboBoxDelegate() = default;
    virtual void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) = 0;
    virtual void zylComboBoxNewItemEntered(ZYLComboBox *, const QString &) {}
};

// The combo box of types, styles and themes: a text field with a drop-down
// button and a drop-down list of strings shown above every other view of the
// window while it is open. Typed text selects the item it names (see
// ComboMatching); text that names none can be offered to the owner, which adds
// the item itself and refills the box, or calls userDoesNotWantToAddNewItem().
// With a story, the box follows the story's zoom; its owner's width stays.
class ZYLComboBox : public BaseView
{
    Q_OBJECT

public:
    explicit ZYLComboBox(QWidget *parent = nullptr);
    ~ZYLComboBox() override;

    ZYLComboBoxDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZYLComboBoxDelegate *delegate) { m_delegate = delegate; }

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }
    int selectedIndex() const { return m_selectedIndex; }
    // A negative index, or one outside items, selects nothing and empties the
    // field; otherwise the field shows the item.
    void setSelectedIndex(int index);
    int numberOfItemsToShow = 8;
    double timerSeconds = 5;            // kept for the owner; the box starts no timer
    int tag = 0;
    Story *thisStory = nullptr;
    bool canAddNewItems() const { return m_canAddNewItems; }
    // Off also makes the field read-only; on leaves it as it is.
    void setCanAddNewItems(bool can);
    bool canEdit() const { return m_canEdit; }
    void setCanEdit(bool can);

    // Records the designed size and sets the fonts for the story's zoom.
    void configure();
    // Selects nothing, drops the items; the list's selection reports stay off
    // until it is next opened.
    void clearItems();
    // Puts the selected item's text back (empties the field without one).
    void userDoesNotWantToAddNewItem();
    // Opens or closes the list. Escape, anywhere in the window, closes it, and
    // so does the box going out of sight.
    void downButtonClicked();
    // Closes the list when it is open.
    void timerFired();
    // Rescales the box for the story's zoom, keeping its width.
    void zoomPercentageChanged();
    void cleanHouse();

    bool isOpen() const { return m_open; }
    QLineEdit *textField() const { return m_tfText; }
    // The drop-down list, made on first asking.
    QListWidget *listView();
    // What typed text does once the field's editing ends.
    void controlTextDidEndEditing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void closeList();
    void stopWatchingKeys();
    void reloadList();
    void listSelectionChanged();
    float storyZoom() const;

    ZYLComboBoxDelegate *m_delegate = nullptr;
    QStringList m_items;
    int m_selectedIndex = -1;
    bool m_canAddNewItems = false;
    bool m_canEdit = true;
    bool m_open = false;
    bool m_skipSelection = false;
    QLineEdit *m_tfText;
    QToolButton *m_cmdDown;
    QPointer<QListWidget> m_tvItems;   // the window holds it while it is open; made on demand
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_baseSize;
};
