#pragma once

#include "controls/BaseView.h"
#include "controls/DropToolbarItem.h"
#include "platform/StringTable.h"
#include "viewmodels/fullviews/FullViewKinds.h"

#include <QPushButton>

// The fixed buttons over every full view: the add button at the top left
// (shown for the kinds that add), the trash at the top right (a word, as on
// the other buttons; it takes the rows dragged onto it) and the close button
// beside it. A read-only project's view adds and deletes nothing: its add
// button and trash are disabled and the trash takes no drop.
struct FullViewButtons {
    QPushButton *add = nullptr;
    DropToolbarItem *trash = nullptr;
    QPushButton *close = nullptr;

    static FullViewButtons make(QWidget *parent, const FullViewKinds::Kind &row,
                                DropToolbarItemDelegate *trashDelegate, bool writable)
    {
        FullViewButtons made;
        made.add = new QPushButton(QStringLiteral("+"), parent);
        made.add->setObjectName(QStringLiteral("cmdAdd"));
        made.add->setToolTip(localizedString(QLatin1String(row.addToolTipKey)));
        made.add->setVisible(row.canAdd);
        made.trash = new DropToolbarItem(parent);
        made.trash->setObjectName(QStringLiteral("cmdTrash"));
        made.trash->setToolTip(localizedString(QLatin1String(row.trashToolTipKey)));
        made.trash->setText(localizedString(QStringLiteral("FULLVIEWTRASH")));
        made.trash->setToolButtonStyle(Qt::ToolButtonTextOnly);
        made.trash->setDelegate(trashDelegate);
        made.trash->setShouldAllowDrop(writable);
        made.add->setEnabled(writable);
        made.trash->setEnabled(writable);
        made.close = new QPushButton(localizedString(QStringLiteral("FULLVIEWCLOSE")), parent);
        made.close->setObjectName(QStringLiteral("cmdClose"));
        // A caption on the view's own colour: the theme's title colour on a
        // button face would read as a disabled button.
        made.close->setFlat(true);
        return made;
    }

    // Places the buttons and the back button along the top of a view width wide.
    void layOut(QWidget *back, qreal width) const
    {
        const QSize addSize = add->sizeHint();
        BaseView::setFrame(add, QRectF(QPointF(10, 10), addSize));
        const qreal backLeft = add->isHidden() ? 10 : 20 + addSize.width();
        BaseView::setFrame(back, QRectF(QPointF(backLeft, 10), back->sizeHint()));
        const QSize trashSize = trash->sizeHint();
        BaseView::setFrame(trash, QRectF(QPointF(width - 10 - trashSize.width(), 10), trashSize));
        const QSize closeSize = close->sizeHint();
        BaseView::setFrame(close, QRectF(QPointF(width - 20 - trashSize.width() - closeSize.width(), 10),
                                         closeSize));
    }
};
