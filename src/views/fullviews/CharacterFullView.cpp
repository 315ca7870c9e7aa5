#include "views/fullviews/CharacterFullView.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/CharacterLayout.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/common/SearchTextFields.h"
#include "views/common/SectionHost.h"
#include "views/fullviews/CharacterTypeComboBox.h"
#include "views/fullviews/FieldTextEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

// The frame's fields: description, wants, needs, and the needs-fixing text.
constexpr int kNeedsFixingField = 3;
// The numbered strip's kind, its height and the width of a tab at 100 %.
constexpr int kNumberedStrip = 11;
constexpr qreal kStripHeight = 24;
constexpr qreal kNumberedTabWidth = 28;

QLabel *label(const char *key, const char *name, QWidget *parent)
{
    auto *label = new QLabel(localizedString(QLatin1String(key)), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *lineField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

CharacterFullView::CharacterFullView(SectionHost &host, ProjectSession &session, Story &shownStory,
                                     FullViewRecords &records, QWidget *parent)
    : FullViewFrame(host, session, shownStory, FullViewTraits::character(), records, parent),
      m_host(host), m_session(session), m_shownStory(shownStory),
      m_character(session, shownStory)
{
    buildOwnControls();
    // The frame stores its four fields together; here the first three join
    // gender and age, and the needs-fixing text is a step of its own.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        disconnect(m_fields[i], &FieldTextEdit::editingFinished, this, nullptr);
        if (int(i) == kNeedsFixingField)
            connect(m_fields[i], &FieldTextEdit::editingFinished, this,
                    &CharacterFullView::commitNeedsFixing);
        else
            connect(m_fields[i], &FieldTextEdit::editingFinished, this,
                    &CharacterFullView::commitPlainFields);
    }
    // After the frame's own name commit: a refused name gives way to the stored one.
    connect(m_name, &QLineEdit::editingFinished, this, &CharacterFullView::nameEnded);
    // The character's own fields follow its row, as its follower tells:
    // the fields a change wrote show again (what this view stored comes back
    // as the texts it shows, which stay as they are), and a needs-fixing text
    // written other than the one on show turns the strip to it.
    connect(&m_character, &CharacterPresenter::characterChanged, this, [this](bool stripTurned) {
        if (stripTurned)
            m_strip->selectSection(m_character.needsFixingIndex());
        showFields();
    });
    // A box that shows the types already stays as it is.
    connect(&m_character, &CharacterPresenter::typesChanged, this,
            [this] { m_type->showChoices(); });
}

CharacterFullView::~CharacterFullView() = default;

void CharacterFullView::buildOwnControls()
{
    QWidget *root = view();
    m_numberLabel = label("IBCHARACTERNUMBER", "lblCharacterNumber", root);
    m_number = lineField("txtCharacterNumber", root);
    connect(m_number, &QLineEdit::editingFinished, this, &CharacterFullView::commitNumber);
    m_typeLabel = label("IBCHARACTERTYPE", "lblType", root);
    m_type = new CharacterTypeComboBox(m_host, m_character, root);
    m_type->setObjectName(QStringLiteral("cmbCharacterType"));
    m_type->thisStory = &m_shownStory;
    m_type->setToolTip(localizedString(QStringLiteral("TTADDCHARACTERTYPE")));
    m_type->configure();
    connect(m_type, &ObjectTypeComboBox::typeStored, this, [this] {
        // A named character with a type may be left again.
        if (std::exchange(m_typeRefused, false))
            presenter().setPreventsClosing(false);
        emit nameStored(boundUUID());
    });
    m_genderLabel = label("IBCHARACTERGENDER", "lblGender", root);
    m_gender = lineField("txtGender", root);
    m_ageLabel = label("IBCHARACTERAGE", "lblAge", root);
    m_age = lineField("txtAge", root);
    for (QLineEdit *field : {m_gender, m_age})
        connect(field, &QLineEdit::editingFinished, this, &CharacterFullView::commitPlainFields);

    m_strip = new BeatSectionTabViewController(m_shownStory, root);
    m_strip->setParent(this);
    m_strip->view()->setObjectName(QStringLiteral("needsFixingStrip"));
    // The strip takes its height at 100 % from its first frame.
    BaseView::setFrame(m_strip->view(), QRectF(0, 0, kNumberedTabWidth * 6, kStripHeight));
    m_strip->setBoardEntityType(kNumberedStrip);
    connect(m_strip, &BeatSectionTabViewController::tabSelected, this,
            [this](qint64 id) { showNeedsFixing(int(id)); });

    m_type->showChoices();

    // The Tab key's order through the fields.
    QWidget *order[] = {m_name, m_number, m_type->textField(), m_gender, m_age,
                        m_fields[0], m_fields[1], m_fields[2], m_fields[3]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void CharacterFullView::layoutEditingArea(qreal, qreal)
{
    if (!m_strip)
        return;                             // the frame lays out before the controls exist
    CharacterLayout::Sizes sizes;
    sizes.image = m_picture->size();
    sizes.nameLabel = m_nameLabel->sizeHint();
    sizes.numberLabel = m_numberLabel->sizeHint();
    sizes.typeLabel = m_typeLabel->sizeHint();
    sizes.genderLabel = m_genderLabel->sizeHint();
    sizes.ageLabel = m_ageLabel->sizeHint();
    sizes.numberField = QSizeF(m_number->fontMetrics().horizontalAdvance(QStringLiteral("0000000")),
                               m_number->sizeHint().height());
    sizes.lineHeight = m_name->sizeHint().height();
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        sizes.boxLabels[i] = m_labels[i]->sizeHint();
    const qreal zoom = m_shownStory.zoomPercentage() > 0 ? m_shownStory.zoomPercentage() : 1.0;
    m_strip->zoomPercentageChanged();           // its height for the zoom
    sizes.stripWidth = kNumberedTabWidth * CharacterPresenter::kNeedsFixingCount * zoom;
    sizes.stripHeight = m_strip->view()->height();
    sizes.adviceButton = m_advice[0]->size();
    // The frame has placed the lists panel by the same rule.
    const CharacterLayout::Frames f =
        CharacterLayout::layout(view()->size(), float(zoom), sizes);
    BaseView::setFrame(m_picture, f.image);
    BaseView::setFrame(m_nameLabel, f.nameLabel);
    BaseView::setFrame(m_name, f.name);
    BaseView::setFrame(m_numberLabel, f.numberLabel);
    BaseView::setFrame(m_number, f.number);
    BaseView::setFrame(m_typeLabel, f.typeLabel);
    BaseView::setFrame(m_type, f.type);
    BaseView::setFrame(m_genderLabel, f.genderLabel);
    BaseView::setFrame(m_gender, f.gender);
    BaseView::setFrame(m_ageLabel, f.ageLabel);
    BaseView::setFrame(m_age, f.age);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        BaseView::setFrame(m_labels[i], f.boxLabels[i]);
        BaseView::setFrame(m_advice[i], f.advice[i]);
        BaseView::setFrame(m_fields[i], f.boxes[i]);
    }
    BaseView::setFrame(m_strip->view(), f.strip);
    m_strip->zoomPercentageChanged();
}

void CharacterFullView::bind(const QString &uuid)
{
    endEditing();
    m_character.bind(uuid);
    FullViewFrame::bind(uuid);
    showCharacter();
}

bool CharacterFullView::selectText(const QString &text, const SearchResultObject &hit)
{
    const int code = hit.searchField;
    if (!m_character.character())
        return false;
    switch (code) {
    case 6: return SearchTextFields::select(m_age, text);
    case 7: return SearchTextFields::select(m_gender, text);
    case 8: return SearchTextFields::select(m_fields[1], text);
    case 9: return SearchTextFields::select(m_fields[2], text);
    default: break;
    }
    if (code < 10 || code > 15)
        return FullViewFrame::selectText(text, hit);
    if (m_strip->currentSectionSelected() != code - 10) {
        m_strip->selectSection(code - 10);
        showNeedsFixing(code - 10);
    }
    return SearchTextFields::select(m_fields[kNeedsFixingField], text);
}

void CharacterFullView::showCharacter()
{
    showFields();
    m_strip->selectSection(m_character.needsFixingIndex());
}

void CharacterFullView::showFields()
{
    const Character *character = m_character.character();
    showLineText(m_number, character ? character->characterNumber() : QString());
    showLineText(m_gender, character ? character->gender() : QString());
    showLineText(m_age, character ? character->age() : QString());
    if (character) {
        if (showLineText(m_name, character->characterName()))
            emit nameStored(boundUUID());
        m_fields[0]->showText(character->description());
        m_fields[1]->showText(character->wants());
        m_fields[2]->showText(character->needs());
    }
    m_type->showChoices();
    m_fields[kNeedsFixingField]->showText(m_character.needsFixing(m_character.needsFixingIndex()));
    setEditable();
}

void CharacterFullView::setEditable()
{
    // A read-only file takes no edit: every field says so, the number and
    // the type included.
    const bool editable = m_character.isBound() && !m_session.project().fileIsReadOnly();
    for (QWidget *widget : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_gender),
                            static_cast<QWidget *>(m_age), static_cast<QWidget *>(m_type),
                            static_cast<QWidget *>(m_strip->view())})
        widget->setEnabled(editable);
}

