/*
 * Gives the abstract interface its one out-of-line definition, a defaulted virtual destructor.
 */
#include "UndoViewEffects.h"

UndoWindowReads::~UndoWindowReads() = default;
