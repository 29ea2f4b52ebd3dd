#include "render/Drawing.h"

// The wall preview is computed here; until it is built, a pass draws nothing.
void RenderPreview() {}
