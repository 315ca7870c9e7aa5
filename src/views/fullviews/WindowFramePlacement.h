#pragma once

#include "core/WindowKinds.h"

#include <QString>

class ProjectSession;
class QWidget;
class Story;

// Where a full-view window stands: the frame text that the story remembers
// for its kind ("flag|x|y|w|h", bottom-left screen origin), applied to the
// window and made again from it as it moves.
namespace WindowFramePlacement {

// Places the window at the kind's stored frame, kept inside an available
// screen without rewriting the text, and maximizes it when the text says
// so. Answers the stored text; "" when there is none or it does not read
// (the kind's default frame is used then).
QString applyStored(QWidget *window, ProjectSession &session, Story &shownStory,
                    FullViewKind kind);
// The frame text of the window as it stands: a maximized window keeps the
// frame of previous with the flag 1.
QString textFor(const QWidget *window, const QString &previous);

} // namespace WindowFramePlacement
