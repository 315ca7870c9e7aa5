/*
 * Keeps a combo box in step with the types its Choices object holds, which stays the one source of
 * titles and selection. A picked item goes to choose(), an unknown title to add() after a
 * question, and both paths end by showing what the choices then report. typeStored is emitted only
 * when the outcome is Changed.
 */
#include "views/fullviews/ObjectTypeComboBox.h"

#include "platform/StringTable.h"
#include "views/common/SectionHost.h"

#include <QLineEdit>
#include <QPointer>

ObjectTypeComboBox::ObjectTypeComboBox(SectionHost &host, const char *questionTitleKey,
                                       const char *questionMessageKey,
                                       std::unique_ptr<Choices> choices, QWidget *parent)
    : ZYLComboBox(parent), m_host(host), m_titleKey(questionTitleKey),
      m_messageKey(questionMessageKey), m_choices(std::move(choices))
{
    setDelegate(this);
    tag = 7;
    numberOfItemsToShow = 10;
    timerSeconds = 5;
    setCanAddNewItems(true);
}

ObjectTypeComboBox::~ObjectTypeComboBox() = default;

void ObjectTypeComboBox::showChoices()
{
    const QStringList titles = m_choices->titles();
    const int shown = m_choices->shownIndex();
    // A box that shows the type already keeps its field as it is (its
    // cursor, and the start of a long name in view).
    const bool same = titles == items() && shown == selectedIndex()
                      && textField()->text() == (shown >= 0 ? titles.at(shown) : QString());
    if (same)
        return;
    // The items go in first, because shown is an index into the new titles.
    setItems(titles);
    setSelectedIndex(shown);
}

void ObjectTypeComboBox::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (items().isEmpty())
        return;
    const EditOutcome outcome = m_choices->choose(index);
    // Reading the index back, rather than keeping the clicked one, returns the box to the stored
    // type when choose() did not take the item.
    setSelectedIndex(m_choices->shownIndex());
    if (outcome == EditOutcome::Changed)
        emit typeStored();
}

void ObjectTypeComboBox::zylComboBoxNewItemEntered(ZYLComboBox *, const QString &typed)
{
    // The field takes no typing while the question is open.
    textField()->setEnabled(false);
    // The box may be deleted before the answer comes, so the callback tests this guarded pointer
    // and holds its own copy of the typed text.
    QPointer<ObjectTypeComboBox> self(this);
    m_host.askNoOrYes(localizedString(QLatin1String(m_titleKey)),
                      localizedString(QLatin1String(m_messageKey)), [self, typed](int button) {
                          if (!self)
                              return;
                          self->textField()->setEnabled(true);
                          const bool added = button == 2
                              && self->m_choices->add(typed) == EditOutcome::Changed;
                          // After a refusal the typed text still differs from the selected title,
                          // so showChoices() resets the field even though items and index are
                          // unchanged.
                          self->showChoices();
                          if (added)
                              emit self->typeStored();
                      });
}