void CharacterFullView::showNeedsFixing(int index)
{
    // The text being typed is stored under the index it was typed for.
    m_fields[kNeedsFixingField]->endEditing();
    if (!m_character.showNeedsFixing(index))
        return;
    m_fields[kNeedsFixingField]->showText(m_character.needsFixing(index));
}

void CharacterFullView::endEditing()
{
    if (m_number->isModified())
        commitNumber();
    if (m_gender->isModified() || m_age->isModified())
        commitPlainFields();
    if (m_type->textField()->isModified())
        m_type->controlTextDidEndEditing();
    FullViewFrame::endEditing();
    nameEnded();
}

void CharacterFullView::commitNumber()
{
    if (!m_number->isModified())
        return;
    m_number->setModified(false);
    using NumberCommit = CharacterPresenter::NumberCommit;
    const NumberCommit outcome = m_character.commitNumber(m_number->text());
    if (outcome == NumberCommit::Duplicate)
        m_host.showPopoverMessage(localizedString(QStringLiteral("CHANGECHARACTERNUMBER")),
                                  localizedString(QStringLiteral("CHARACTERNUMBEREXISTS")),
                                  localizedString(QStringLiteral("OK")));
    // A refused or empty number gives way to the stored one, which may be
    // left as it is.
    if (outcome != NumberCommit::Stored && m_character.character())
        m_number->setText(m_character.character()->characterNumber());
}

