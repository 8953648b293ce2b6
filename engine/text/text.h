#pragma once
// The text module: fonts, the glyph atlas, rich text and layout.
#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
