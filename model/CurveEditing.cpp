#include "model/CurveEditing.h"

// The editing step is built with the sliders; until then a tick edits nothing.
void EditCurve() {}