void CharacterFullView::commitPlainFields()
{
    m_gender->setModified(false);
    m_age->setModified(false);
    const CharacterPresenter::PlainFields fields{m_gender->text(), m_age->text(),
                                                 m_fields[0]->toPlainText(),
                                                 m_fields[1]->toPlainText(),
                                                 m_fields[2]->toPlainText()};
    if (m_character.commitPlainFields(fields) == EditOutcome::Failed)
        showCharacter();
}

void CharacterFullView::commitNeedsFixing()
{
    if (m_character.commitNeedsFixing(m_fields[kNeedsFixingField]->toPlainText())
        == EditOutcome::Failed)
        showCharacter();
}

void CharacterFullView::nameEnded()
{
    const Character *character = m_character.character();
    const QString typed = m_name->text();
    if (!character || typed.isEmpty() || typed == character->characterName())
        return;
    // The frame refused the name (another character has it): the stored
    // name stands again, and the view may be left with it.
    m_name->setText(character->characterName());
    presenter().setPreventsClosing(false);
}

bool CharacterFullView::validate()
{
    endEditing();
    // A missing type is asked about again each time.
    if (std::exchange(m_typeRefused, false))
        presenter().setPreventsClosing(false);
    if (!FullViewFrame::validate())
        return false;
    if (!m_character.isBound() || m_type->selectedIndex() >= 0)
        return true;
    m_host.showPopoverMessage(localizedString(QStringLiteral("CHARACTERTYPE")),
                              localizedString(QStringLiteral("PLEASESELECTTHECHARACTERTYPE")),
                              localizedString(QStringLiteral("OK")));
    presenter().setPreventsClosing(true);
    m_typeRefused = true;
    return false;
}
