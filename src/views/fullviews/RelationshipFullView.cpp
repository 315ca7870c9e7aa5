/*
 * Adds a type box, a single description field and a members pane to the frame's full view. Two
 * presenters work side by side on the same uuid: m_relationship serves the type, while the frame's
 * own takes the description and the block on closing. bind() ends open edits, binds both and then
 * refills the controls. layoutEditingArea() places everything and replaces the members pane when
 * the zoom differs from the last layout's. validate() and the typeStored handler share
 * m_typeRefused, which tells whether this view set the block.
 */
#include "views/fullviews/RelationshipFullView.h"

#include "controls/BaseView.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/RelationshipLayout.h"
#include "views/common/SectionHost.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/RelationshipMemberListView.h"
#include "views/fullviews/RelationshipTypeComboBox.h"
#include "views/editors/EditorFactory.h"
#include "views/notes/EditPopovers.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

RelationshipFullView::RelationshipFullView(SectionHost &host, ProjectSession &session,
                                           Story &shownStory, FullViewRecords &records,
                                           QWidget *parent)
    : FullViewFrame(host, session, shownStory, FullViewTraits::relationship(), records, parent),
      m_host(host), m_session(session), m_shownStory(shownStory), m_relationship(session),
      m_popovers(std::make_unique<EditPopovers>(host, QString()))
{
    QWidget *root = view();
    // Only the first of the frame's fields, the description, is the relationship's.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // With a null slot this cuts every connection of the signal to this view, so it has to run
        // before commitDescription is connected below; the other order would cut that one too.
        disconnect(m_fields[i], &FieldTextEdit::editingFinished, this, nullptr);
        if (i > 0) {
            m_fields[i]->hide();
            m_labels[i]->hide();
        }
    }
    connect(m_fields[0], &FieldTextEdit::editingFinished, this,
            &RelationshipFullView::commitDescription);

    m_typeLabel = new QLabel(localizedString(QStringLiteral("IBRELATIONSHIPTYPE")), root);
    m_typeLabel->setObjectName(QStringLiteral("lblType"));
    m_type = new RelationshipTypeComboBox(host, m_relationship, root);
    m_type->setObjectName(QStringLiteral("cmbRelationshipType"));
    m_type->thisStory = &m_shownStory;
    m_type->setToolTip(localizedString(QStringLiteral("TTADDRELATIONSHIPTYPE")));
    m_type->configure();
    m_type->showChoices();
    connect(m_type, &ObjectTypeComboBox::typeStored, this, [this] {
        // The flag is cleared and tested in one step, so storing a type lifts only a block that
        // validate() set here for the missing type, not one set for another reason.
        if (std::exchange(m_typeRefused, false))
            presenter().setPreventsClosing(false);
        emit nameStored(boundUUID());
    });
    m_membersLabel = new QLabel(localizedString(QStringLiteral("IBRELATIONSHIPMEMBERS")), root);
    m_membersLabel->setObjectName(QStringLiteral("lblMembers"));
    // The pane takes the popovers pointer, which the initializer list has already filled.
    makeMembers();
    m_popovers->setFactory(makeEditorFactory(host));
    // The row whose editor is done shows, wherever the list was scrolled;
    // what the editor stored or deleted reaches the rows through their follower.
    m_popovers->finished = [this](const EditRequest &request, bool, bool) {
        // m_members is read when the editor is done, so a pane replaced in the meantime is the one
        // that scrolls.
        m_members->keepInView(request.uuid);
    };

    // The type choices follow the relationship types, and the one chosen the
    // relationship's type, as the follower tells (a box that shows them
    // already stays as it is).
    connect(&m_relationship, &RelationshipPresenter::typesChanged, this,
            [this] { m_type->showChoices(); });
    // Tab goes from the title to the type and on to the description; the type box takes part
    // through its inner text field.
    QWidget::setTabOrder(m_name, m_type->textField());
    QWidget::setTabOrder(m_type->textField(), m_fields[0]);
}

RelationshipFullView::~RelationshipFullView() = default;

