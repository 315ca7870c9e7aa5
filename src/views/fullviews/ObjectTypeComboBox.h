#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/common/EditStep.h"

#include <memory>

class SectionHost;

// The type combo box of a full view: the project's types of the kind, the
// object's type selected. Choosing an item gives it to the object; a title
// that names no item is asked about ("does not exist: add it?") and, on Yes,
// added after the others and given to the object in one step. Typed text
// matches an item without regard to case and apostrophes (ComboMatching).
class ObjectTypeComboBox : public ZYLComboBox, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    // What the box lists and stores, from the view's follower, which holds
    // the types and reads them again as they change.
    class Choices
    {
    public:
        virtual ~Choices() = default;
        virtual QStringList titles() const = 0;
        virtual int shownIndex() const = 0;
        virtual EditOutcome choose(int index) = 0;
        virtual EditOutcome add(const QString &title) = 0;
    };

    // The question about a new type: its title and message keys.
    ObjectTypeComboBox(SectionHost &host, const char *questionTitleKey,
                       const char *questionMessageKey, std::unique_ptr<Choices> choices,
                       QWidget *parent);
    ~ObjectTypeComboBox() override;

    // Lists the types its choices hold and selects the object's.
    void showChoices();

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &typed) override;

    // The object's type was stored (chosen or added).
    Q_SIGNAL void typeStored();

private:
    SectionHost &m_host;
    const char *m_titleKey;
    const char *m_messageKey;
    std::unique_ptr<Choices> m_choices;
};

// The choices of a presenter with the type operations of the character and
// relationship presenters.
template <class Presenter>
class PresenterTypeChoices final : public ObjectTypeComboBox::Choices
{
public:
    explicit PresenterTypeChoices(Presenter &presenter) : m_presenter(presenter) {}
    QStringList titles() const override { return m_presenter.typeTitles(); }
    int shownIndex() const override { return m_presenter.typeIndex(); }
    EditOutcome choose(int index) override { return m_presenter.chooseType(index); }
    EditOutcome add(const QString &title) override { return m_presenter.addType(title); }

private:
    Presenter &m_presenter;
};
