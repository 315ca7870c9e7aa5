#include "UndoViewEffects.h"

UndoViewEffects::~UndoViewEffects() = default;