void RelationshipFullView::makeMembers()
{
    // The old pane stores its scroll place while it still has its rows, so that the new one can
    // open there. Deletion waits for the event loop, as a call from the old pane may still be
    // running, and hiding keeps it from showing until then.
    if (m_members) {
        m_members->storeScrollPlace();
        m_members->hide();
        m_members->deleteLater();
    }
    m_members = new RelationshipMemberListView(m_session, m_shownStory, view());
    m_members->setPopovers(m_popovers.get());
    connect(m_members, &RelationshipMemberListView::memberKindChosen, this,
            &RelationshipFullView::addMember);
    connect(m_members, &RelationshipMemberListView::adviceWanted, this,
            [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    m_members->show();
}

void RelationshipFullView::layoutEditingArea(qreal, qreal)
{
    if (!m_members)
        return;                             // the frame lays out before the controls exist
    RelationshipLayout::Sizes sizes;
    sizes.image = m_picture->size();
    sizes.titleLabel = m_nameLabel->sizeHint();
    sizes.typeLabel = m_typeLabel->sizeHint();
    sizes.descriptionLabel = m_labels[0]->sizeHint();
    sizes.membersLabel = m_membersLabel->sizeHint();
    sizes.titleHeight = m_name->sizeHint().height();
    // A zoom of zero or less counts as 1.0, so the layout never gets an empty or negative scale.
    const qreal zoom = m_shownStory.zoomPercentage() > 0 ? m_shownStory.zoomPercentage() : 1.0;
    // The members pane is made again for a new zoom.
    if (std::exchange(m_laidOutZoom, zoom) != zoom && m_laidOutZoom > 0) {
        makeMembers();
        // A new pane starts enabled and without rows, so it needs the same state bind() gives:
        // enabled only for a bound relationship in a writable file, then filled.
        m_members->setEnabled(m_relationship.isBound() && !m_session.project().fileIsReadOnly());
        m_members->showRelationship(m_relationship.boundUUID());
    }
    const RelationshipLayout::Frames f =
        RelationshipLayout::layout(view()->size(), float(zoom), sizes);
    BaseView::setFrame(m_picture, f.image);
    BaseView::setFrame(m_nameLabel, f.titleLabel);
    BaseView::setFrame(m_name, f.title);
    BaseView::setFrame(m_typeLabel, f.typeLabel);
    BaseView::setFrame(m_type, f.type);
    BaseView::setFrame(m_labels[0], f.descriptionLabel);
    BaseView::setFrame(m_fields[0], f.description);
    BaseView::setFrame(m_membersLabel, f.membersLabel);
    BaseView::setFrame(m_members, f.members);
}

void RelationshipFullView::bind(const QString &uuid)
{
    // Edits end before either presenter moves on; later, text typed for the previous relationship
    // would be stored in the new one.
    endEditing();
    m_relationship.bind(uuid);
    FullViewFrame::bind(uuid);
    // The choices read titles and index from m_relationship, so the box is refilled only after
    // that is bound.
    m_type->showChoices();
    // A read-only file takes no edit: the type says so with the fields.
    const bool editable = m_relationship.isBound() && !m_session.project().fileIsReadOnly();
    m_type->setEnabled(editable);
    m_members->setEnabled(editable);
    m_members->showRelationship(m_relationship.boundUUID());
}

void RelationshipFullView::cleanHouse()
{
    m_members->storeScrollPlace();
    FullViewFrame::cleanHouse();
}

void RelationshipFullView::endEditing()
{
    // Qt sets this flag when the user types and clears it on setText(), so a type that is merely
    // shown is not committed again at each bind or validation.
    if (m_type->textField()->isModified())
        m_type->controlTextDidEndEditing();
    FullViewFrame::endEditing();
}

void RelationshipFullView::commitDescription()
{
    // The frame's four texts all stand for the description.
    const QString description = m_fields[0]->toPlainText();
    // The list holds one entry for each frame field after the first, four in all: a description
    // "A" is passed as A, A, A, A.
    const QStringList texts(FullViewRecords::kFieldCount - 1, description);
    // When the commit fails, the field goes back to the record's text instead of showing words
    // that were not stored.
    if (presenter().commitFields(texts) == EditOutcome::Failed)
        m_fields[0]->showText(presenter().records().field(1));
}

void RelationshipFullView::addMember(int entityType)
{
    // With no relationship bound there is nothing to add a member to, so the choice is ignored.
    if (m_relationship.isBound())
        m_members->addMember(entityType);
}

bool RelationshipFullView::validate()
{
    // A type still being typed is ended first, so that the index tested below takes it into
    // account.
    endEditing();
    // Each validation starts afresh: an earlier refusal for the type is withdrawn before the
    // frame's checks run. If those fail, the flag stays false and a later typeStored leaves the
    // frame's block alone.
    if (std::exchange(m_typeRefused, false))
        presenter().setPreventsClosing(false);
    if (!FullViewFrame::validate())
        return false;
    // An index of -1 means that no type is selected; 0 is the first type and passes.
    if (!m_relationship.isBound() || m_type->selectedIndex() >= 0)
        return true;
    m_host.showPopoverMessage(localizedString(QStringLiteral("RELATIONSHIPTYPE")),
                              localizedString(QStringLiteral("PLEASESELECTTHERELATIONSHIPTYPE")),
                              localizedString(QStringLiteral("OK")));
    // The block lasts until a type is stored or validate() runs again, and the flag lets either of
    // them lift it.
    presenter().setPreventsClosing(true);
    m_typeRefused = true;
    return false;
}
